#pragma once

// How the search scores a simulated action, and the heuristic terms a
// simulation cannot show (what breaking or raising a wall, or laying a glyph,
// is worth). The members Fighter::countEffectsByPolarity,
// Fighter::countNewEffects, Fighter::hasEffectFromSpell and
// BattleState::nearestEnemyDistance are defined here too.

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"

#include <string>

namespace sk::battle {

// The worth, for the actor's team, of going from `before` to `after`. Only the
// actor's id and team are read.
int botEvaluateOutcome(const BattleState& before, const BattleState& after, const GameData& data,
                       const Fighter& actor);

// The worth of hitting a wall block for `damage`: something only when removing
// it would open a line of sight (ranged actor) or a shorter way (melee actor)
// to an enemy.
int botBlockDamageValue(const BattleState& state, const BattleMap& map, const GameData& data, const Fighter& actor,
                        const Block& block, int damage);

// The worth of the walls and glyphs a spell cast on `target` lays down.
int botGlyphAndWallValue(const BattleState& state, const BattleMap& map, const GameData& data, const Fighter& actor,
                         const SpellDef& spell, Cell target);

// The worth of a glyph effect cast on `target`: 3/4 of each of its
// sub-effects on every enemy standing in its area.
int botGlyphValue(const BattleState& state, const BattleMap& map, const GameData& data, const Fighter& actor,
                  const SpellDef& spell, const EffectDef& glyphEffect, Cell target);

// The worth of a wall effect cast on `target`: 6 for each (enemy, ally) pair
// whose way or line of sight it would cut.
int botWallValue(const BattleState& state, const BattleMap& map, const GameData& data, const Fighter& actor,
                 const SpellDef& spell, const EffectDef& wallEffect, Cell target);

// Steps the walker needs to stand next to `cell`: 0 when already within 1, 99
// when no neighbour can be reached.
int botShortestPathAround(const BattleState& state, const BattleMap& map, const Fighter& walker, Cell cell);

// Alive enemies of the fighter that could reach `cell` with a hit this turn.
int botThreatCount(const BattleState& state, const GameData& data, const Fighter& fighter, Cell cell);

// Whether a team-mate of the actor (not the actor) carries a spell whose
// combo feeds on that state.
bool botAllyCanCombo(const BattleState& state, const GameData& data, const Fighter& actor,
                     const std::string& stateName);

// Whether a team-mate able to combo on that state plays after the actor and
// before the target in the turn order.
bool botAllyCombosBeforeTarget(const BattleState& state, const GameData& data, const Fighter& actor, int targetId,
                               const std::string& stateName);

} // namespace sk::battle
