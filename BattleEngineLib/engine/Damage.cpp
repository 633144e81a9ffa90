/*
 * Computes and applies spell hit-point changes. Damage comes from the caster's POWER plus its
 * class passive, a combo bonus and the target's capped resistance, then shields, erosion and death
 * are applied and both fighters' records updated. strike runs one effect on one target:
 * triggerCombo, then roll, computeDamage, dealDamage and, for lifesteal, heal. The events are
 * pushed after each change and read the fighter's new values.
 */
#include "BattleEngineLib/engine/BattleEngine.h"

#include "BattleEngineLib/engine/BattleEvents.h"
#include "BattleEngineLib/engine/EffectArithmetic.h"
#include "BattleEngineLib/rules/GridDistance.h"

#include <algorithm>

namespace sk::battle {

namespace {

constexpr int kStat(Stat stat) { return static_cast<int>(stat); }

// The target's effective resistance held to [-maxResistance, maxResistance]:
// lowered first, raised second, as the rules say (which also decides what a
// negative maxResistance does).
std::int64_t cappedResistance(const BattleState& state, const GameData& data, const Fighter& target)
{
    // With a cap of 50, resistance 80 becomes 50 and -70 becomes -50.
    const std::int64_t cap = data.rules.maxResistance;
    std::int64_t resistance = state.effectiveStat(data, target, kStat(Stat::RESISTANCE));
    resistance = std::min(resistance, cap);
    return std::max(resistance, -cap);
}

// The POWER that the caster's class passive adds for a hit on the target.
std::int64_t passivePower(const GameData& data, const Fighter& caster, const Fighter& target)
{
    const ClassDef* classDef = data.findClass(caster.classId);
    if (classDef == nullptr) {
        return 0;
    }
    const PassiveDef& passive = classDef->passive;
    switch (passive.type) {
    case PassiveType::LOW_HP_DAMAGE: {
        // Measured against the base MAX_HP stat, at least 1, not the maxHp that erosion lowers.
        // With base 200, hp 30 is 15%, so threshold2 20 gives bonus2; hp 60, which is 30%, under
        // threshold 50 gives bonus.
        const std::int64_t baseMaxHp = std::max<std::int64_t>(1, caster.stats[statIndex(Stat::MAX_HP)]);
        const std::int64_t percentLeft = std::int64_t{caster.hp} * 100 / baseMaxHp;
        if (passive.threshold2 > 0 && percentLeft < passive.threshold2) {
            return passive.bonus2;
        }
        return percentLeft < passive.threshold ? passive.bonus : 0;
    }
    case PassiveType::DISTANCE_DAMAGE:
        return manhattanDistance(caster.cell, target.cell) >= passive.distance ? passive.bonus : 0;
    default:
        return 0;
    }
}

}  // namespace

int BattleEngine::computeDamage(const Fighter& caster, const Fighter& target, int base, int comboBonusPercent) const
{
    // Power 50 and base 20 give x = 30; a 20% combo makes y = 36; resistance 25 makes z = 27.
    // Resistance above 100 makes z negative, which dealDamage ignores.
    const std::int64_t power =
        std::int64_t{state.effectiveStat(*gameData, caster, kStat(Stat::POWER))} + passivePower(*gameData, caster, target);
    const std::int64_t resistance = cappedResistance(state, *gameData, target);
    const double x = (static_cast<double>(power) + 100.0) * base / 100.0;
    const double y = (static_cast<double>(comboBonusPercent) + 100.0) * x / 100.0;
    const double z = y * (100.0 - static_cast<double>(resistance)) / 100.0;
    return roundedAmount(z);
}

// Like computeDamage without the attacker's POWER or passive: only the bonus and the target's
// capped resistance apply.
int BattleState::damageAfterResistance(const GameData& data, const Fighter& target, int base, int bonusPercent) const
{
    const std::int64_t resistance = cappedResistance(*this, data, target);
    const double raised = (static_cast<double>(bonusPercent) + 100.0) * base / 100.0;
    return roundedAmount((100.0 - static_cast<double>(resistance)) * raised / 100.0);
}

int BattleEngine::dealDamage(Fighter& target, int amount, int sourceFighterId, const std::string& kind)
{
    if (!target.alive || amount < 1) {
        return 0;
    }
    std::int32_t absorbed = 0;
    // Shields soak the hit in effect order: a 30 hit against shields of 10 then 50 empties the
    // first, takes 20 from the second, and leaves rest 0.
    for (ActiveEffect& effect : target.effects) {
        if (absorbed >= amount) {
            break;
        }
        // A shield with nothing left (or a negative value from odd data) can
        // absorb nothing; letting it "absorb" a negative share would add to the
        // hit points lost.
        if (effect.kind != EffectType::SHIELD || effect.value <= 0) {
            continue;
        }
        const std::int32_t part = std::min(amount - absorbed, effect.value);
        effect.value -= part;
        absorbed += part;
    }
    target.shield = clampToInt32(std::int64_t{target.shield} - absorbed);
    const std::int32_t rest = amount - absorbed;
    target.hp = clampToInt32(std::int64_t{target.hp} - rest);

    // "taken" includes the shielded part. "dealt" and kills go only to a known source on the other
    // team.
    target.record.taken = saturatingAdd32(target.record.taken, amount);
    Fighter* source = state.findFighter(sourceFighterId);
    const bool enemyHit = source != nullptr && source->team != target.team;
    if (enemyHit) {
        source->record.dealt = saturatingAdd32(source->record.dealt, amount);
    }

    const std::int32_t erosion = state.effectiveStat(*gameData, target, kStat(Stat::EROSION));
    // Erosion lowers maxHp by a share of the hit points actually lost, never below 1, and hp is
    // then held to the new maximum.
    if (erosion > 0 && rest > 0) {
        target.maxHp = std::max(1, clampToInt32(std::int64_t{target.maxHp} - percentShare(rest, erosion)));
    }
    target.hp = std::min(target.hp, target.maxHp);

    const bool died = target.hp <= 0;
    if (died) {
        target.hp = 0;
        target.alive = false;
        if (enemyHit) {
            source->record.kills = saturatingAdd32(source->record.kills, 1);
            if (state.firstBlood < 0) {
                state.firstBlood = source->id;
            }
        }
    }

    // Order of effects: the damage event, then depleted shields are removed, then the death event
    // and the removal of the dead fighter's glyphs and blocks.
    pushEvent(events::damage(target, sourceFighterId, kind, amount, absorbed));
    removeEffects(target, isDepletedShield);

    if (died) {
        const std::int32_t deadId = target.id;
        pushEvent(events::death(deadId));
        for (auto glyph = state.glyphs.begin(); glyph != state.glyphs.end();) {
            if (glyph->caster == deadId) {
                pushEvent(events::glyphRemoved(glyph->uid));
                glyph = state.glyphs.erase(glyph);
            } else {
                ++glyph;
            }
        }
        removeBlocks([deadId](const Block& block) { return block.caster == deadId; }, std::string(events::kCaster));
    }
    // Returns the whole amount, shield part included, which strike uses for lifesteal.
    return amount;
}

int BattleEngine::heal(Fighter& target, int amount, int sourceFighterId, const std::string& kind)
{
    if (!target.alive || amount < 1) {
        return 0;
    }
    // Never negative: a state whose hit points exceed the maximum (a hand-made
    // snapshot) must not lose hit points to a heal.
    const std::int64_t missing = std::max<std::int64_t>(0, std::int64_t{target.maxHp} - target.hp);
    // maxHp 100, hp 90 and amount 25 restore 10; the source's record and the event both use 10,
    // whatever the source's team.
    const auto restored = static_cast<std::int32_t>(std::min<std::int64_t>(amount, missing));
    target.hp += restored;
    if (Fighter* source = state.findFighter(sourceFighterId)) {
        source->record.healed = saturatingAdd32(source->record.healed, restored);
    }
    pushEvent(events::heal(target, sourceFighterId, kind, restored));
    return restored;
}

int BattleEngine::triggerCombo(Fighter& caster, const EffectDef& effect, Fighter& target)
{
    const ComboDef& combo = effect.combo;
    if (combo.state.empty() || combo.percent < 1 || !target.hasState(combo.state)) {
        return 0;
    }
    caster.record.combos = saturatingAdd32(caster.record.combos, 1);
    pushEvent(events::combo(target.id, caster.id, combo.name, combo.percent));
    if (combo.consumes) {
        removeEffects(target, [&effect](const ActiveEffect& active) { return isComboState(effect, active); });
    }
    return combo.percent;
}

bool BattleEngine::isDepletedShield(const ActiveEffect& active)
{
    return active.kind == EffectType::SHIELD && active.value <= 0;
}

bool BattleEngine::isComboState(const EffectDef& effect, const ActiveEffect& active)
{
    return active.kind == EffectType::STATE && active.state == effect.combo.state;
}

void BattleEngine::strike(Fighter& caster, const EffectDef& effect, Fighter& target)
{
    // The combo is resolved before the roll and may consume its state, but the bonus is already
    // held for this hit.
    const int bonus = triggerCombo(caster, effect, target);
    const int base = roll(effect.min, effect.max);
    const int amount = computeDamage(caster, target, base, bonus);
    const int dealt = dealDamage(target, amount, caster.id, std::string(events::kSpell));
    if (effect.type == EffectType::LIFESTEAL && caster.alive && dealt >= 1) {
        heal(caster, percentShare(dealt, effect.percent), caster.id, std::string(events::kLifesteal));
    }
}

}  // namespace sk::battle
