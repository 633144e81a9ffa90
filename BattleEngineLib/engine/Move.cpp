/*
 * Applies a move command. After the turn, fighter and MP checks, validatePath checks the path and
 * prices its steps. Only then do the fighter's cell, MP and AP change, one move event with the
 * tackles is pushed, orbs on each visited cell are picked up, and the turn ends once AP and MP are
 * both below one.
 */
#include "BattleEngineLib/engine/BattleEngine.h"

#include "BattleEngineLib/engine/BattleEvents.h"
#include "BattleEngineLib/rules/Paths.h"

namespace sk::battle {

CommandResult BattleEngine::move(int fighterId, const std::vector<Cell>& path, std::int64_t now)
{
    if (state.phase != Phase::FIGHT || fighterId != state.currentFighterId()) {
        return CommandResult::refused(std::string(commandRefusal::kNotYourTurn));
    }
    Fighter* fighter = state.findFighter(fighterId);
    if (fighter == nullptr) {
        return CommandResult::refused(std::string(commandRefusal::kNotYourTurn));
    }
    if (fighter->mp <= 0) {
        return CommandResult::refused(std::string(commandRefusal::kNoMp));
    }
    PathValidation walk = validatePath(state, map, *gameData, *fighter, path);
    if (!walk.error.empty()) {
        return CommandResult::refused(std::move(walk.error));
    }

    if (!walk.path.empty()) {
        fighter->cell = walk.path.back();
    }
    fighter->mp = walk.mp;
    fighter->ap = walk.ap;
    std::vector<events::Tackle> tackles;
    tackles.reserve(walk.tackles.size());
    for (const Tackle& tackle : walk.tackles) {
        tackles.push_back({tackle.step, tackle.mp, tackle.ap});
    }
    pushEvent(events::move(*fighter, walk.path, tackles));

    for (const Cell& cell : walk.path) {
        pickUpOrb(*fighter, cell);
    }
    // With no AP and no MP left nothing more can be done this turn, so the turn closes here
    // without waiting for the player.
    if (fighter->ap < 1 && fighter->mp < 1) {
        finishTurn(now);
    }
    return CommandResult::success();
}

}  // namespace sk::battle
