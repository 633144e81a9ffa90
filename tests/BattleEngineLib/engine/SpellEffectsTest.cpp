/*
 * Drives BattleEngine::applySpellEffect and applyEffectToTarget on small fights built by the
 * shared test support and checks positions, state changes and the emitted events. The movement
 * tests cover where a dash or a teleport lands, swaps with allies and orb pickups. Others cover
 * which fighters each target filter touches, the order in which push and pull move several
 * fighters, damage rolls against walls, dispel polarity, and effect types that do nothing when
 * applied to a single target. The events each application produced are read with take().
 */
#include "EffectTestSupport.h"

#include "BattleEngineLib/rules/RandomDraws.h"

#include <gtest/gtest.h>

#include <functional>

namespace effecttest {
namespace {

using sk::battle::DispelPolarity;
using sk::battle::Orb;

// Caster 0 (team 1) on (1, 5), ally 1 on (1, 8), enemy 2 on (8, 8).
Fight field()
{
    return Fight(dataWith({}), {fighter(0, 1, Cell(1, 5)), fighter(1, 1, Cell(1, 8)), fighter(2, 2, Cell(8, 8))});
}

// Wraps the effect in a one-effect spell named "sort" and applies it as fighter 0. fighterIds and
// blockUids are the fighters and walls in the area.
void apply(Fight& fight, const EffectDef& effect, Cell target, const std::vector<int>& fighterIds = {},
           const std::vector<int>& blockUids = {})
{
    const SpellDef spell = spellOf("sort", {effect});
    fight.engine->applySpellEffect(fight.at(0), spell, effect, target, fighterIds, blockUids);
}

// setup changes the fight before the effect is applied; end is where the caster is expected to
// stand afterwards.
struct MoveCase {
    const char* name;
    std::function<void(Fight&)> setup;
    Cell target;
    Cell end;
};

TEST(Dash, LandsNextToTheTargetOnTheCastersSideOrNotAtAll)
{
    // From (1, 5), the dash lands one step short of the target on the caster's side: (5, 5) gives
    // (4, 5), the diagonal (4, 8) gives (3, 7), and (5, 6) steps back along its larger x offset to
    // (4, 6). An adjacent target leaves the caster in place, and so does anything blocking the
    // landing cell.
    const MoveCase cases[] = {
        {"free", [](Fight&) {}, Cell(5, 5), Cell(4, 5)},
        {"target cell holding an enemy", [](Fight& f) { f.at(2).cell = Cell(5, 5); }, Cell(5, 5), Cell(4, 5)},
        {"diagonal", [](Fight&) {}, Cell(4, 8), Cell(3, 7)},
        {"dominant axis", [](Fight&) {}, Cell(5, 6), Cell(4, 6)},
        {"adjacent target", [](Fight&) {}, Cell(2, 5), Cell(1, 5)},
        {"movement-blocking wall", [](Fight& f) { f.state().blocks = {blockOn(9, Cell(4, 5), 5)}; }, Cell(5, 5),
         Cell(1, 5)},
        {"wall that lets one pass", [](Fight& f) { f.state().blocks = {blockOn(9, Cell(4, 5), 5, 1, false)}; },
         Cell(5, 5), Cell(4, 5)},
        {"map obstacle", [](Fight& f) { f.engine->map.setCell(Cell(4, 5), false, false); }, Cell(5, 5), Cell(1, 5)},
        {"closed by the ring", [](Fight& f) { f.state().closeCell(Cell(4, 5)); }, Cell(5, 5), Cell(1, 5)},
        {"fighter on the landing cell", [](Fight& f) { f.at(2).cell = Cell(4, 5); }, Cell(5, 5), Cell(1, 5)},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fight fight = field();
        c.setup(fight);
        apply(fight, effectOf(EffectType::DASH, 0, 0, TargetFilter::CASTER), c.target);
        EXPECT_EQ(fight.at(0).cell, c.end);
        const json ev = fight.take();
        // Ending on (1, 5) means the caster did not move, and then no event at all is expected.
        if (c.end == Cell(1, 5)) {
            EXPECT_TRUE(ev.empty());
        } else {
            ASSERT_EQ(kinds(ev), std::vector<std::string>{"slide"});
            EXPECT_EQ(ev[0]["kind"], "dash");
        }
    }
}

TEST(Teleport, JumpsToAnOpenFreeCellOrSwapsWithAMovableAlly)
{
    // With swaps allowed, only an open, free cell or a movable ally moves the caster. An enemy,
    // the caster's own cell, an obstacle, a wall or an unmovable ally leave it where it is.
    const MoveCase cases[] = {
        {"free open cell", [](Fight&) {}, Cell(6, 2), Cell(6, 2)},
        {"obstacle", [](Fight& f) { f.engine->map.setCell(Cell(6, 2), false, false); }, Cell(6, 2), Cell(1, 5)},
        {"movement-blocking wall", [](Fight& f) { f.state().blocks = {blockOn(9, Cell(6, 2), 5)}; }, Cell(6, 2),
         Cell(1, 5)},
        {"enemy", [](Fight&) {}, Cell(8, 8), Cell(1, 5)},
        {"own cell", [](Fight&) {}, Cell(1, 5), Cell(1, 5)},
        {"unmovable ally", [](Fight& f) { f.at(1).effects = {stateOf(4, "unmovable")}; }, Cell(1, 8), Cell(1, 5)},
        {"ally", [](Fight&) {}, Cell(1, 8), Cell(1, 8)},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fight fight = field();
        c.setup(fight);
        EffectDef teleport = effectOf(EffectType::TELEPORT, 0, 0, TargetFilter::CASTER);
        teleport.allowSwap = true;
        apply(fight, teleport, c.target);
        EXPECT_EQ(fight.at(0).cell, c.end);
    }

    Fight noSwap = field();
    // Without allowSwap, teleporting onto an ally does nothing and emits nothing.
    apply(noSwap, effectOf(EffectType::TELEPORT, 0, 0, TargetFilter::CASTER), Cell(1, 8));
    EXPECT_EQ(noSwap.at(0).cell, Cell(1, 5)) << "swap not allowed";
    EXPECT_TRUE(noSwap.take().empty());
}

TEST(Teleport, JumpPicksUpTheOrbLyingThere)
{
    Fight fight = field();
    fight.state().orbs = {Orb{60, "soin", Cell(6, 2)}};
    apply(fight, effectOf(EffectType::TELEPORT, 0, 0, TargetFilter::CASTER), Cell(6, 2));
    const json ev = fight.take();
    // The move is reported as a slide of kind teleport, and the orb pickup by fighter 0 follows
    // it.
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"slide", "orb-"}));
    EXPECT_EQ(ev[0]["kind"], "teleport");
    EXPECT_EQ(ev[1]["f"], 0);
}

TEST(Teleport, SwapIsAnnouncedBeforeBothPickUpsCasterFirst)
{
    Fight fight = field();
    fight.state().orbs = {Orb{60, "soin", Cell(1, 5)}, Orb{61, "soin", Cell(1, 8)}};
    EffectDef teleport = effectOf(EffectType::TELEPORT, 0, 0, TargetFilter::CASTER);
    teleport.allowSwap = true;
    apply(fight, teleport, Cell(1, 8));
    EXPECT_EQ(fight.at(0).cell, Cell(1, 8));
    EXPECT_EQ(fight.at(1).cell, Cell(1, 5));
    const json ev = fight.take();
    // The swap event comes first, with both new cells. The caster then picks up orb 61 at (1, 8),
    // and the ally picks up orb 60 at (1, 5).
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"swap", "orb-", "orb-"}));
    EXPECT_EQ(ev[0]["f"], 0);
    EXPECT_EQ(ev[0]["other"], 1);
    EXPECT_EQ(ev[0]["x"], 1);
    EXPECT_EQ(ev[0]["y"], 8);
    EXPECT_EQ(ev[0]["ox"], 1);
    EXPECT_EQ(ev[0]["oy"], 5);
    EXPECT_EQ(ev[1]["uid"], 61);
    EXPECT_EQ(ev[1]["f"], 0);
    EXPECT_EQ(ev[2]["uid"], 60);
    EXPECT_EQ(ev[2]["f"], 1);
}

TEST(TargetFilters, WhoAnEffectTouchesAmongTheAreasFighters)
{
    const struct {
        TargetFilter filter;
        std::vector<int> touched;
    } cases[] = {
        {TargetFilter::ENEMIES, {2}},
        {TargetFilter::ALLIES, {0, 1}},
        {TargetFilter::ALL, {0, 1, 2}},
        {TargetFilter::CASTER, {0}},
    };
    for (const auto& c : cases) {
        Fight fight = field();
        EffectDef mark = effectOf(EffectType::STATE, 0, 0, c.filter);
        mark.state = "x";
        // The caster is outside the list for CASTER: it is touched wherever it stands.
        const std::vector<int> area = c.filter == TargetFilter::CASTER ? std::vector<int>{1, 2} : std::vector<int>{0, 1, 2};
        apply(fight, mark, Cell(8, 8), area);
        std::vector<int> touched;
        for (const Fighter& one : fight.state().fighters) {
            if (one.hasState("x")) {
                touched.push_back(one.id);
            }
        }
        EXPECT_EQ(touched, c.touched) << static_cast<int>(c.filter);
    }
}

TEST(TargetFilters, DeadFightersOfTheListAreSkipped)
{
    Fight fight = field();
    fight.at(2).alive = false;
    // The only listed fighter is dead, so the damage produces no event at all.
    apply(fight, effectOf(EffectType::DAMAGE, 5, 5), Cell(8, 8), {2});
    EXPECT_TRUE(fight.take().empty());
}

// Returns the fighter ids of slide events in the order they were emitted.
std::vector<int> slideOrder(const json& ev)
{
    std::vector<int> ids;
    for (const json& event : ev) {
        if (event["t"] == "slide") {
            ids.push_back(event["f"].get<int>());
        }
    }
    return ids;
}

TEST(PushPullOrder, PushMovesTheFarthestFirstSoTheOthersFollow)
{
    Fight fight(dataWith({}), {fighter(0, 1, Cell(1, 5)), fighter(1, 2, Cell(2, 5)), fighter(2, 2, Cell(3, 5)),
                               fighter(3, 2, Cell(4, 5))});
    // Fighter 3 is farthest from the caster at (1, 5) and moves first, which frees (4, 5) for
    // fighter 2 and then (3, 5) for fighter 1. That is why no collision event appears.
    apply(fight, effectOf(EffectType::PUSH, 1, 1, TargetFilter::ALL), Cell(3, 5), {1, 2, 3});
    const json ev = fight.take();
    EXPECT_EQ(slideOrder(ev), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(kinds(ev), (std::vector<std::string>{"slide", "slide", "slide"})) << "no collision";
    EXPECT_EQ(fight.at(1).cell, Cell(3, 5));
    EXPECT_EQ(fight.at(3).cell, Cell(5, 5));
}

TEST(PushPullOrder, PullMovesTheNearestFirstAndEqualsKeepAreaOrder)
{
    Fight fight(dataWith({}), {fighter(0, 1, Cell(1, 5)), fighter(1, 2, Cell(5, 5)), fighter(2, 2, Cell(3, 5)),
                               fighter(3, 2, Cell(4, 5)), fighter(4, 2, Cell(1, 8)), fighter(5, 2, Cell(1, 2))});
    // Distances from (1, 5): fighter 2 is at 2, fighters 3, 5 and 4 are all at 3, and fighter 1 is
    // at 4. The ties keep their area order, 3, 5, 4. Fighter 1 moves last, into (4, 5), which
    // fighter 3 has left by then.
    apply(fight, effectOf(EffectType::PULL, 1, 1, TargetFilter::ALL), Cell(3, 5), {1, 2, 3, 5, 4});
    EXPECT_EQ(slideOrder(fight.take()), (std::vector<int>{2, 3, 5, 4, 1}));
    EXPECT_EQ(fight.at(1).cell, Cell(4, 5));
}

TEST(PushPullOrder, DistanceIsMeasuredFromTheCastersCellAtTheTimeOfTheEffect)
{
    // The dash runs first, so the push starts from the cell next to the target.
    const SpellDef charge =
        spellOf("charge", {effectOf(EffectType::DASH, 0, 0, TargetFilter::CASTER),
                           effectOf(EffectType::PUSH, 2, 2, TargetFilter::ENEMIES)});
    Fight fight(dataWith({charge}), {fighter(0, 1, Cell(1, 5)), fighter(1, 2, Cell(6, 5))});
    // The dash puts the caster on (5, 5), next to the enemy, and the push of 2 then carries the
    // enemy from (6, 5) to (8, 5).
    ASSERT_TRUE(fight.engine->cast(0, 0, Cell(6, 5), 0).ok);
    EXPECT_EQ(fight.at(0).cell, Cell(5, 5));
    EXPECT_EQ(fight.at(1).cell, Cell(8, 5));
}

TEST(BlockHits, DamagingEffectsRollOncePerStandingBlock)
{
    Fight fight = field();
    fight.state().blocks = {blockOn(9, Cell(4, 5), 100, 0), blockOn(10, Cell(4, 6), 100, 2)};
    // A copy of the engine's generator predicts the two rolls, one per standing wall in the list
    // order 9 then 10.
    std::mt19937 expected = fight.engine->rng;
    const int first = sk::battle::uniformRoll(expected, 5, 8);
    const int second = sk::battle::uniformRoll(expected, 5, 8);
    apply(fight, effectOf(EffectType::DAMAGE, 5, 8), Cell(4, 5), {}, {9, 77, 10});
    const json ev = fight.take();
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"blockhit", "blockhit"}));
    EXPECT_EQ(ev[0]["amount"], first) << "the caster's own wall is hit too";
    EXPECT_EQ(ev[1]["amount"], second);
    EXPECT_EQ(ev[0]["kind"], "spell");
    EXPECT_EQ(ev[0]["src"], 0);
    // Uid 77 matches no wall, so the generators match only if it consumed no roll.
    EXPECT_TRUE(fight.engine->rng == expected) << "no roll for the vanished uid 77";
}

TEST(BlockHits, PowerRaisesTheHitAndNothingElseDoes)
{
    const struct {
        EffectType type;
        int roll;
        int power;
        int expected;  // -1: no hit
    } cases[] = {
        {EffectType::DAMAGE, 3, 50, 5},  // 4.5 rounds away from zero
        {EffectType::DAMAGE, 10, 0, 10},
        {EffectType::DAMAGE, 0, 50, -1},
        {EffectType::DAMAGE, 10, -100, -1},
        {EffectType::DAMAGE, 10, -300, -1},
        {EffectType::LIFESTEAL, 10, 0, 10},
        {EffectType::HEAL, 10, 0, -1},
        {EffectType::DAMAGE, 2147483647, 2147483647, 2147483647},
    };
    for (const auto& c : cases) {
        Fight fight = field();
        fight.at(0).hp = 50;
        setStat(fight.at(0), Stat::POWER, c.power);
        setStat(fight.at(0), Stat::RESISTANCE, 0);
        fight.state().blocks = {blockOn(9, Cell(4, 5), 2147483647, 2)};
        EffectDef hit = effectOf(c.type, c.roll, c.roll);
        hit.percent = 50;
        hit.combo.state = "x";
        hit.combo.percent = 100;
        apply(fight, hit, Cell(4, 5), {}, {9});
        const json ev = fight.take();
        if (c.expected < 0) {
            EXPECT_TRUE(ev.empty()) << c.roll << " " << c.power;
        } else {
            ASSERT_FALSE(ev.empty());
            EXPECT_EQ(ev[0]["t"], "blockhit");
            EXPECT_EQ(ev[0]["amount"], c.expected);
            EXPECT_EQ(firstOf(ev, "heal"), nullptr) << "lifesteal heals nothing from walls";
        }
        // The caster's hp stays at 50 in every case, so no wall hit restores anything to the
        // caster.
        EXPECT_EQ(fight.at(0).hp, 50);
    }
}

TEST(Dispel, PolarityDecidesWhatGoes)
{
    ActiveEffect good = shieldOf(1, 5);
    ActiveEffect bad = stateOf(2, "x");
    const struct {
        DispelPolarity polarity;
        bool removesGood;
        bool removesBad;
    } cases[] = {{DispelPolarity::NEGATIVE, false, true},
                 {DispelPolarity::POSITIVE, true, false},
                 {DispelPolarity::ALL, true, true}};
    for (const auto& c : cases) {
        EffectDef dispel = effectOf(EffectType::DISPEL, 0, 0);
        dispel.dispel = c.polarity;
        EXPECT_EQ(BattleEngine::matchesDispelPolarity(dispel, good), c.removesGood);
        EXPECT_EQ(BattleEngine::matchesDispelPolarity(dispel, bad), c.removesBad);
    }
}

TEST(Dispel, PositiveDispelStripsBothShieldsThenReportsStats)
{
    Fight fight = field();
    Fighter& enemy = fight.at(2);
    ActiveEffect talent = shieldOf(3, 7, 2);
    talent.spell = "__talent";
    // The shield total of 16 is 7 + 9. Both shields go, including the one from "__talent", while
    // the state stays, which leaves exactly one effect.
    enemy.effects = {talent, stateOf(4, "marked", 0), shieldOf(5, 9, 2)};
    enemy.shield = 16;
    EffectDef dispel = effectOf(EffectType::DISPEL, 0, 0);
    dispel.dispel = DispelPolarity::POSITIVE;
    apply(fight, dispel, Cell(8, 8), {2});
    EXPECT_EQ(enemy.shield, 0);
    ASSERT_EQ(enemy.effects.size(), 1U);
    const json ev = fight.take();
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"effect-", "effect-", "stats"}));
    EXPECT_EQ(ev[0]["uid"], 3);
    // Each removal reports the shield that remains: 9 after uid 3 goes, then 0 after uid 5. The
    // stats event comes last.
    EXPECT_EQ(ev[0]["shield"], 9);
    EXPECT_EQ(ev[1]["uid"], 5);
    EXPECT_EQ(ev[1]["shield"], 0);
    EXPECT_EQ(ev[2]["f"], 2);
}

TEST(Dispel, ReportsStatsEvenWhenNothingGoes)
{
    Fight fight = field();
    apply(fight, effectOf(EffectType::DISPEL, 0, 0), Cell(8, 8), {2});
    EXPECT_EQ(kinds(fight.take()), std::vector<std::string>{"stats"});
}

TEST(EffectOnTarget, DeadTargetsAndOncePerCastTypesDoNothing)
{
    // Dash, teleport, glyph and wall do nothing when applied to a single target: no event is
    // emitted, and nextUid stays at 100 because no uid is taken.
    for (const EffectType type : {EffectType::DASH, EffectType::TELEPORT, EffectType::GLYPH, EffectType::WALL}) {
        Fight fight = field();
        EffectDef effect = effectOf(type, 0, 0);
        effect.wall.hp = 10;
        fight.engine->applyEffectToTarget(fight.at(0), "__talent", effect, fight.at(2), fight.at(2).cell);
        EXPECT_TRUE(fight.take().empty());
        EXPECT_EQ(fight.state().nextUid, 100);
    }
    Fight fight = field();
    fight.at(2).alive = false;
    // A dead target gets no state and produces no event.
    fight.engine->applyEffectToTarget(fight.at(0), "sort", effectOf(EffectType::STATE, 0, 0), fight.at(2),
                                      fight.at(2).cell);
    EXPECT_TRUE(fight.take().empty());
    EXPECT_TRUE(fight.at(2).effects.empty());
}

TEST(EffectOnTarget, PushDistanceIsTheMinimumNotARoll)
{
    Fight fight(dataWith({}), {fighter(0, 1, Cell(1, 5)), fighter(1, 2, Cell(2, 5))});
    // Even in MAXIMUM roll mode, a push of 2 to 6 moves only the minimum 2, from (2, 5) to (4, 5).
    fight.engine->rollMode = sk::battle::RollMode::MAXIMUM;
    fight.engine->applyEffectToTarget(fight.at(0), "sort", effectOf(EffectType::PUSH, 2, 6), fight.at(1),
                                      fight.at(1).cell);
    EXPECT_EQ(fight.at(1).cell, Cell(4, 5));
}

}  // namespace
}  // namespace effecttest
