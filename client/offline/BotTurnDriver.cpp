/*
 * Plays the turns of the fighters listed in `fighters` during the fight phase. Each action is
 * requested from AsyncBotDecision ahead of time. Once playback is idle and the delay has run out,
 * the decided cast or move is applied. drive returns true only when it acted.
 */
#include "client/offline/BotTurnDriver.h"

#include "BattleEngineLib/engine/BattleEngine.h"

namespace sk {

BotTurnDriver::BotTurnDriver() : rng(std::random_device{}()) {}

int BotTurnDriver::turnKeyOf(const battle::BattleEngine& engine) {
    // Round 3, turn 4 gives 304; keys stay distinct while turnIndex is below 100.
    return engine.state.round * 100 + engine.state.turnIndex;
}

bool BotTurnDriver::drive(battle::BattleEngine& engine, AsyncBotDecision& decision, bool playbackIdle, float dt,
                          std::int64_t now) {
    if (engine.state.phase != battle::Phase::FIGHT) {
        return false;
    }
    const int fighter = engine.state.currentFighterId();
    if (fighters.count(fighter) == 0) {
        return false;
    }
    const int key = turnKeyOf(engine);
    // A new turn resets the action count and restarts the delay.
    if (key != turnKey) {
        turnKey = key;
        actionCount = 0;
        countdown = delay;
    }
    const AsyncBotDecision::Key request{fighter, turnKey, actionCount};
    if (actionCount < kMaxActions && !decision.isPending(request)) {
        decision.request(request, engine.state, engine.map, *engine.gameData, static_cast<unsigned int>(rng()),
                         options);
    }
    if (!playbackIdle) {
        return false;
    }
    countdown -= dt;
    if (countdown > 0.f) {
        return false;
    }
    battle::BotAction action;
    // Once kMaxActions is reached, no decision is awaited: the default-constructed action is used,
    // and unless it casts or moves, the turn ends.
    if (actionCount < kMaxActions && !decision.poll(request, action)) {
        return false;
    }
    ++actionCount;
    countdown = delay;

    bool done = false;
    if (action.kind == battle::BotAction::Kind::Cast) {
        done = engine.cast(fighter, action.slot, action.cell, now).ok;
    } else if (action.kind == battle::BotAction::Kind::Move) {
        done = engine.move(fighter, action.path, now).ok;
    }
    if (!done) {
        // A failed cast or move, or an action of neither kind, ends the fighter's turn.
        engine.endTurn(fighter, now);
    }
    return true;
}

} // namespace sk
