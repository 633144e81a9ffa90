/*
 * Manages a fighter's active effects. Each added effect can first displace matching effects, then
 * takes a fresh uid from the state counter. It applies its shield, or its AP/MP change for the
 * playing fighter, at once, and is announced as an event. Removal gives back shield value and
 * announces each removed uid. The turn helpers roll ticking DOT and HOT effects and apply the
 * damage or healing of the fighter's cell.
 */
#include "BattleEngineLib/engine/BattleEngine.h"

#include "BattleEngineLib/engine/BattleEvents.h"
#include "BattleEngineLib/engine/EffectArithmetic.h"

#include <algorithm>

namespace sk::battle {

std::int32_t BattleEngine::takeUid()
{
    const std::int32_t uid = state.nextUid;
    state.nextUid = saturatingAdd32(state.nextUid, 1);
    return uid;
}

void BattleEngine::addActiveEffect(Fighter& fighter, ActiveEffect effect, bool replace)
{
    const bool ownTurn = fighter.id == state.currentFighterId();
    // Skip is set only when the target is the fighter playing now and the effect lasts at least
    // one turn. Effects with zero turns never skip.
    const bool skip = ownTurn && effect.turns > 0;
    addEffectWithSkip(fighter, std::move(effect), replace, skip);
}

void BattleEngine::addEffectWithSkip(Fighter& fighter, ActiveEffect effect, bool replace, bool skip)
{
    if (replace) {
        // Replacement runs before the new shield is added. Re-casting a 30 shield over the same
        // caster's 30 shield leaves 30, not 60, and reports the old uid removed.
        removeEffects(fighter, [&effect](const ActiveEffect& active) { return isSameEffect(effect, active); });
    }
    effect.uid = takeUid();
    effect.skip = skip;

    if (effect.kind == EffectType::SHIELD) {
        fighter.shield = saturatingAdd32(fighter.shield, effect.value);
    }
    // Only the fighter who is playing sees its points change at once; everyone
    // else gets them from the effective stats at its next turn start.
    if (effect.kind == EffectType::STAT_MOD && fighter.id == state.currentFighterId()) {
        if (effect.stat == Stat::AP) {
            // Points are floored at 0: 2 AP with a -3 modifier leaves 0.
            fighter.ap = std::max(0, saturatingAdd32(fighter.ap, effect.value));
        } else if (effect.stat == Stat::MP) {
            fighter.mp = std::max(0, saturatingAdd32(fighter.mp, effect.value));
        }
    }
    const bool reportsStats = effect.kind == EffectType::STAT_MOD || effect.kind == EffectType::SHIELD;
    fighter.effects.push_back(std::move(effect));
    // The event reads fighter.effects.back() because `effect` has been moved from.
    pushEvent(events::effectAdded(fighter, fighter.effects.back()));
    if (reportsStats) {
        emitStats(fighter);
    }
}

void BattleEngine::removeEffects(Fighter& fighter, const std::function<bool(const ActiveEffect&)>& predicate)
{
    std::vector<ActiveEffect>& effects = fighter.effects;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // Survivors are compacted in place, which keeps their order. Removed effects are reported
        // in list order.
        if (predicate(effects[i])) {
            if (effects[i].kind == EffectType::SHIELD) {
                // The subtraction runs in 64 bits and is floored at 0, so a partly used shield
                // cannot go negative: shield 10 minus an effect of 30 gives 0.
                fighter.shield =
                    std::max(0, clampToInt32(std::int64_t{fighter.shield} - std::int64_t{effects[i].value}));
            }
            pushEvent(events::effectRemoved(fighter, effects[i].uid));
            continue;
        }
        if (kept != i) {
            effects[kept] = std::move(effects[i]);
        }
        ++kept;
    }
    effects.resize(kept);
}

void BattleEngine::tickDotHot(Fighter& fighter)
{
    // The ticking effects are copied first, so the loop never iterates fighter.effects while
    // dealDamage and heal act on the same fighter.
    std::vector<ActiveEffect> ticking;
    for (const ActiveEffect& effect : fighter.effects) {
        if (effect.kind == EffectType::DOT || effect.kind == EffectType::HOT) {
            ticking.push_back(effect);
        }
    }
    for (const ActiveEffect& effect : ticking) {
        // Once a tick kills the fighter, the remaining effects are not rolled.
        if (!fighter.alive) {
            return;
        }
        const int rolled = roll(effect.min, effect.max);
        if (effect.kind == EffectType::DOT) {
            // DOT rolls pass through the target's resistance with the effect bonus. HOT rolls are
            // raised by the bonus percent.
            dealDamage(fighter, state.damageAfterResistance(*gameData, fighter, rolled, effect.bonus), effect.caster,
                       std::string(events::kDot));
        } else {
            heal(fighter, raisedByPercent(rolled, effect.bonus), effect.caster, std::string(events::kHot));
        }
    }
}

void BattleEngine::applyTerrain(Fighter& fighter)
{
    const std::int32_t damageHere = map.cellDamage(fighter.cell);
    if (damageHere > 0) {
        // Source -1 marks terrain harm caused by no fighter.
        dealDamage(fighter, damageHere, -1, std::string(events::kTerrain));
    }
    const std::int32_t healHere = map.cellHeal(fighter.cell);
    // Healing is skipped when this cell's damage has just killed the fighter.
    if (healHere > 0 && fighter.alive) {
        heal(fighter, healHere, -1, std::string(events::kTerrain));
    }
}

bool BattleEngine::isSameEffect(const ActiveEffect& added, const ActiveEffect& active)
{
    // Uid, turns and value are not compared, so a re-cast with a different value still counts as
    // the same effect.
    return added.spell == active.spell && added.caster == active.caster && added.kind == active.kind &&
           added.stat == active.stat && added.state == active.state;
}

}  // namespace sk::battle
