/*
 * Tests how BattleEngine turns an EffectDef into an ActiveEffect on a fighter, and how those
 * effects then behave. The cases cover replacing or stacking effects, changing AP, MP and max HP,
 * removing effects in order, ticking damage and healing over time, and terrain damage followed by
 * healing. Each test builds a Fight from EffectTestSupport.h, drives the engine directly, and
 * checks the fighters' fields or the events drained with fight.take(). The helpers trio,
 * shieldEffect and ticking build the fixtures and effects that the tests share.
 */
#include "EffectTestSupport.h"

#include "BattleEngineLib/engine/RecordJson.h"

#include <gtest/gtest.h>

namespace effecttest {
namespace {

// Fighter 0 (team 1, playing), 1 (team 1) and 2 (team 2).
Fight trio(std::vector<SpellDef> spells = {})
{
    return Fight(dataWith(std::move(spells)),
                 {fighter(0, 1, Cell(1, 1)), fighter(1, 1, Cell(2, 1)), fighter(2, 2, Cell(5, 1))});
}

// The shield's min and max both equal value and it lasts two turns. The refresh flag decides
// whether casting it again replaces the earlier one.
EffectDef shieldEffect(int value, bool refresh)
{
    EffectDef shield = effectOf(EffectType::SHIELD, value, value, TargetFilter::ALLIES);
    shield.duration = 2;
    shield.name = "Égide";
    shield.refresh = refresh;
    return shield;
}

TEST(ActiveEffects, RecordsMadeFromEachEffectType)
{
    // One row per effect type, giving the fields expected on the ActiveEffect that is made.
    struct Case {
        EffectDef effect;
        EffectType kind;
        Stat stat;
        int value;
        int min;
        int max;
        int bonus;
        bool positive;
        std::string name;
        std::string state;
    };
    // The expected DOT bonus of 30 is the caster's POWER set below, and the HOT bonus of 15 is its
    // HEAL_BONUS. So the bonus is a copy of the caster's stat taken when the effect is made.
    EffectDef dot = effectOf(EffectType::DOT, 4, 6);
    dot.name = "Poison";
    EffectDef hot = effectOf(EffectType::HOT, 5, 7);
    hot.name = "Renouveau";
    EffectDef buff = effectOf(EffectType::STAT_MOD, 3, 3);
    buff.stat = Stat::RANGE;
    EffectDef debuff = effectOf(EffectType::STAT_MOD, -2, -2);
    debuff.stat = Stat::MP;
    // A zero modifier counts as not positive, like the -2 debuff. Only the +3 buff is positive.
    EffectDef zero = effectOf(EffectType::STAT_MOD, 0, 0);
    zero.stat = Stat::LOCK;
    // For a STATE effect, positive is the opposite of negative. When no name is given, the name
    // falls back to the state, so "marked" shows in both fields.
    EffectDef mark = effectOf(EffectType::STATE, 0, 0);
    mark.state = "marked";
    mark.negative = true;
    EffectDef named = mark;
    named.name = "Marqué";
    named.negative = false;
    // Effects that are not STAT_MOD keep POWER as their stat. The shield's value is 12, while min
    // and max stay 0.
    const Case cases[] = {
        {shieldEffect(12, true), EffectType::SHIELD, Stat::POWER, 12, 0, 0, 0, true, "Égide", ""},
        {dot, EffectType::DOT, Stat::POWER, 0, 4, 6, 30, false, "Poison", ""},
        {hot, EffectType::HOT, Stat::POWER, 0, 5, 7, 15, true, "Renouveau", ""},
        {buff, EffectType::STAT_MOD, Stat::RANGE, 3, 0, 0, 0, true, "", ""},
        {debuff, EffectType::STAT_MOD, Stat::MP, -2, 0, 0, 0, false, "", ""},
        {zero, EffectType::STAT_MOD, Stat::LOCK, 0, 0, 0, 0, false, "", ""},
        {mark, EffectType::STATE, Stat::POWER, 0, 0, 0, 0, false, "marked", "marked"},
        {named, EffectType::STATE, Stat::POWER, 0, 0, 0, 0, true, "Marqué", "marked"},
    };
    for (const Case& c : cases) {
        // A fresh fight for each case, so the first uid is 100 every time and nextUid moves to
        // 101.
        Fight fight = trio();
        setStat(fight.at(0), Stat::POWER, 30);
        setStat(fight.at(0), Stat::HEAL_BONUS, 15);
        EffectDef effect = c.effect;
        // The duration is forced to 3 so that turns can be checked the same way for every row.
        effect.duration = 3;
        // Fighter 2 is not the playing fighter, which is why skip is expected to be false.
        fight.engine->applyEffectToTarget(fight.at(0), "sort", effect, fight.at(2), fight.at(2).cell);
        ASSERT_EQ(fight.at(2).effects.size(), 1U);
        const ActiveEffect& made = fight.at(2).effects[0];
        SCOPED_TRACE(sk::battle::activeEffectKindName(c.kind));
        EXPECT_EQ(made.uid, 100);
        EXPECT_EQ(made.caster, 0);
        EXPECT_EQ(made.spell, "sort");
        EXPECT_EQ(made.kind, c.kind);
        EXPECT_EQ(made.stat, c.stat);
        EXPECT_EQ(made.value, c.value);
        EXPECT_EQ(made.min, c.min);
        EXPECT_EQ(made.max, c.max);
        EXPECT_EQ(made.bonus, c.bonus);
        EXPECT_EQ(made.turns, 3);
        EXPECT_FALSE(made.skip) << "not the carrier's turn";
        EXPECT_EQ(made.positive, c.positive);
        EXPECT_EQ(made.name, c.name);
        EXPECT_EQ(made.state, c.state);
        EXPECT_EQ(fight.state().nextUid, 101);
    }
}

// The shield adds to the target's shield total and is credited to the caster's shielded record. An
// effect+ event comes first, then a stats event.
TEST(ActiveEffects, ShieldOnAnAllyRaisesItsTotalAndCountsForTheCaster)
{
    Fight fight = trio();
    fight.engine->applyEffectToTarget(fight.at(0), "egide", shieldEffect(12, true), fight.at(1), fight.at(1).cell);
    EXPECT_EQ(fight.at(1).shield, 12);
    EXPECT_EQ(fight.at(0).record.shielded, 12);
    const json ev = fight.take();
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"effect+", "stats"}));
    EXPECT_EQ(ev[0]["f"], 1);
    EXPECT_EQ(ev[0]["shield"], 12);
    EXPECT_EQ(ev[0]["effect"]["value"], 12);
    EXPECT_EQ(ev[1]["f"], 1);
    EXPECT_EQ(ev[1]["shield"], 12);
}

TEST(ActiveEffects, RefreshReplacesTheSameEffectOfTheSameCasterOnly)
{
    for (const bool refresh : {true, false}) {
        Fight fight = trio();
        const EffectDef shield = shieldEffect(12, refresh);
        fight.engine->applyEffectToTarget(fight.at(0), "egide", shield, fight.at(2), fight.at(2).cell);
        // The first shield is worn down to 5 so the two paths differ. With refresh, effect- drops
        // the shield 5 - 5 = 0 and then effect+ brings it to 12. Without refresh, the shields
        // stack to 5 + 12 = 17.
        fight.at(2).effects[0].value = 5;  // worn down
        fight.at(2).shield = 5;
        fight.take();
        fight.engine->applyEffectToTarget(fight.at(0), "egide", shield, fight.at(2), fight.at(2).cell);
        const json ev = fight.take();
        if (refresh) {
            ASSERT_EQ(kinds(ev), (std::vector<std::string>{"effect-", "effect+", "stats"}));
            EXPECT_EQ(ev[0]["uid"], 100);
            EXPECT_EQ(ev[0]["shield"], 0);
            EXPECT_EQ(ev[1]["shield"], 12);
            ASSERT_EQ(fight.at(2).effects.size(), 1U);
            // The replacement gets the next uid, 101, not the old one.
            EXPECT_EQ(fight.at(2).effects[0].uid, 101);
            EXPECT_EQ(fight.at(2).shield, 12);
        } else {
            EXPECT_EQ(kinds(ev), (std::vector<std::string>{"effect+", "stats"}));
            EXPECT_EQ(fight.at(2).effects.size(), 2U);
            EXPECT_EQ(fight.at(2).shield, 17);
        }
        // Another caster's shield never replaces.
        fight.engine->applyEffectToTarget(fight.at(1), "egide", shield, fight.at(2), fight.at(2).cell);
        // With refresh this is 1 + 1 = 2 effects; without it, 2 + 1 = 3.
        EXPECT_EQ(fight.at(2).effects.size(), refresh ? 2U : 3U);
    }
}

TEST(ActiveEffects, SameEffectComparesSpellCasterKindStatAndState)
{
    ActiveEffect base = stateOf(1, "marked");
    base.value = 4;
    base.turns = 2;
    ActiveEffect other = base;
    other.uid = 9;
    other.value = 7;
    other.turns = 5;
    other.name = "autre";
    // The polarity is flipped to show that it is ignored when comparing effects.
    other.positive = !base.positive;
    EXPECT_TRUE(BattleEngine::isSameEffect(base, other)) << "value, turns, name and polarity do not matter";
    // Applies one change to a copy of base and reports whether the two effects are then seen as
    // different.
    const auto differs = [&](auto change) {
        ActiveEffect changed = base;
        change(changed);
        return !BattleEngine::isSameEffect(base, changed);
    };
    EXPECT_TRUE(differs([](ActiveEffect& e) { e.spell = "x"; }));
    EXPECT_TRUE(differs([](ActiveEffect& e) { e.caster = 5; }));
    EXPECT_TRUE(differs([](ActiveEffect& e) { e.kind = EffectType::DOT; }));
    EXPECT_TRUE(differs([](ActiveEffect& e) { e.stat = Stat::MP; }));
    EXPECT_TRUE(differs([](ActiveEffect& e) { e.state = "burning"; }));
}

TEST(ActiveEffects, ApAndMpChangeAtOnceOnlyForThePlayingFighterAndNeverGoNegative)
{
    Fight fight = trio();
    // With 1 AP, the -2 slow clamps AP at 0 and does not make it negative.
    fight.at(0).ap = 1;
    EffectDef slow = effectOf(EffectType::STAT_MOD, -2, -2);
    slow.stat = Stat::AP;
    slow.duration = 1;
    fight.engine->applyEffectToTarget(fight.at(1), "lent", slow, fight.at(0), fight.at(0).cell);
    EXPECT_EQ(fight.at(0).ap, 0);
    fight.engine->applyEffectToTarget(fight.at(0), "lent", slow, fight.at(2), fight.at(2).cell);
    EXPECT_EQ(fight.at(2).ap, 6) << "not its turn";

    EffectDef haste = effectOf(EffectType::STAT_MOD, 2, 2);
    haste.stat = Stat::MP;
    haste.duration = 2;
    fight.engine->applyEffectToTarget(fight.at(0), "vite", haste, fight.at(0), fight.at(0).cell);
    // The base MP of 3 plus 2 gives 5 at once, because fighter 0 is the one playing.
    EXPECT_EQ(fight.at(0).mp, 5);
    EffectDef maxHp = haste;
    maxHp.stat = Stat::MAX_HP;
    maxHp.min = maxHp.max = 50;
    // A MAX_HP modifier moves the current hp as well as the maximum, so both read 100.
    fight.engine->applyEffectToTarget(fight.at(0), "vigueur", maxHp, fight.at(0), fight.at(0).cell);
    EXPECT_EQ(fight.at(0).hp, 100);
    EXPECT_EQ(fight.at(0).maxHp, 100);

    // A dispel takes the modifier away but gives nothing back.
    EffectDef purge = effectOf(EffectType::DISPEL, 0, 0, TargetFilter::ALL);
    // A POSITIVE dispel removes the haste. MP stays at 5, but the effective MP drops back to the
    // base of 3.
    purge.dispel = sk::battle::DispelPolarity::POSITIVE;
    fight.engine->applyEffectToTarget(fight.at(2), "purge", purge, fight.at(0), fight.at(0).cell);
    EXPECT_EQ(fight.at(0).mp, 5);
    EXPECT_EQ(fight.state().effectiveStat(fight.data, fight.at(0), static_cast<int>(Stat::MP)), 3);
}

TEST(ActiveEffects, SkipIsSetOnlyOnTheCurrentFightersEffectsWithTurnsLeft)
{
    Fight fight = trio();
    // With refresh off, repeated applications stack as separate entries instead of replacing each
    // other.
    EffectDef buff = effectOf(EffectType::STAT_MOD, 1, 1, TargetFilter::ALL);
    buff.stat = Stat::POWER;
    buff.refresh = false;
    for (const int turns : {2, 0}) {
        buff.duration = turns;
        fight.engine->applyEffectToTarget(fight.at(0), "b", buff, fight.at(0), fight.at(0).cell);
        fight.engine->applyEffectToTarget(fight.at(0), "b", buff, fight.at(1), fight.at(1).cell);
    }
    // Only fighter 0, the current fighter, gets skip, and only on the entry that has turns left
    // (duration 2, not 0).
    ASSERT_EQ(fight.at(0).effects.size(), 2U);
    EXPECT_TRUE(fight.at(0).effects[0].skip);
    EXPECT_FALSE(fight.at(0).effects[1].skip);
    EXPECT_FALSE(fight.at(1).effects[0].skip);
}

TEST(ActiveEffects, DurationsCountTheCarriersOwnTurns)
{
    // Fighter 0 plays, then 2, then 1. A one-turn debuff on the enemy lasts
    // through the enemy's next turn; a one-turn buff on oneself through one's
    // next turn.
    Fight fight = trio();
    // The turn order is changed so that fighter 2 plays right after fighter 0.
    fight.state().order = {0, 2, 1};
    EffectDef one = effectOf(EffectType::STATE, 0, 0, TargetFilter::ALL);
    one.state = "x";
    one.duration = 1;
    fight.engine->applyEffectToTarget(fight.at(0), "s", one, fight.at(2), fight.at(2).cell);
    fight.engine->applyEffectToTarget(fight.at(0), "s", one, fight.at(0), fight.at(0).cell);
    ASSERT_TRUE(fight.engine->endTurn(0, 1000).ok);
    EXPECT_TRUE(fight.at(0).hasState("x"));
    EXPECT_TRUE(fight.at(2).hasState("x"));
    ASSERT_TRUE(fight.engine->endTurn(2, 2000).ok);
    // The debuff on the enemy ends at the end of the enemy's own turn.
    EXPECT_FALSE(fight.at(2).hasState("x"));
    ASSERT_TRUE(fight.engine->endTurn(1, 3000).ok);
    // The caster's own buff survives the end of the turn it was cast in, because of skip, and ends
    // one turn later.
    EXPECT_TRUE(fight.at(0).hasState("x"));
    ASSERT_TRUE(fight.engine->endTurn(0, 4000).ok);
    EXPECT_FALSE(fight.at(0).hasState("x"));
}

TEST(ActiveEffects, RemovalWalksInOrderAndNeverTakesTheShieldBelowZero)
{
    Fight fight = trio();
    Fighter& target = fight.at(2);
    target.effects = {shieldOf(1, 6), stateOf(2, "a"), shieldOf(3, 8), stateOf(4, "b")};
    // The stored shield is 10, while the effects add up to 14. The trace is 10 - 6 = 4, then 4 -
    // 8, clamped to 0.
    target.shield = 10;  // out of step with the effects
    // Every effect except uid 2 is removed, in list order, with one effect- event each.
    fight.engine->removeEffects(target, [](const ActiveEffect& e) { return e.uid != 2; });
    const json ev = fight.take();
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"effect-", "effect-", "effect-"}));
    EXPECT_EQ(ev[0]["uid"], 1);
    EXPECT_EQ(ev[0]["shield"], 4);
    EXPECT_EQ(ev[1]["uid"], 3);
    EXPECT_EQ(ev[1]["shield"], 0);
    EXPECT_EQ(ev[2]["uid"], 4);
    ASSERT_EQ(target.effects.size(), 1U);
    EXPECT_EQ(target.effects[0].uid, 2);
}

// Builds a three-turn effect whose min and max are both value, with a fixed bonus and caster.
ActiveEffect ticking(int uid, EffectType kind, int value, int bonus, int caster)
{
    ActiveEffect made;
    made.uid = uid;
    made.caster = caster;
    made.spell = "t";
    made.kind = kind;
    made.min = value;
    made.max = value;
    made.bonus = bonus;
    made.turns = 3;
    return made;
}

TEST(DotHot, TicksInListOrderAndStopAtDeath)
{
    Fight fight = trio();
    Fighter& target = fight.at(2);
    target.hp = 30;
    // The ticks run in list order. The HOT heals 10 x 1.5 = 15. The plain DOT deals 30 x 0.8 = 24
    // with no bonus and kills. The last HOT never ticks.
    target.effects = {ticking(1, EffectType::HOT, 10, 50, 1), ticking(2, EffectType::DOT, 20, 50, 0),
                      ticking(3, EffectType::DOT, 30, 0, 0), ticking(4, EffectType::HOT, 10, 0, 1)};
    setStat(target, Stat::RESISTANCE, 20);
    fight.engine->tickDotHot(target);
    const json ev = fight.take();
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"heal", "damage", "damage", "death"}));
    EXPECT_EQ(ev[0]["amount"], 15);
    EXPECT_EQ(ev[0]["kind"], "hot");
    EXPECT_EQ(ev[0]["src"], 1);
    EXPECT_EQ(ev[1]["amount"], 24);  // 20 x 1.5 x 0.8
    EXPECT_EQ(ev[1]["kind"], "dot");
    EXPECT_EQ(ev[2]["amount"], 24);
    EXPECT_FALSE(target.alive);
    // The kill is credited to fighter 0, the caster of the lethal DOT.
    EXPECT_EQ(fight.at(0).record.kills, 1);
    EXPECT_EQ(target.effects.size(), 4U) << "ticks do not count turns down";
}

TEST(DotHot, DamageOverTimeKeepsThePowerOfItsCreation)
{
    Fight fight = trio();
    setStat(fight.at(0), Stat::POWER, 50);
    fight.engine->applyEffectToTarget(fight.at(0), "poison", effectOf(EffectType::DOT, 10, 10), fight.at(2),
                                      fight.at(2).cell);
    setStat(fight.at(0), Stat::POWER, 0);
    fight.take();
    fight.engine->tickDotHot(fight.at(2));
    // The bonus of 50 was copied when the effect was made, so the tick deals 10 x 1.5 = 15 even
    // though POWER is now 0.
    EXPECT_EQ(fight.at(2).hp, 85);
}

TEST(Terrain, DamageFirstThenHealingWhenStillAlive)
{
    BattleMap map = openMap(10, 10);
    // The trace at hp 50: 30 damage, of which the shield absorbs 5, leaves 25. Then 20 healing
    // gives 45. At hp 25, the 25 damage that gets through kills, so no heal follows.
    map.setSpecialCell(Cell(5, 1), 30, 20);
    for (const int hp : {50, 25}) {
        Fight fight(dataWith({}), {fighter(0, 1, Cell(1, 1)), fighter(2, 2, Cell(5, 1), 100)}, map);
        fight.at(2).hp = hp;
        fight.at(2).effects = {shieldOf(1, 5, 2)};
        fight.at(2).shield = 5;
        fight.engine->applyTerrain(fight.at(2));
        const json ev = fight.take();
        if (hp == 50) {
            EXPECT_EQ(kinds(ev), (std::vector<std::string>{"damage", "effect-", "heal"}));
            EXPECT_EQ(ev[0]["absorbed"], 5);
            // Terrain has no caster, so its source is -1.
            EXPECT_EQ(ev[0]["src"], -1);
            EXPECT_EQ(ev[2]["kind"], "terrain");
            EXPECT_EQ(fight.at(2).hp, 45);
        } else {
            EXPECT_EQ(kinds(ev), (std::vector<std::string>{"damage", "effect-", "death"}));
        }
    }
}

}  // namespace
}  // namespace effecttest
