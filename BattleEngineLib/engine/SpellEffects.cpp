/*
 * Applies one effect of a cast spell. Dash, teleport, glyph and wall act once around the target
 * cell. Caster-only effects hit the caster alone. Every other effect goes to each listed fighter
 * that is alive and passes the effect's target filter, and damage and lifesteal also hit the
 * listed blocks. Per-fighter work goes through applyEffectToTarget, which either acts at once
 * (strike, heal, push, dispel) or builds a lasting ActiveEffect with makeActiveEffect and hands it
 * to addActiveEffect; startFight reuses that path for talent effects.
 */
#include "BattleEngineLib/engine/BattleEngine.h"

#include "BattleEngineLib/engine/BattleEvents.h"
#include "BattleEngineLib/engine/EffectArithmetic.h"
#include "BattleEngineLib/engine/Displacement.h"
#include "BattleEngineLib/rules/Geometry.h"
#include "BattleEngineLib/rules/SpellRules.h"

#include <algorithm>

namespace sk::battle {

namespace {

// Turns a Stat enumerator into the int index that effectiveStat takes.
constexpr int kStat(Stat stat) { return static_cast<int>(stat); }

}  // namespace

void BattleEngine::applySpellEffect(Fighter& caster, const SpellDef& spell, const EffectDef& effect, Cell target,
                                    const std::vector<int>& fighterIds, const std::vector<int>& blockUids)
{
    switch (effect.type) {
    case EffectType::DASH: {
        // The caster stops one step short of the target along the given direction: if direction
        // gives (1,0) for caster (2,2) and target (5,2), the destination is (4,2).
        const Cell step = direction(caster.cell, target);
        const Cell destination(target.x - step.x, target.y - step.y);
        // Nothing moves when the destination is the caster's own cell (for example, a target next
        // to the caster), when it is not open, or when a fighter holds it.
        if (destination != caster.cell && state.isOpen(map, destination) && state.fighterAt(destination) == nullptr) {
            slide(caster, destination, std::string(events::kDash));
        }
        return;
    }
    case EffectType::TELEPORT:
        teleport(caster, effect, target);
        return;
    case EffectType::GLYPH:
        layGlyph(caster, spell, effect, target);
        return;
    case EffectType::WALL:
        placeWalls(caster, spell, effect, target);
        return;
    default:
        break;
    }

    // A caster-only effect ignores fighterIds and never reaches blocks.
    if (effect.targets == TargetFilter::CASTER) {
        applyEffectToTarget(caster, spell.id, effect, caster, target);
        return;
    }

    // A copy, so sorting for push and pull leaves the caller's list unchanged.
    std::vector<int> touched = fighterIds;
    if (effect.type == EffectType::PUSH || effect.type == EffectType::PULL) {
        const bool push = effect.type == EffectType::PUSH;
        const Cell origin = caster.cell;
        // The targets are moved one after another in this loop, so their order decides which moves
        // happen first. The stable sort keeps the given order for pairs that pushPullTargetOrder
        // leaves equal.
        std::stable_sort(touched.begin(), touched.end(), [this, origin, push](int first, int second) {
            return pushPullTargetOrder(*this, origin, push, first, second);
        });
    }
    for (const int id : touched) {
        Fighter* fighter = state.findFighter(id);
        // Each id is looked up again, so ids that name no fighter, a dead fighter or one the
        // filter rejects are skipped.
        if (fighter != nullptr && fighter->alive && admitsTarget(effect.targets, caster, *fighter)) {
            applyEffectToTarget(caster, spell.id, effect, *fighter, target);
        }
    }
    // Only damage and lifesteal reach blocks, and only after every fighter has been handled.
    if (effect.type == EffectType::DAMAGE || effect.type == EffectType::LIFESTEAL) {
        hitBlocks(caster, effect, blockUids);
    }
}

// On an empty target cell, the caster slides there only if the cell is open. On an occupied cell,
// the caster swaps only with another ally that is not unmovable, and only when the effect allows
// swaps; otherwise nothing happens.
void BattleEngine::teleport(Fighter& caster, const EffectDef& effect, Cell target)
{
    Fighter* occupant = state.fighterAt(target);
    if (occupant == nullptr) {
        if (state.isOpen(map, target)) {
            slide(caster, target, std::string(events::kTeleport));
        }
        return;
    }
    // An enemy is never swapped.
    if (!effect.allowSwap || occupant->team != caster.team || occupant->id == caster.id ||
        occupant->hasState(kUnmovableState)) {
        return;
    }
    std::swap(caster.cell, occupant->cell);
    pushEvent(events::swap(caster.id, caster.cell, occupant->id, occupant->cell));
    // After the swap, each fighter picks up any orb on its new cell, the caster first.
    pickUpOrb(caster, caster.cell);
    pickUpOrb(*occupant, occupant->cell);
}

// Power is read once, and each block still present takes its own roll scaled by it. For example, a
// roll of 20 with power 50 gives 20 * 150 / 100 = 30.
void BattleEngine::hitBlocks(const Fighter& caster, const EffectDef& effect, const std::vector<int>& blockUids)
{
    if (blockUids.empty()) {
        return;
    }
    const double power = state.effectiveStat(*gameData, caster, kStat(Stat::POWER));
    for (const int uid : blockUids) {
        // A uid whose block is already gone is skipped, with no roll.
        if (state.findBlock(uid) == nullptr) {
            continue;
        }
        const int rolled = roll(effect.min, effect.max);
        const int amount = roundedAmount(rolled * (power + 100.0) / 100.0);
        damageBlock(uid, amount, caster.id, std::string(events::kSpell));
    }
}

// Shields and stat modifiers fix their value by rolling now. Damage-over-time and heal-over-time
// keep the roll range and record the caster's power or heal bonus, read at cast time, in bonus.
ActiveEffect BattleEngine::makeActiveEffect(const Fighter& caster, const std::string& sourceId, const EffectDef& effect)
{
    ActiveEffect made;
    made.caster = caster.id;
    made.spell = sourceId;
    made.name = effect.name;
    made.turns = effect.duration;
    switch (effect.type) {
    case EffectType::SHIELD:
        made.kind = EffectType::SHIELD;
        made.value = roll(effect.min, effect.max);
        made.positive = true;
        break;
    case EffectType::DOT:
        made.kind = EffectType::DOT;
        made.min = effect.min;
        made.max = effect.max;
        made.bonus = state.effectiveStat(*gameData, caster, kStat(Stat::POWER));
        made.positive = false;
        break;
    case EffectType::HOT:
        made.kind = EffectType::HOT;
        made.min = effect.min;
        made.max = effect.max;
        made.bonus = state.effectiveStat(*gameData, caster, kStat(Stat::HEAL_BONUS));
        made.positive = true;
        break;
    case EffectType::STATE:
        made.kind = EffectType::STATE;
        made.positive = !effect.negative;
        made.state = effect.state;
        // A state effect with no name of its own takes the state id as its name.
        if (made.name.empty()) {
            made.name = effect.state;
        }
        break;
    default:
        // Every other type becomes a stat modifier, which counts as positive only when the roll is
        // above 0, so a roll of 0 is treated as negative for dispels.
        made.kind = EffectType::STAT_MOD;
        made.stat = effect.stat;
        made.value = roll(effect.min, effect.max);
        made.positive = made.value > 0;
        break;
    }
    return made;
}

void BattleEngine::applyEffectToTarget(Fighter& caster, const std::string& sourceId, const EffectDef& effect,
                                       Fighter& target, Cell /*cell*/)
{
    // Dead targets are ignored, including those reached through the caster-only path.
    if (!target.alive) {
        return;
    }
    switch (effect.type) {
    case EffectType::DAMAGE:
    case EffectType::LIFESTEAL:
        strike(caster, effect, target);
        break;
    case EffectType::HEAL: {
        // The base roll is raised by the caster's heal-bonus stat and credited to the caster's id.
        const int base = roll(effect.min, effect.max);
        const int bonus = state.effectiveStat(*gameData, caster, kStat(Stat::HEAL_BONUS));
        heal(target, raisedByPercent(base, bonus), caster.id, std::string(events::kSpell));
        break;
    }
    case EffectType::SHIELD: {
        ActiveEffect shield = makeActiveEffect(caster, sourceId, effect);
        // Counted for the caster whoever receives it, before it is added.
        caster.record.shielded = saturatingAdd32(caster.record.shielded, shield.value);
        addActiveEffect(target, std::move(shield), effect.refresh);
        break;
    }
    case EffectType::DOT:
    case EffectType::HOT:
    case EffectType::STAT_MOD:
    case EffectType::STATE:
        addActiveEffect(target, makeActiveEffect(caster, sourceId, effect), effect.refresh);
        break;
    case EffectType::PUSH:
    case EffectType::PULL:
        // The distance is effect.min as given, with no roll.
        pushPull(caster, target, effect.min, effect.type == EffectType::PULL);
        break;
    case EffectType::DISPEL:
        // Removes every effect whose polarity matches, then emits the target's stats so the change
        // is shown.
        removeEffects(target, [&effect](const ActiveEffect& active) { return matchesDispelPolarity(effect, active); });
        emitStats(target);
        break;
    // These effects act in applySpellEffect, so here (for example, as a talent effect) they do
    // nothing.
    case EffectType::DASH:
    case EffectType::TELEPORT:
    case EffectType::GLYPH:
    case EffectType::WALL:
        break;
    }
}

bool BattleEngine::matchesDispelPolarity(const EffectDef& effect, const ActiveEffect& active)
{
    switch (effect.dispel) {
    case DispelPolarity::NEGATIVE:
        return !active.positive;
    case DispelPolarity::POSITIVE:
        return active.positive;
    case DispelPolarity::ALL:
        return true;
    }
    // This is reached only for a value outside the three enumerators, and such a value removes
    // nothing.
    return false;
}

}  // namespace sk::battle
