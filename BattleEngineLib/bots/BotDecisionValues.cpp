// The heuristics that the greedy mode and the search share: what one effect
// definition is worth on one fighter, a fighter's attack range, and whether it
// could hit an enemy from a cell.

#include "BattleEngineLib/bots/BotDecision.h"

#include "BattleEngineLib/bots/BotEvaluation.h"
#include "BattleEngineLib/bots/BotSearchSupport.h"
#include "BattleEngineLib/rules/SpellRules.h"

#include <algorithm>

namespace sk::battle {

namespace {

int damageValue(const EffectDef& effect, const Fighter& target, bool ally, int average)
{
    if (ally) {
        // Damage to an ally costs one and a half times the average: an average of 10 gives -15.
        return (-3 * average) / 2;
    }
    int value = average;
    if (!effect.combo.state.empty() && target.hasState(effect.combo.state)) {
        // Combo on a target in the right state: average 10 at 50 percent gives 15 + 3 = 18.
        value = (value * (effect.combo.percent + 100)) / 100 + 3;
    }
    // A blow that can kill earns 15 more.
    return value >= target.hp ? value + 15 : value;
}

int statModValue(const BattleState& state, const SpellDef& spell, const EffectDef& effect, const Fighter& target,
                 bool ally)
{
    // A buff on an enemy, or a zero or negative change on an ally.
    if (!ally == (effect.min > 0)) {
        return -4;
    }
    // Reapplying a spell already active on the target is worth almost nothing.
    if (target.hasEffectFromSpell(spell)) {
        return 1;
    }
    // An ally buff counts little when no enemy is within 3 of that ally.
    if (ally && state.nearestEnemyDistance(target.team, target.cell) > 3) {
        return 2;
    }
    return 9;
}

int dispelValue(const EffectDef& effect, const Fighter& target, bool ally)
{
    if (ally) {
        // On an ally, 6 per negative effect removed unless the dispel takes positive ones only; on
        // an enemy, 6 per positive effect unless it takes negative ones only.
        return effect.dispel == DispelPolarity::POSITIVE ? 0 : 6 * target.countEffectsByPolarity(false);
    }
    return effect.dispel == DispelPolarity::NEGATIVE ? 0 : 6 * target.countEffectsByPolarity(true);
}

int stateValue(const BattleState& state, const GameData& data, const Fighter& actor, const EffectDef& effect,
               bool ally)
{
    const bool enemy = !ally;
    // A negative state on an ally, or a positive one on an enemy, costs 3.
    if (enemy != effect.negative) {
        return -3;
    }
    if (enemy) {
        // A negative state on an enemy is worth 7 when another living ally has a spell that combos
        // on it.
        return botAllyCanCombo(state, data, actor, effect.state) ? 7 : 3;
    }
    return 3;
}

} // namespace

int botEffectAverage(const EffectDef& effect)
{
    // A max below min counts as min: min 4 and max 2 average 4.
    return (effect.min + std::max(effect.min, effect.max)) / 2;
}

int botEffectValue(const BattleState& state, const GameData& data, const Fighter& actor, const SpellDef& spell,
                   const EffectDef& effect, const Fighter& target)
{
    const bool ally = target.team == actor.team;
    const int average = botEffectAverage(effect);
    switch (effect.type) {
    case EffectType::DAMAGE:
    case EffectType::LIFESTEAL:
        return damageValue(effect, target, ally, average);
    case EffectType::HEAL:
    case EffectType::HOT:
        // A heal counts its average times its duration (at least 1), capped at the ally's missing
        // hp; on an enemy it costs the average.
        return ally ? std::min(average * std::max(1, effect.duration), target.maxHp - target.hp) : -average;
    case EffectType::SHIELD:
        if (!ally) {
            return 0;
        }
        // An ally shield counts a fifth of its min when no enemy is within 4, otherwise two
        // thirds.
        return state.nearestEnemyDistance(target.team, target.cell) > 4 ? effect.min / 5 : (2 * effect.min) / 3;
    case EffectType::DOT: {
        const int value = ally ? -effect.min : effect.min;
        // A first DOT counts two thirds of min times its duration; a reapplication counts only its
        // min.
        return target.hasEffectFromSpell(spell) ? value : (value * std::max(1, effect.duration) * 2) / 3;
    }
    case EffectType::STAT_MOD:
        return statModValue(state, spell, effect, target, ally);
    case EffectType::PUSH:
        if (ally) {
            return -3;
        }
        return botMaxAttackRange(state, data, actor) >= 4 ? 7 : 3;
    case EffectType::PULL:
        if (ally) {
            return -3;
        }
        if (botMaxAttackRange(state, data, actor) >= 4) {
            return 4;
        }
        // A melee actor pulling a ranged enemy scores 16.
        return botMaxAttackRange(state, data, target) >= 4 ? 16 : 4;
    case EffectType::DASH:
        return botMaxAttackRange(state, data, actor) < 4 ? 6 : 1;
    case EffectType::TELEPORT:
        // Teleport only pays for a ranged actor standing next to an enemy.
        return botMaxAttackRange(state, data, actor) >= 4 &&
                       state.nearestEnemyDistance(actor.team, actor.cell) <= 1
                   ? 12
                   : 0;
    case EffectType::DISPEL:
        return dispelValue(effect, target, ally);
    case EffectType::STATE:
        return stateValue(state, data, actor, effect, ally);
    case EffectType::GLYPH:
    case EffectType::WALL:
        // Glyphs and walls are valued by botGlyphValue and botWallValue, not per target.
        return 0;
    }
    return 0;
}

int botMaxAttackRange(const BattleState& state, const GameData& data, const Fighter& fighter)
{
    // Starts at 1, so a fighter with no attack spell counts as melee with range 1.
    int range = 1;
    for (const SpellDef* spell : loadoutSpells(data, fighter)) {
        if (botsupport::isAttackSpell(*spell)) {
            range = std::max(range, state.maxRange(data, fighter, *spell));
        }
    }
    return range;
}

bool botCanHitFromCell(const BattleState& state, const BattleMap& map, const GameData& data, const Fighter& fighter,
                       Cell cell)
{
    // A copy placed on the cell, so checkCastTarget judges range and sight from there.
    Fighter moved = fighter;
    moved.cell = cell;
    // An enemy is among a spell's valid targets exactly when the target check
    // accepts its cell, so only the enemies' cells are checked instead of the
    // whole range.
    for (const SpellDef* spell : loadoutSpells(data, fighter)) {
        if (!botsupport::isAttackSpell(*spell)) {
            continue;
        }
        for (const Fighter& enemy : state.fighters) {
            if (!enemy.alive || enemy.team == fighter.team) {
                continue;
            }
            const Fighter* standing = state.fighterAt(enemy.cell);
            if (standing != nullptr && standing->team != fighter.team &&
                checkCastTarget(state, map, data, moved, *spell, enemy.cell).empty()) {
                return true;
            }
        }
    }
    return false;
}

} // namespace sk::battle
