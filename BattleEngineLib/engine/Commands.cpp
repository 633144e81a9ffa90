/*
 * Handles the commands other than casting: placing on a start cell, toggling ready, ending a turn,
 * emoting and switching a fighter's piloted flag. Each command checks phase and fighter first and
 * returns a refusal sentence, leaving state untouched, when a check fails. On success it changes
 * BattleState and pushes the matching events. setReady may start the fight, and setPiloted may
 * extend the current deadline.
 */
#include "BattleEngineLib/engine/BattleEngine.h"

#include "BattleEngineLib/engine/BattleEvents.h"
#include "BattleEngineLib/engine/Emotes.h"
#include "BattleEngineLib/engine/SafeArithmetic.h"

#include <algorithm>

namespace sk::battle {

namespace {

// Shortest time between two emotes of one fighter.
constexpr std::int64_t kEmoteIntervalMs = 3000;

// Copies a sentence constant into the result's own string.
CommandResult refused(std::string_view sentence)
{
    return CommandResult::refused(std::string(sentence));
}

}  // namespace

CommandResult BattleEngine::place(int fighterId, Cell cell)
{
    Fighter* fighter = state.findFighter(fighterId);
    if (fighter == nullptr || state.phase != Phase::PLACEMENT) {
        return refused(commandRefusal::kPlacementClosed);
    }
    if (fighter->ready) {
        return refused(commandRefusal::kUnreadyToMove);
    }
    const std::vector<Cell>& startCells = map.teamStartCells(fighter->team);
    if (std::find(startCells.begin(), startCells.end(), cell) == startCells.end()) {
        return refused(commandRefusal::kBadStartCell);
    }
    Fighter* occupant = state.fighterAt(cell);
    if (occupant != nullptr && occupant->team != fighter->team) {
        return refused(commandRefusal::kCellTaken);
    }
    // A teammate already on the cell swaps into the mover's old cell, and its place event goes
    // first. Placing a fighter on its own cell only re-sends its event.
    if (occupant != nullptr && occupant != fighter) {
        occupant->cell = fighter->cell;
        pushEvent(events::place(occupant->id, occupant->cell));
    }
    fighter->cell = cell;
    pushEvent(events::place(fighter->id, cell));
    return CommandResult::success();
}

CommandResult BattleEngine::setReady(int fighterId, bool ready, std::int64_t now)
{
    Fighter* fighter = state.findFighter(fighterId);
    if (fighter == nullptr || state.phase != Phase::PLACEMENT) {
        return refused(commandRefusal::kFightStarted);
    }
    fighter->ready = ready;
    pushEvent(events::ready(fighter->id, ready));
    // Disconnected fighters count as ready, so the fight starts once every connected fighter is
    // ready. The check runs after each change, including one back to not ready.
    const bool everyoneSet = std::all_of(state.fighters.begin(), state.fighters.end(),
                                         [](const Fighter& f) { return f.ready || !f.connected; });
    if (everyoneSet) {
        startFight(now);
    }
    return CommandResult::success();
}

CommandResult BattleEngine::endTurn(int fighterId, std::int64_t now)
{
    if (state.phase != Phase::FIGHT || fighterId != state.currentFighterId()) {
        return refused(commandRefusal::kNotYourTurn);
    }
    finishTurn(now);
    return CommandResult::success();
}

CommandResult BattleEngine::emote(int fighterId, int emoteId, std::int64_t now)
{
    const Fighter* fighter = state.findFighter(fighterId);
    if (fighter == nullptr || state.phase == Phase::ENDED) {
        return refused(commandRefusal::kNoFight);
    }
    if (!isEmoteId(emoteId)) {
        return refused(commandRefusal::kUnknownEmote);
    }
    const auto last = lastEmote.find(fighterId);
    // With the last emote at 10000 ms, one at 12500 is refused and one at 13000 is accepted. A
    // refused emote does not update lastEmote.
    if (last != lastEmote.end() && saturatingSub(now, last->second) < kEmoteIntervalMs) {
        return refused(commandRefusal::kEmoteTooSoon);
    }
    lastEmote[fighterId] = now;
    pushEvent(events::emote(fighterId, emoteId));
    return CommandResult::success();
}

void BattleEngine::setPiloted(int fighterId, bool piloted, std::int64_t now)
{
    Fighter* fighter = state.findFighter(fighterId);
    if (fighter == nullptr || fighter->piloted == piloted) {
        return;
    }
    fighter->piloted = piloted;
    pushEvent(events::connection(*fighter));
    // Only a fighter taken over during its own turn gets more time; other changes send the
    // connection event only.
    if (!piloted || state.phase != Phase::FIGHT || state.currentFighterId() != fighterId) {
        return;
    }
    const std::int64_t turnMs = saturatingAdd(secondsToMs(gameData->rules.turnSeconds), fighter->bank);
    const std::int64_t newDeadline = saturatingAdd(now, turnMs);
    // The deadline only moves later: 30000 ms of turn time plus 5000 banked gives turnMs 35000,
    // applied only if now + 35000 is past the current deadline.
    if (state.deadline < newDeadline) {
        state.deadline = newDeadline;
        state.turnStart = now;
        pushEvent(events::timer(fighterId, turnMs, fighter->bank));
    }
}

}  // namespace sk::battle
