/*
 * Checks the damage, heal, lifesteal and combo arithmetic mostly through duels of fighter 0 on
 * team 1 against fighter 1 on team 2. The formula tests call computeDamage and
 * damageAfterResistance directly, with stats set on the fighters, to cover rounding, resistance
 * caps, passives and 32-bit extremes. dealDamage and heal are then checked for shields, erosion,
 * death clean-up, kill credit and saturation. applyEffectToTarget and triggerCombo are checked for
 * heal bonus, lifesteal and combos. Each test reads back both the fighters and the emitted event
 * kinds.
 */
#include "EffectTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace effecttest {
namespace {

// Puts the fighters two cells apart on row 1, attacker first, so fight.at(0) is the source the
// tests pass in.
Fight duel(int attackerHp = 100, int defenderHp = 100)
{
    return Fight(dataWith({}), {fighter(0, 1, Cell(1, 1), attackerHp), fighter(1, 2, Cell(3, 1), defenderHp)});
}

struct FormulaCase {
    int power;
    int base;
    int combo;
    int resistance;
    int expected;
};

TEST(DamageFormula, WorkedExamplesRoundingCapsAndExtremes)
{
    const FormulaCase cases[] = {
        {20, 10, 0, 0, 12},
        {20, 10, 50, 0, 18},
        {20, 10, 0, 50, 6},
        {0, 7, 0, 50, 4},   // 3.5: half away from zero
        {0, 1, 0, 50, 1},   // 0.5
        {0, 10, 0, 80, 5},  // resistance capped at 50
        {0, 10, 0, -80, 15},
        {-100, 10, 0, 0, 0},
        {-300, 10, 0, 0, 0},  // never below 0
        {0, 10, -200, 0, 0},
        {0, -10, 0, 0, 0},
        {INT_MAX, INT_MAX, INT_MAX, 0, INT_MAX},  // held inside 32 bits
        {INT_MIN, INT_MAX, 0, 0, 0},
        {INT_MAX, INT_MIN, 0, -50, 0},
    };
    for (const FormulaCase& c : cases) {
        Fight fight = duel();
        setStat(fight.at(0), Stat::POWER, c.power);
        setStat(fight.at(1), Stat::RESISTANCE, c.resistance);
        EXPECT_EQ(fight.engine->computeDamage(fight.at(0), fight.at(1), c.base, c.combo), c.expected)
            << "power " << c.power << " base " << c.base << " combo " << c.combo << " resistance " << c.resistance;
    }
}

// A maxResistance of INT_MIN or INT_MAX, with resistance INT_MIN, must still give a non-negative
// result from both functions.
TEST(DamageFormula, ExtremeResistanceCapFromGameDataDoesNotOverflow)
{
    for (const int cap : {INT_MIN, INT_MAX}) {
        Fight fight = duel();
        fight.data.rules.maxResistance = cap;
        setStat(fight.at(1), Stat::RESISTANCE, INT_MIN);
        const int damage = fight.engine->computeDamage(fight.at(0), fight.at(1), 10, 0);
        EXPECT_GE(damage, 0);
        EXPECT_GE(fight.state().damageAfterResistance(fight.data, fight.at(1), 10, 0), 0);
    }
}

// damageAfterResistance takes no attacker: it applies only the given bonus and the capped
// resistance. For example, 10 × 1.5 = 15, then × 0.5 = 7.5, which rounds to 8; a resistance of 80
// gives 8, as 50 does.
TEST(DamageFormula, DamageAfterResistanceUsesKeptBonusAndCappedResistance)
{
    const FormulaCase cases[] = {
        {0, 10, 50, 0, 15}, {0, 10, 50, 50, 8}, {0, 10, 50, 80, 8}, {0, 10, 0, -50, 15},
        {0, 10, -150, 0, 0}, {0, INT_MAX, INT_MAX, -50, INT_MAX},
    };
    for (const FormulaCase& c : cases) {
        Fight fight = duel();
        setStat(fight.at(1), Stat::RESISTANCE, c.resistance);
        EXPECT_EQ(fight.state().damageAfterResistance(fight.data, fight.at(1), c.base, c.combo), c.expected)
            << "base " << c.base << " bonus " << c.combo << " resistance " << c.resistance;
    }
}

// The two tiers replace each other. At 20 hp, damage 10 becomes 14 (the 40 bonus only, not 16). At
// 40 hp it becomes 12, and at 60 hp there is no bonus.
TEST(DamageFormula, LowHpPassiveTiersNeverAddUp)
{
    sk::battle::PassiveDef rage;
    rage.type = sk::battle::PassiveType::LOW_HP_DAMAGE;
    rage.threshold = 50;
    rage.bonus = 20;
    rage.threshold2 = 25;
    rage.bonus2 = 40;
    const struct {
        int hp;
        int expected;
    } cases[] = {{20, 14}, {40, 12}, {60, 10}, {0, 14}};
    for (const auto& c : cases) {
        Fight fight(dataWith({}, rage), {fighter(0, 1, Cell(1, 1)), fighter(1, 2, Cell(3, 1))});
        fight.at(0).hp = c.hp;
        EXPECT_EQ(fight.engine->computeDamage(fight.at(0), fight.at(1), 10, 0), c.expected) << "hp " << c.hp;
    }
}

// The attacker stands on x = 1, so the targets are 2, 3 and 7 cells away along the row. The 50%
// bonus applies from distance 3 on and turns 10 into 15.
TEST(DamageFormula, DistancePassiveCountsFromItsDistanceOn)
{
    sk::battle::PassiveDef sniper;
    sniper.type = sk::battle::PassiveType::DISTANCE_DAMAGE;
    sniper.distance = 3;
    sniper.bonus = 50;
    for (const auto& [targetX, expected] : {std::pair{3, 10}, std::pair{4, 15}, std::pair{8, 15}}) {
        Fight fight(dataWith({}, sniper), {fighter(0, 1, Cell(1, 1)), fighter(1, 2, Cell(targetX, 1))});
        EXPECT_EQ(fight.engine->computeDamage(fight.at(0), fight.at(1), 10, 0), expected) << "x " << targetX;
    }
}

// The hit of 10 first empties the 4-point shield 7, which leaves with an effect- event, then takes
// 6 from shield 8, leaving 4. No hit points are lost, so erosion has nothing to act on. Even so,
// the full 10 is returned and counted as dealt and taken.
TEST(DealDamage, OlderShieldAbsorbsFirstAndEmptiedShieldLeaves)
{
    Fight fight = duel();
    Fighter& target = fight.at(1);
    target.effects = {shieldOf(7, 4), shieldOf(8, 10)};
    target.shield = 14;
    setStat(target, Stat::EROSION, 50);

    EXPECT_EQ(fight.engine->dealDamage(target, 10, 0, "spell"), 10);

    EXPECT_EQ(target.hp, 100);
    EXPECT_EQ(target.maxHp, 100) << "no erosion without hit points lost";
    EXPECT_EQ(target.shield, 4);
    ASSERT_EQ(target.effects.size(), 1U);
    EXPECT_EQ(target.effects[0].uid, 8);
    EXPECT_EQ(target.effects[0].value, 4);
    EXPECT_EQ(target.record.taken, 10);
    EXPECT_EQ(fight.at(0).record.dealt, 10);
    const json ev = fight.take();
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"damage", "effect-"}));
    EXPECT_EQ(ev[0]["amount"], 10);
    EXPECT_EQ(ev[0]["absorbed"], 10);
    EXPECT_EQ(ev[0]["hp"], 100);
    EXPECT_EQ(ev[0]["shield"], 4);
    EXPECT_EQ(ev[1]["uid"], 7);
    EXPECT_EQ(ev[1]["shield"], 4);
}

// Shields of -5 and 0 absorb nothing and are both removed after the damage event, so all 10 points
// reach hit points.
TEST(DealDamage, ShieldWithoutPointsAbsorbsNothingAndLeaves)
{
    Fight fight = duel();
    Fighter& target = fight.at(1);
    target.effects = {shieldOf(7, -5), shieldOf(8, 0)};
    fight.engine->dealDamage(target, 10, 0, "spell");
    EXPECT_EQ(target.hp, 90) << "a negative shield must not add to the hit points lost";
    EXPECT_TRUE(target.effects.empty());
    const json ev = fight.take();
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"damage", "effect-", "effect-"}));
    EXPECT_EQ(ev[0]["absorbed"], 0);
}

// maxHp loses erosion% of the hit points lost, rounded down, and never drops below 1, and hp is
// brought down to it. 25% of 10 is 2.5, so 100 becomes 98. 5% of 10 is 0.5, so nothing changes.
// 300% of 60 is held at 1.
TEST(DealDamage, ErosionLowersTheMaximumByItsShareOfHitPointsLost)
{
    const struct {
        int erosion;
        int amount;
        int maxHpAfter;
        int hpAfter;
    } cases[] = {{25, 10, 98, 90}, {5, 10, 100, 90}, {100, 60, 40, 40}, {300, 60, 1, 1}, {INT_MAX, 99, 1, 1}};
    for (const auto& c : cases) {
        Fight fight = duel();
        setStat(fight.at(1), Stat::EROSION, c.erosion);
        fight.engine->dealDamage(fight.at(1), c.amount, 0, "spell");
        EXPECT_EQ(fight.at(1).maxHp, c.maxHpAfter) << "erosion " << c.erosion;
        EXPECT_EQ(fight.at(1).hp, c.hpAfter) << "erosion " << c.erosion;
        EXPECT_TRUE(fight.at(1).alive);
    }
}

// The victim has 20 hp, yet the hit of 30 is reported whole. Its empty shield leaves before the
// death event. Then its glyphs 30 and 32 and the blocks 40 and 42 go with reason 'caster', while
// glyph 31 of fighter 0 and block 41 stay.
TEST(DealDamage, KillingBlowRemovesTheVictimsGlyphsAndWallsAndCreditsTheKiller)
{
    Fight fight(dataWith({}), {fighter(0, 1, Cell(1, 1)), fighter(1, 2, Cell(3, 1), 20), fighter(2, 2, Cell(5, 5))});
    Glyph own;
    own.uid = 30;
    own.caster = 1;
    own.cells = {Cell(0, 0)};
    Glyph other = own;
    other.uid = 31;
    other.caster = 0;
    Glyph second = own;
    second.uid = 32;
    fight.state().glyphs = {own, other, second};
    fight.state().blocks = {blockOn(40, Cell(6, 6), 10, 1), blockOn(41, Cell(7, 6), 10, 2),
                            blockOn(42, Cell(8, 6), 10, 1)};
    Fighter& victim = fight.at(1);
    victim.effects = {shieldOf(9, 0, 1)};

    EXPECT_EQ(fight.engine->dealDamage(victim, 30, 0, "spell"), 30);

    EXPECT_FALSE(victim.alive);
    EXPECT_EQ(victim.hp, 0);
    EXPECT_EQ(fight.at(0).record.kills, 1);
    EXPECT_EQ(fight.state().firstBlood, 0);
    const json ev = fight.take();
    EXPECT_EQ(kinds(ev), (std::vector<std::string>{"damage", "effect-", "death", "glyph-", "glyph-", "block-", "block-"}));
    EXPECT_EQ(ev[0]["amount"], 30);
    EXPECT_EQ(ev[0]["hp"], 0);
    EXPECT_EQ(ev[3]["uid"], 30);
    EXPECT_EQ(ev[4]["uid"], 32);
    EXPECT_EQ(ev[5]["uid"], 40);
    EXPECT_EQ(ev[5]["reason"], "caster");
    EXPECT_EQ(ev[6]["uid"], 42);
    ASSERT_EQ(fight.state().glyphs.size(), 1U);
    EXPECT_EQ(fight.state().glyphs[0].uid, 31);
    ASSERT_EQ(fight.state().blocks.size(), 1U);
    EXPECT_EQ(fight.state().blocks[0].uid, 41);

    // First blood is given once.
    fight.engine->dealDamage(fight.at(2), 500, 0, "spell");
    EXPECT_EQ(fight.at(0).record.kills, 2);
    EXPECT_EQ(fight.state().firstBlood, 0);
}

// A source of -1, the victim itself or its team-mate 2 earns no kill, no first blood and no dealt
// total; only enemy 0 does. The victim records all 8 points as taken, although it had 5 hp.
TEST(DealDamage, OnlyEnemySourcesAreCredited)
{
    const struct {
        int source;
        bool credited;
    } cases[] = {{-1, false}, {1, false}, {2, false}, {0, true}};
    for (const auto& c : cases) {
        Fight fight(dataWith({}), {fighter(0, 1, Cell(1, 1)), fighter(1, 2, Cell(3, 1), 5), fighter(2, 2, Cell(5, 5))});
        fight.engine->dealDamage(fight.at(1), 8, c.source, "terrain");
        EXPECT_FALSE(fight.at(1).alive);
        EXPECT_EQ(fight.at(1).record.taken, 8);
        const int kills = fight.at(0).record.kills + fight.at(1).record.kills + fight.at(2).record.kills;
        EXPECT_EQ(kills, c.credited ? 1 : 0) << "source " << c.source;
        EXPECT_EQ(fight.state().firstBlood, c.credited ? c.source : -1);
        if (c.source >= 0) {
            EXPECT_EQ(fight.at(c.source).record.dealt, c.credited ? 8 : 0);
        }
    }
}

// A dead target, or an amount of 0 or below, returns 0, leaves the records alone and emits no
// event.
TEST(DealDamage, DeadTargetsAndAmountsBelowOneChangeNothing)
{
    Fight fight = duel();
    fight.at(1).alive = false;
    EXPECT_EQ(fight.engine->dealDamage(fight.at(1), 10, 0, "spell"), 0);
    fight.at(1).alive = true;
    EXPECT_EQ(fight.engine->dealDamage(fight.at(1), 0, 0, "spell"), 0);
    EXPECT_EQ(fight.engine->dealDamage(fight.at(1), -5, 0, "spell"), 0);
    EXPECT_EQ(fight.at(1).hp, 100);
    EXPECT_EQ(fight.at(1).record.taken, 0);
    EXPECT_TRUE(fight.take().empty());
}

// Record totals saturate at INT_MAX instead of wrapping, and a hit of INT_MAX on an hp of INT_MIN
// + 10 leaves hp at 0.
TEST(DealDamage, HugeHitsStayInsideThe32BitRange)
{
    Fight fight = duel();
    fight.at(1).record.taken = INT_MAX - 5;
    fight.at(0).record.dealt = INT_MAX - 5;
    fight.at(1).hp = INT_MIN + 10;  // a broken snapshot
    fight.at(1).maxHp = 100;
    EXPECT_EQ(fight.engine->dealDamage(fight.at(1), INT_MAX, 0, "spell"), INT_MAX);
    EXPECT_EQ(fight.at(1).hp, 0);
    EXPECT_EQ(fight.at(1).record.taken, INT_MAX);
    EXPECT_EQ(fight.at(0).record.dealt, INT_MAX);
}

// A heal of 10 on 95 hp gains only 5, up to maxHp. Healing at full returns 0 but still emits a
// heal event with amount 0, also when the source is -1.
TEST(Heal, CapsAtTheMaximumAndAlwaysReports)
{
    Fight fight = duel();
    Fighter& target = fight.at(1);
    target.hp = 95;
    EXPECT_EQ(fight.engine->heal(target, 10, 1, "spell"), 5);
    EXPECT_EQ(target.hp, 100);
    EXPECT_EQ(target.record.healed, 5) << "healing oneself counts";
    EXPECT_EQ(fight.engine->heal(target, 10, 0, "spell"), 0);
    EXPECT_EQ(fight.engine->heal(target, 10, -1, "orb"), 0);
    const json ev = fight.take();
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"heal", "heal", "heal"}));
    EXPECT_EQ(ev[0]["amount"], 5);
    EXPECT_EQ(ev[1]["amount"], 0);
    EXPECT_EQ(ev[1]["hp"], 100);
    EXPECT_EQ(ev[1]["maxHp"], 100);
    EXPECT_EQ(ev[2]["src"], -1);
}

// Unlike a heal at full, an amount of 0 or a dead target emits no event at all.
TEST(Heal, DeadTargetsAndNonPositiveAmountsDoNothing)
{
    Fight fight = duel();
    fight.at(1).hp = 50;
    EXPECT_EQ(fight.engine->heal(fight.at(1), 0, 0, "spell"), 0);
    fight.at(1).alive = false;
    EXPECT_EQ(fight.engine->heal(fight.at(1), 10, 0, "spell"), 0);
    EXPECT_EQ(fight.at(1).hp, 50);
    EXPECT_TRUE(fight.take().empty());
}

TEST(Heal, HitPointsAboveTheMaximumAreNeverLowered)
{
    Fight fight = duel();
    fight.at(1).hp = 120;  // a hand-made state
    EXPECT_EQ(fight.engine->heal(fight.at(1), 10, 0, "spell"), 0);
    EXPECT_EQ(fight.at(1).hp, 120);
}

// The heal bonus raises the base by its percent and truncates: 25% on 10 gives 12 (from 12.5), 10%
// on 7 gives 7 (from 7.7), and -100% gives 0.
TEST(HealEffect, HealBonusRaisesTheRollWithTruncation)
{
    const struct {
        int healBonus;
        int base;
        int expected;
    } cases[] = {{25, 10, 12}, {0, 10, 10}, {-100, 10, 0}, {10, 7, 7}};
    for (const auto& c : cases) {
        Fight fight = duel();
        fight.at(1).team = 1;
        fight.at(1).hp = 10;
        setStat(fight.at(0), Stat::HEAL_BONUS, c.healBonus);
        fight.engine->applyEffectToTarget(fight.at(0), "soin", effectOf(EffectType::HEAL, c.base, c.base),
                                          fight.at(1), fight.at(1).cell);
        EXPECT_EQ(fight.at(1).hp, 10 + c.expected) << "bonus " << c.healBonus;
        EXPECT_EQ(fight.at(0).record.healed, c.expected);
    }
}

// The 100-point shield absorbs all 7 damage, yet the caster still heals 50% of it. That is 3.5,
// truncated to 3, taking the caster from 50 to 53, and it is reported as a lifesteal heal from the
// caster.
TEST(Lifesteal, CasterHealsItsShareOfTheWholeDamageShieldsIncluded)
{
    Fight fight = duel();
    fight.at(0).hp = 50;
    EffectDef drain = effectOf(EffectType::LIFESTEAL, 7, 7);
    drain.percent = 50;
    fight.at(1).effects = {shieldOf(5, 100, 1)};
    fight.at(1).shield = 100;
    fight.engine->applyEffectToTarget(fight.at(0), "ponction", drain, fight.at(1), fight.at(1).cell);
    EXPECT_EQ(fight.at(0).hp, 53);
    const json ev = fight.take();
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"damage", "heal"}));
    EXPECT_EQ(ev[0]["absorbed"], 7);
    EXPECT_EQ(ev[1]["kind"], "lifesteal");
    EXPECT_EQ(ev[1]["f"], 0);
    EXPECT_EQ(ev[1]["src"], 0);
    EXPECT_EQ(ev[1]["amount"], 3);
}

// A roll of 0 deals nothing, so neither a damage event nor a heal event is emitted.
TEST(Lifesteal, NothingDealtNothingHealed)
{
    Fight fight = duel();
    fight.at(0).hp = 50;
    EffectDef drain = effectOf(EffectType::LIFESTEAL, 0, 0);
    drain.percent = 50;
    fight.engine->applyEffectToTarget(fight.at(0), "ponction", drain, fight.at(1), fight.at(1).cell);
    EXPECT_EQ(fight.at(0).hp, 50);
    EXPECT_TRUE(fight.take().empty());
}

// A percent of INT_MAX must not overflow; the heal simply stops at maxHp 100.
TEST(Lifesteal, HugePercentStaysInRange)
{
    Fight fight = duel();
    fight.at(0).hp = 50;
    EffectDef drain = effectOf(EffectType::LIFESTEAL, 40, 40);
    drain.percent = INT_MAX;
    fight.engine->applyEffectToTarget(fight.at(0), "ponction", drain, fight.at(1), fight.at(1).cell);
    EXPECT_EQ(fight.at(0).hp, 100);
}

// Builds a 10-damage strike raised by 50% against a target carrying 'marked'; consumes decides
// whether the combo removes that state.
EffectDef comboStrike(bool consumes)
{
    EffectDef strike = effectOf(EffectType::DAMAGE, 10, 10);
    strike.combo.state = "marked";
    strike.combo.percent = 50;
    strike.combo.name = "Exécution";
    strike.combo.consumes = consumes;
    return strike;
}

// The combo event and the removal of the state both come before the damage, which is 15 instead of
// 10.
TEST(Combo, FiresBeforeTheHitAndRaisesIt)
{
    Fight fight = duel();
    fight.at(1).effects = {stateOf(3, "marked", 1)};
    fight.engine->applyEffectToTarget(fight.at(0), "frappe", comboStrike(true), fight.at(1), fight.at(1).cell);
    EXPECT_EQ(fight.at(1).hp, 85);
    EXPECT_EQ(fight.at(0).record.combos, 1);
    EXPECT_FALSE(fight.at(1).hasState("marked"));
    const json ev = fight.take();
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"combo", "effect-", "damage"}));
    EXPECT_EQ(ev[0]["f"], 1);
    EXPECT_EQ(ev[0]["src"], 0);
    EXPECT_EQ(ev[0]["name"], "Exécution");
    EXPECT_EQ(ev[0]["percent"], 50);
    EXPECT_EQ(ev[1]["uid"], 3);
}

// Two strikes in one spell hit a marked target. Consuming combos deal 15 then 10, and
// non-consuming ones deal 15 and 15.
TEST(Combo, ConsumingComboRewardsOnlyTheFirstHitOfASpell)
{
    for (const bool consumes : {false, true}) {
        Fight fight(dataWith({spellOf("double", {comboStrike(consumes), comboStrike(consumes)})}),
                    {fighter(0, 1, Cell(1, 1)), fighter(1, 2, Cell(3, 1))});
        fight.at(1).effects = {stateOf(3, "marked", 1)};
        ASSERT_TRUE(fight.engine->cast(0, 0, Cell(3, 1), 0).ok);
        EXPECT_EQ(fight.at(1).hp, consumes ? 100 - 15 - 10 : 100 - 15 - 15) << "consumes " << consumes;
        EXPECT_EQ(fight.at(0).record.combos, consumes ? 1 : 2);
    }
}

// An empty combo state, a percent of 0, a different state or a name differing only in case each
// make triggerCombo return 0, with no count and no event.
TEST(Combo, NoComboWithoutStateOrPercent)
{
    const struct {
        const char* comboState;
        int percent;
        const char* carried;
    } cases[] = {{"", 50, ""}, {"marked", 0, "marked"}, {"marked", 50, "burning"}, {"marked", 50, "Marked"}};
    for (const auto& c : cases) {
        Fight fight = duel();
        if (*c.carried != '\0') {
            fight.at(1).effects = {stateOf(3, c.carried, 1)};
        }
        EffectDef strike = comboStrike(true);
        strike.combo.state = c.comboState;
        strike.combo.percent = c.percent;
        EXPECT_EQ(fight.engine->triggerCombo(fight.at(0), strike, fight.at(1)), 0);
        EXPECT_EQ(fight.at(0).record.combos, 0);
        EXPECT_TRUE(fight.take().empty());
    }
}

}  // namespace
}  // namespace effecttest
