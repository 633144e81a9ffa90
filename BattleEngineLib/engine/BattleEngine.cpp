/*
 * Builds engines by copying the map and an optional state, and seeds the generator from the given
 * seed. It also provides rolls, event batching and snapshots. Events collect in pending until
 * takeEvents wraps them in a numbered batch and starts a fresh list.
 */
#include "BattleEngineLib/engine/BattleEngine.h"

#include "BattleEngineLib/engine/BattleEvents.h"
#include "BattleEngineLib/engine/SafeArithmetic.h"
#include "BattleEngineLib/rules/RandomDraws.h"

namespace sk::battle {

// A negative seed wraps in the uint32 conversion, while `seed` keeps the signed value.
BattleEngine::BattleEngine(const GameData* data, const BattleMap& battleMap, int engineSeed)
    : gameData(data), map(battleMap), rng(static_cast<std::uint32_t>(engineSeed)), seed(engineSeed)
{
}

BattleEngine::BattleEngine(const GameData* data, const BattleMap& battleMap, const BattleState& fightState,
                           int engineSeed)
    : gameData(data), map(battleMap), state(fightState), rng(static_cast<std::uint32_t>(engineSeed)),
      seed(engineSeed),
      // A copied placement only knows its deadline; 0 is the value of a state
      // whose placement was never started.
      placementArmed(fightState.phase == Phase::PLACEMENT && fightState.deadline != 0)
{
}

int BattleEngine::roll(int minimum, int maximum)
{
    // Empty or inverted ranges, and the fixed modes, return without drawing, so they do not move
    // the generator's sequence.
    if (minimum >= maximum) {
        return minimum;
    }
    if (rollMode == RollMode::MINIMUM) {
        return minimum;
    }
    if (rollMode == RollMode::MAXIMUM) {
        return maximum;
    }
    return uniformRoll(rng, minimum, maximum);
}

void BattleEngine::pushEvent(nlohmann::json event)
{
    pending.push_back(std::move(event));
}

nlohmann::json BattleEngine::takeEvents()
{
    // Batches are numbered from 1. snapshot reports the number of the last batch taken.
    ++batchSeq;
    nlohmann::json batch(nlohmann::json::value_t::object);
    batch["seq"] = batchSeq;
    batch["ev"] = std::move(pending);
    pending = nlohmann::json::array();
    return batch;
}

nlohmann::json BattleEngine::snapshot(int viewer, std::int64_t now) const
{
    // Time left is 0 once now reaches the deadline. For example, deadline 5000 at now 3200 gives
    // 1800.
    const std::int64_t msLeft = now < state.deadline ? saturatingSub(state.deadline, now) : 0;
    return state.toJson(map, batchSeq, viewer, msLeft);
}

void BattleEngine::emitStats(const Fighter& fighter)
{
    pushEvent(events::statsEvent(fighter));
}

}  // namespace sk::battle
