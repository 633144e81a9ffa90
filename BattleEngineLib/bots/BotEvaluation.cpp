/*
 * Values simulated outcomes and board changes for the bots. botEvaluateOutcome compares each
 * fighter alive before an action with its state after it, through fighterOutcome, which rewards
 * the actor's team's gains and the enemies' losses. Blocks, glyphs and walls are valued on copies
 * of the state, with a block removed or wall blocks added, by comparing line of sight or detour
 * lengths. New effects are told apart by uid, and effects whose spell is the passive source never
 * count. A few Fighter and BattleState queries that these values rely on are defined here too.
 */
#include "BattleEngineLib/bots/BotEvaluation.h"

#include "BattleEngineLib/bots/BotDecision.h"
#include "BattleEngineLib/bots/BotSearchSupport.h"
#include "BattleEngineLib/rules/Geometry.h"
#include "BattleEngineLib/rules/Paths.h"
#include "BattleEngineLib/rules/SpellRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sk::battle {

using botsupport::distance;

namespace {

// The spell name of passive effects, left out of every effect count below.
constexpr const char* kPassiveSource = "__passive";

bool carriesUid(const Fighter& fighter, int uid)
{
    return std::any_of(fighter.effects.begin(), fighter.effects.end(),
                       [uid](const ActiveEffect& effect) { return effect.uid == uid; });
}

bool hasComboSpellOn(const GameData& data, const Fighter& fighter, const std::string& stateName)
{
    for (const SpellDef* spell : loadoutSpells(data, fighter)) {
        if (botsupport::hasComboOn(*spell, stateName)) {
            return true;
        }
    }
    return false;
}

// What one fighter's change is worth to the actor's team.
int fighterOutcome(const BattleState& after, const GameData& data, const Fighter& actor, const Fighter& before,
                   const Fighter& now)
{
    // A fighter that fell counts as losing all its hp and shield.
    const int dHp = now.alive ? now.hp - before.hp : -before.hp;
    const int dShield = now.alive ? now.shield - before.shield : -before.shield;
    const int newPositive = before.countNewEffects(now, true);
    const int newNegative = before.countNewEffects(now, false);

    int value = 0;
    if (before.team == actor.team) {
        // Allied hp loss weighs half again: -10 hp gives -15, while gains count one for one.
        value += dHp < 0 ? (3 * dHp) / 2 : dHp;
        value += dShield / 2;
        value += 4 * (newPositive - newNegative);
        if (!now.alive) {
            value -= 70;
        }
        // Only the actor itself earns 8 per AP gained.
        if (now.id == actor.id && now.ap > before.ap) {
            value += 8 * (now.ap - before.ap);
        }
        return value;
    }

    // Only drops in an enemy's shield and hp count; gains do not reduce the value.
    const int loss = std::max(0, -dShield) + std::max(0, -dHp);
    // An enemy close to falling is worth more per point: once at full hp,
    // twice at half, almost three times near 0.
    const double factor =
        1.0 + 2.0 * (1.0 - static_cast<double>(before.hp) / static_cast<double>(std::max(1, before.maxHp)));
    value += static_cast<int>(std::lround(static_cast<double>(loss) * factor));
    if (!now.alive) {
        value += 60;
    }
    value += 4 * (newNegative - newPositive);
    for (const ActiveEffect& effect : now.effects) {
        // +12 for each new negative state that an ally able to combo on it can use before the
        // target's next turn.
        if (effect.kind == EffectType::STATE && !effect.positive && !carriesUid(before, effect.uid) &&
            botAllyCombosBeforeTarget(after, data, actor, before.id, effect.state)) {
            value += 12;
        }
    }
    return value;
}

} // namespace

int Fighter::countEffectsByPolarity(bool positive) const
{
    return static_cast<int>(std::count_if(effects.begin(), effects.end(), [positive](const ActiveEffect& effect) {
        return effect.positive == positive && effect.spell != kPassiveSource;
    }));
}

int Fighter::countNewEffects(const Fighter& after, bool positive) const
{
    return static_cast<int>(
        std::count_if(after.effects.begin(), after.effects.end(), [&](const ActiveEffect& effect) {
            // An effect is new when its uid is absent from this fighter's effects.
            return effect.positive == positive && effect.spell != kPassiveSource && !carriesUid(*this, effect.uid);
        }));
}

bool Fighter::hasEffectFromSpell(const SpellDef& spell) const
{
    return std::any_of(effects.begin(), effects.end(),
                       [&](const ActiveEffect& effect) { return effect.spell == spell.id; });
}

int BattleState::nearestEnemyDistance(int team, Cell cell) const
{
    // 1000 when no enemy lives, so callers that test "more than 3" or "more than 4" treat that as
    // far.
    int nearest = 1000;
    for (const Fighter& fighter : fighters) {
        if (fighter.alive && fighter.team != team) {
            nearest = std::min(nearest, distance(cell, fighter.cell));
        }
    }
    return nearest;
}

int botEvaluateOutcome(const BattleState& before, const BattleState& after, const GameData& data,
                       const Fighter& actor)
{
    int total = 0;
    for (const Fighter& was : before.fighters) {
        if (!was.alive) {
            continue;
        }
        // Fighters missing from the after state are skipped and earn no death penalty.
        if (const Fighter* now = after.findFighter(was.id)) {
            total += fighterOutcome(after, data, actor, was, *now);
        }
    }
    return total;
}

int botBlockDamageValue(const BattleState& state, const BattleMap& map, const GameData& data, const Fighter& actor,
                        const Block& block, int damage)
{
    if (block.team == actor.team) {
        // Hitting one's own team's block costs 4.
        return -4;
    }
    BattleState without = state;
    // The state without this block, for the before-and-after comparisons below.
    std::erase_if(without.blocks, [&](const Block& one) { return one.uid == block.uid; });
    const int range = botMaxAttackRange(state, data, actor);

    bool opens = false;
    for (const Fighter& enemy : state.fighters) {
        if (opens) {
            break;
        }
        if (!enemy.alive || enemy.team == actor.team) {
            continue;
        }
        if (range >= 4) {
            // Ranged actor: the block opens a shot when an enemy within range is out of sight now
            // and in sight without it.
            opens = block.sight && distance(actor.cell, enemy.cell) <= range &&
                    !state.hasLineOfSight(map, actor.cell, enemy.cell) &&
                    without.hasLineOfSight(map, actor.cell, enemy.cell);
        } else if (block.move) {
            const int around = botShortestPathAround(state, map, actor, enemy.cell);
            const int aroundWithout = botShortestPathAround(without, map, actor, enemy.cell);
            // Melee actor: the block opens a way when removing it shortens the detour to an enemy
            // by at least 2 steps.
            opens = around >= aroundWithout + 2;
        }
    }
    if (!opens) {
        return 0;
    }
    // Breaking the block is worth 8; only damaging it, 3.
    return damage >= block.hp ? 8 : 3;
}

int botGlyphAndWallValue(const BattleState& state, const BattleMap& map, const GameData& data, const Fighter& actor,
                         const SpellDef& spell, Cell target)
{
    int value = 0;
    for (const EffectDef& effect : spell.effects) {
        if (effect.type == EffectType::WALL) {
            value += botWallValue(state, map, data, actor, spell, effect, target);
        } else if (effect.type == EffectType::GLYPH) {
            value += botGlyphValue(state, map, data, actor, spell, effect, target);
        }
    }
    return value;
}

int botGlyphValue(const BattleState& state, const BattleMap& map, const GameData& data, const Fighter& actor,
                  const SpellDef& spell, const EffectDef& glyphEffect, Cell target)
{
    int value = 0;
    const AreaDef area{glyphEffect.glyph.shape, glyphEffect.glyph.size};
    for (const Cell& cell : zoneCells(map, actor.cell, target, area)) {
        const Fighter* enemy = state.fighterAt(cell);
        if (enemy == nullptr || enemy->team == actor.team) {
            continue;
        }
        for (const EffectDef& sub : glyphEffect.glyph.effects) {
            // Each sub-effect counts three quarters on each enemy standing in the glyph's area,
            // rounded down.
            value += (3 * botEffectValue(state, data, actor, spell, sub, *enemy)) / 4;
        }
    }
    return value;
}

int botWallValue(const BattleState& state, const BattleMap& map, const GameData& data, const Fighter& actor,
                 const SpellDef& spell, const EffectDef& wallEffect, Cell target)
{
    const std::vector<Cell> cells = freeShapeCells(state, map, actor.cell, target, spell.zone);
    if (cells.empty()) {
        return 0;
    }
    BattleState walled = state;
    for (const Cell& cell : cells) {
        Block block;
        // Placeholder blocks; only their cell and the wall's move and sight flags matter to the
        // path and sight checks.
        block.uid = 0;
        block.group = 0;
        block.caster = -1;
        block.team = 0;
        block.cell = cell;
        block.turns = 0;
        block.move = wallEffect.wall.move;
        block.sight = wallEffect.wall.sight;
        walled.blocks.push_back(block);
    }

    int count = 0;
    for (const Fighter& enemy : state.fighters) {
        if (!enemy.alive || enemy.team == actor.team) {
            continue;
        }
        const int range = botMaxAttackRange(state, data, enemy);
        const int mp = botsupport::effectiveMp(state, data, enemy);
        for (const Fighter& ally : state.fighters) {
            if (!ally.alive || ally.team != actor.team) {
                continue;
            }
            const int dist = distance(enemy.cell, ally.cell);
            if (range < 4) {
                // Melee enemy within its movement plus 3 of an ally: counts 6 when it can reach
                // that ally now and the wall lengthens its detour by 2 or more.
                if (wallEffect.wall.move && mp + 3 >= dist) {
                    const int before = botShortestPathAround(state, map, enemy, ally.cell);
                    if (before <= mp && botShortestPathAround(walled, map, enemy, ally.cell) >= before + 2) {
                        count += 6;
                    }
                }
            } else if (wallEffect.wall.sight && mp + range >= dist) {
                if (state.hasLineOfSight(map, enemy.cell, ally.cell) &&
                    !walled.hasLineOfSight(map, enemy.cell, ally.cell)) {
                    count += 6;
                }
            }
        }
    }
    return count;
}

int botShortestPathAround(const BattleState& state, const BattleMap& map, const Fighter& walker, Cell cell)
{
    // Already next to the cell: no walk needed.
    if (distance(walker.cell, cell) <= 1) {
        return 0;
    }
    // 99 when none of the four side neighbours can be reached; otherwise the fewest path steps to
    // one of them.
    int best = 99;
    const Cell neighbours[] = {Cell(cell.x + 1, cell.y), Cell(cell.x - 1, cell.y), Cell(cell.x, cell.y + 1),
                               Cell(cell.x, cell.y - 1)};
    for (const Cell& neighbour : neighbours) {
        const std::vector<Cell> path = findPath(state, map, walker, neighbour);
        if (!path.empty()) {
            best = std::min(best, static_cast<int>(path.size()));
        }
    }
    return best;
}

int botThreatCount(const BattleState& state, const GameData& data, const Fighter& fighter, Cell cell)
{
    int count = 0;
    for (const Fighter& enemy : state.fighters) {
        if (enemy.alive && enemy.team != fighter.team &&
            botMaxAttackRange(state, data, enemy) + botsupport::effectiveMp(state, data, enemy) >=
                distance(enemy.cell, cell)) {
            ++count;
        }
    }
    return count;
}

bool botAllyCanCombo(const BattleState& state, const GameData& data, const Fighter& actor,
                     const std::string& stateName)
{
    for (const Fighter& ally : state.fighters) {
        if (ally.alive && ally.team == actor.team && ally.id != actor.id &&
            hasComboSpellOn(data, ally, stateName)) {
            return true;
        }
    }
    return false;
}

bool botAllyCombosBeforeTarget(const BattleState& state, const GameData& data, const Fighter& actor, int targetId,
                               const std::string& stateName)
{
    const auto found = std::find(state.order.begin(), state.order.end(), actor.id);
    // An actor outside the turn order has no ally acting before anyone.
    if (found == state.order.end()) {
        return false;
    }
    const std::size_t start = static_cast<std::size_t>(found - state.order.begin());
    const std::size_t count = state.order.size();
    // Walks the order cyclically after the actor, skipping fallen or missing fighters. Example:
    // order A, B, T, C with actor A checks B, then stops at T.
    for (std::size_t i = 1; i < count; ++i) {
        const Fighter* next = state.findFighter(state.order[(start + i) % count]);
        if (next == nullptr || !next->alive) {
            continue;
        }
        if (next->id == targetId) {
            return false;
        }
        if (next->team == actor.team && hasComboSpellOn(data, *next, stateName)) {
            return true;
        }
    }
    return false;
}

} // namespace sk::battle
