#pragma once

// How a computer-controlled fighter picks its next action: greedily from the
// spells' effect definitions (with a random tie-break and, at a set rate, a
// blunder among the acceptable actions), or by the simulated search of
// BotSearch.h. Nothing here changes the state it reads.

#include "BattleEngineLib/bots/BotAction.h"
#include "BattleEngineLib/bots/BotOptions.h"
#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"

#include <random>

namespace sk::battle {

// The next action of the fighter with that id: a cast, a move or the end of
// the turn (also for an unknown or fallen fighter). The greedy mode draws raw
// 32-bit outputs of `rng` in a fixed order, so a seed reproduces the choice;
// the search mode draws nothing and reads `options.cancel` at its checkpoints.
BotAction decideBotAction(const BattleState& state, const BattleMap& map, const GameData& data, int fighterId,
                          std::mt19937& rng, BotOptions options);

// The search mode's choice between the best cast, the best move and a retreat.
BotAction botSearchDecision(const BattleState& state, const BattleMap& map, const GameData& data,
                            const Fighter& fighter, std::mt19937& rng);

// Which step the search decision takes from the best cast's score and the
// best move's score (either may be BotScoredAction::kNoCandidate). Retreat
// means the greedy retreat move, or the end of the turn when there is none.
enum class BotSearchStep { Cast, Move, Retreat };
BotSearchStep botSearchStep(int castScore, int moveScore);

// The best cast by direct scoring of the effect definitions; true when `out`
// now holds a cast. `out` is expected to hold the end of the turn on entry.
bool botGreedyCast(const BattleState& state, const BattleMap& map, const GameData& data, const Fighter& fighter,
                   std::mt19937& rng, bool blunder, BotAction& out);

// The best cell to walk to; true when `out` now holds a move with a path.
// `retreat` makes a badly hurt fighter keep away from the enemies' reach.
bool botGreedyMove(const BattleState& state, const BattleMap& map, const GameData& data, const Fighter& fighter,
                   std::mt19937& rng, bool blunder, BotAction& out, bool retreat);

// The worth of one effect definition of `spell` cast by `actor` on `target`.
int botEffectValue(const BattleState& state, const GameData& data, const Fighter& actor, const SpellDef& spell,
                   const EffectDef& effect, const Fighter& target);

// The longest range of the fighter's damaging spells, at least 1. Four or
// more makes a ranged fighter, less a melee one.
int botMaxAttackRange(const BattleState& state, const GameData& data, const Fighter& fighter);

// Whether one of the fighter's damaging spells would have an enemy among its
// valid targets if the fighter stood on `cell` (costs and cooldowns aside).
bool botCanHitFromCell(const BattleState& state, const BattleMap& map, const GameData& data, const Fighter& fighter,
                       Cell cell);

// The average roll of an effect definition.
int botEffectAverage(const EffectDef& effect);

} // namespace sk::battle
