/*
 * Tests for the cast preview. previewCast runs a cast at the minimum and the maximum roll on
 * copies of the state. It returns one entry per fighter touched, then one per block hit, each with
 * damage, absorbed, heal and shield ranges, fall flags and tag lines. The helpers formatRange,
 * appendPerTurnLines, CastPreviewOutcome::addTag and reachableNextTurn are checked on their own,
 * and so is simulateCastOutcome's refusal. The Preview fixture builds a fresh fight for each case.
 * Several tests rerun the cast in a real BattleEngine at the maximum roll to check that the
 * preview's numbers match what really happens.
 */
#include "BattleEngineLib/engine/EffectTestSupport.h"

#include "BattleEngineLib/bots/CastPreview.h"
#include "BattleEngineLib/rules/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace effecttest {
namespace {

using sk::battle::CastPreviewEntry;
using sk::battle::CastPreviewOutcome;
using sk::battle::RollMode;
using sk::battle::appendPerTurnLines;
using sk::battle::formatRange;
using sk::battle::previewCast;
using sk::battle::reachableNextTurn;
using sk::battle::simulateCastOutcome;

using Lines = std::vector<std::string>;

// A fight on a 10 x 10 open map: caster 0 (team 1) on (1, 5) plays first,
// enemy 1 on (3, 5), enemy 2 far off on (8, 8), ally 3 on (1, 7). Every
// fighter has 100 hp, 6 AP and 3 MP; slot 0 is the first spell given.
struct Preview {
    GameData data;
    BattleMap map = openMap(10, 10);
    BattleState state;

    explicit Preview(std::vector<SpellDef> spells)
        : data(dataWith(std::move(spells))),
          state(fightState({fighter(0, 1, Cell(1, 5)), fighter(1, 2, Cell(3, 5)), fighter(2, 2, Cell(8, 8)),
                            fighter(3, 1, Cell(1, 7))},
                           {0, 1, 2, 3}))
    {
        // New uids start at 100, above the uids the tests give carried effects and blocks (7, 40,
        // 45, 50, 60, 70).
        state.nextUid = 100;
    }

    // Dereferences the lookup result, so only ids present in the fight may be passed.
    Fighter& at(int id) { return *state.findFighter(id); }
    // Always casts as fighter 0, the one whose turn it is. Other casters go through previewCast
    // directly.
    std::vector<CastPreviewEntry> run(Cell target, int slot = 0) const
    {
        return previewCast(state, map, data, 0, slot, target);
    }
};

// Returns null when the fighter got no entry, which the push tests use to check that a fighter was
// left alone.
const CastPreviewEntry* rowOf(const std::vector<CastPreviewEntry>& rows, int fighterId)
{
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [fighterId](const CastPreviewEntry& row) { return row.fighterId == fighterId; });
    return found == rows.end() ? nullptr : &*found;
}

EffectDef named(EffectDef effect, const std::string& name)
{
    effect.name = name;
    return effect;
}

// The duration of 2 is fixed so that the stat change lasts past the cast and shows up as a tag.
EffectDef statMod(Stat stat, int min, int max, TargetFilter targets, const std::string& name = "")
{
    EffectDef effect = effectOf(EffectType::STAT_MOD, min, max, targets);
    effect.stat = stat;
    effect.duration = 2;
    effect.name = name;
    return effect;
}

// The state is marked negative and lasts 2 turns. refresh decides whether a second copy from the
// same spell replaces the first or is kept beside it.
EffectDef stateEffect(const std::string& state, bool refresh = true)
{
    EffectDef effect = effectOf(EffectType::STATE, 0, 0);
    effect.state = state;
    effect.negative = true;
    effect.duration = 2;
    effect.refresh = refresh;
    return effect;
}

// The text of the whole state, the fields a snapshot leaves out included.
std::string imageOf(const Preview& preview)
{
    json extra = preview.state.toJson(preview.map, 0, 0, 0);
    extra["nextUid"] = preview.state.nextUid;
    // The snapshot text leaves out mp and each effect's uid, value and skip. These are added so
    // that any change to them is caught.
    for (const Fighter& one : preview.state.fighters) {
        extra["mp"].push_back(one.mp);
        for (const ActiveEffect& effect : one.effects) {
            extra["effects"].push_back({effect.uid, effect.value, effect.skip});
        }
    }
    return extra.dump();
}

// --- Damage, shields and combos ----------------------------------------------------

TEST(CastPreviewDamage, RangeOverTheTwoRollsWithShieldsAndCombos)
{
    // The combo adds 50 % when the target carries "marked": 10 becomes 15 and 14 becomes 21.
    EffectDef comboHit = effectOf(EffectType::DAMAGE, 10, 14);
    comboHit.combo.state = "marked";
    comboHit.combo.percent = 50;
    comboHit.combo.name = "Exécution";

    struct Case {
        const char* name;
        EffectDef hit;
        std::function<void(Fighter&)> target;
        int damageMin, damageMax, absorbedMin, absorbedMax, hpLostMax;
        Lines lines;
    };
    // The shield of 5 absorbs 5 in both runs, so the maximum loss is 14 − 5 = 9 hp. A shield of 30
    // absorbs the whole hit, 10 or 14, and no hp are lost.
    const Case cases[] = {
        {"plain hit", effectOf(EffectType::DAMAGE, 10, 14), [](Fighter&) {}, 10, 14, 0, 0, 14, {}},
        {"equal extremes", effectOf(EffectType::DAMAGE, 12, 12), [](Fighter&) {}, 12, 12, 0, 0, 12, {}},
        {"shield takes part of it",
         effectOf(EffectType::DAMAGE, 10, 14),
         [](Fighter& f) {
             f.effects = {shieldOf(7, 5)};
             f.shield = 5;
         },
         10, 14, 5, 5, 9, {}},
        {"shield larger than the hit",
         effectOf(EffectType::DAMAGE, 10, 14),
         [](Fighter& f) {
             f.effects = {shieldOf(7, 30)};
             f.shield = 30;
         },
         10, 14, 10, 14, 0, {}},
        {"combo on a marked target", comboHit, [](Fighter& f) { f.effects = {stateOf(7, "marked")}; }, 15, 21, 0,
         0, 21, {"Combo Exécution +50 %"}},
        {"combo without the state", comboHit, [](Fighter&) {}, 10, 14, 0, 0, 14, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preview preview({spellOf("coup", {c.hit})});
        c.target(preview.at(1));
        const auto rows = preview.run(Cell(3, 5));
        ASSERT_EQ(rows.size(), 1U);
        const CastPreviewEntry& row = rows[0];
        EXPECT_EQ(row.fighterId, 1);
        EXPECT_EQ(row.blockUid, -1);
        EXPECT_EQ(row.damageMin, c.damageMin);
        EXPECT_EQ(row.damageMax, c.damageMax);
        EXPECT_EQ(row.absorbedMin, c.absorbedMin);
        EXPECT_EQ(row.absorbedMax, c.absorbedMax);
        EXPECT_EQ(row.healMin, 0);
        EXPECT_EQ(row.shieldMax, 0);
        EXPECT_FALSE(row.mayFall);
        EXPECT_EQ(row.lines, c.lines);
        // The numbers agree with what the maximum roll really takes off.
        BattleEngine engine(&preview.data, preview.map, preview.state, 1);
        engine.rollMode = RollMode::MAXIMUM;
        ASSERT_TRUE(engine.cast(0, 0, Cell(3, 5), 0).ok);
        EXPECT_EQ(100 - engine.state.findFighter(1)->hp, c.hpLostMax);
    }
}

TEST(CastPreviewDamage, FallsAtTheMaximumRollOnlyOrAtBoth)
{
    struct Case {
        int hp;
        bool mayFall;
        bool surelyFalls;
    };
    // The hit rolls 10 to 14. At 20 hp the target survives both runs. At 14 or 12 it falls only at
    // the maximum. At 10 or 3 it falls in both runs, so the fall is sure.
    const Case cases[] = {{20, false, false}, {14, true, false}, {12, true, false}, {10, true, true}, {3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("hp " + std::to_string(c.hp));
        Preview preview({spellOf("coup", {effectOf(EffectType::DAMAGE, 10, 14)})});
        preview.at(1).hp = c.hp;
        const auto rows = preview.run(Cell(3, 5));
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_EQ(rows[0].mayFall, c.mayFall);
        EXPECT_EQ(rows[0].surelyFalls, c.surelyFalls);
    }
}

TEST(CastPreviewDamage, HealingAndShieldRangesOnAllies)
{
    EffectDef heal = effectOf(EffectType::HEAL, 8, 12, TargetFilter::ALLIES);
    EffectDef shield = effectOf(EffectType::SHIELD, 5, 9, TargetFilter::ALLIES);
    shield.duration = 2;
    Preview preview({spellOf("soin", {heal, shield})});
    // Starting at 50 of 100 hp, the 12 healed at the maximum fits under the cap, so the range
    // shows in full.
    preview.at(3).hp = 50;
    const auto rows = preview.run(Cell(1, 7));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].fighterId, 3);
    EXPECT_EQ(rows[0].healMin, 8);
    EXPECT_EQ(rows[0].healMax, 12);
    EXPECT_EQ(rows[0].shieldMin, 5);
    EXPECT_EQ(rows[0].shieldMax, 9);
    EXPECT_EQ(rows[0].damageMax, 0);
}

// --- Tag lines ------------------------------------------------------------------------

TEST(CastPreviewLines, PushesPullsAndCollisions)
{
    struct Case {
        const char* name;
        EffectDef effect;
        std::function<void(Preview&)> setup;
        Lines targetLines;
        Lines behindLines;  // fighter 2
    };
    // The caster at (1, 5) pushes along +x. A push of 3 with a fighter on (5, 5) moves the target
    // one cell and then collides, so both fighters are tagged and the one hit takes damage. With
    // the fighter already on (4, 5) the target cannot move, so only the collision shows. From (8,
    // 5) on a 10-wide map the target reaches the edge after one cell.
    const Case cases[] = {
        {"free push", effectOf(EffectType::PUSH, 2, 2), [](Preview&) {}, {"Repoussé"}, {}},
        {"push into a fighter", effectOf(EffectType::PUSH, 3, 3),
         [](Preview& p) { p.at(2).cell = Cell(5, 5); }, {"Repoussé", "Collision"}, {"Collision"}},
        {"push right against a fighter", effectOf(EffectType::PUSH, 3, 3),
         [](Preview& p) { p.at(2).cell = Cell(4, 5); }, {"Collision"}, {"Collision"}},
        {"push into the edge", effectOf(EffectType::PUSH, 3, 3), [](Preview& p) { p.at(1).cell = Cell(8, 5); },
         {"Repoussé", "Collision"}, {}},
        {"pull", effectOf(EffectType::PULL, 1, 1), [](Preview& p) { p.at(1).cell = Cell(5, 5); }, {"Attiré"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preview preview({spellOf("poussee", {c.effect})});
        c.setup(preview);
        const Cell target = preview.at(1).cell;
        const auto rows = preview.run(target);
        const CastPreviewEntry* pushed = rowOf(rows, 1);
        ASSERT_NE(pushed, nullptr);
        EXPECT_EQ(pushed->lines, c.targetLines);
        const CastPreviewEntry* behind = rowOf(rows, 2);
        // A fighter the push never reached must get no entry at all.
        if (c.behindLines.empty()) {
            EXPECT_EQ(behind, nullptr);
        } else {
            ASSERT_NE(behind, nullptr);
            EXPECT_EQ(behind->lines, c.behindLines);
            EXPECT_GT(behind->damageMin, 0);
        }
    }
}

TEST(CastPreviewLines, DashAndSwapTagTheFightersThatMove)
{
    // The dash only moves the caster, so the caster gets the only entry.
    Preview dash({spellOf("bond", {effectOf(EffectType::DASH, 0, 0, TargetFilter::CASTER)})});
    auto rows = dash.run(Cell(5, 5));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].fighterId, 0);
    EXPECT_EQ(rows[0].lines, (Lines{"Bondit"}));

    // Swapping onto ally 3's cell moves both fighters. The caster's entry comes first, then the
    // ally's, each with the swap tag.
    EffectDef swap = effectOf(EffectType::TELEPORT, 0, 0, TargetFilter::CASTER);
    swap.allowSwap = true;
    Preview swapping({spellOf("echange", {swap})});
    rows = swapping.run(Cell(1, 7));
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].fighterId, 0);
    EXPECT_EQ(rows[0].lines, (Lines{"Échange de place"}));
    EXPECT_EQ(rows[1].fighterId, 3);
    EXPECT_EQ(rows[1].lines, (Lines{"Échange de place"}));

    Preview jump({spellOf("saut", {effectOf(EffectType::TELEPORT, 0, 0, TargetFilter::CASTER)})});
    // A teleport onto the free cell (6, 2) tags only the caster.
    rows = jump.run(Cell(6, 2));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].lines, (Lines{"Téléporté"}));
}

TEST(CastPreviewLines, StatChangesAndStates)
{
    struct Case {
        const char* name;
        std::vector<EffectDef> effects;
        Lines lines;
    };
    // A named change shows as "name (value)". An unnamed one shows only the signed value and
    // label, and zero has no sign. Points and percentages follow each stat's label.
    const Case cases[] = {
        {"named percent buff", {statMod(Stat::POWER, 20, 20, TargetFilter::ENEMIES, "Rage")},
         {"Rage (+20 % puissance)"}},
        {"unnamed point loss", {statMod(Stat::MP, -1, -1, TargetFilter::ENEMIES)}, {"-1 PM"}},
        {"zero change has no sign", {statMod(Stat::AP, 0, 0, TargetFilter::ENEMIES)}, {"0 PA"}},
        {"every label",
         {statMod(Stat::MAX_HP, 5, 5, TargetFilter::ENEMIES), statMod(Stat::INITIATIVE, 2, 2, TargetFilter::ENEMIES),
          statMod(Stat::RESISTANCE, -10, -10, TargetFilter::ENEMIES),
          statMod(Stat::RANGE, 1, 1, TargetFilter::ENEMIES), statMod(Stat::HEAL_BONUS, 15, 15, TargetFilter::ENEMIES),
          statMod(Stat::LOCK, 3, 3, TargetFilter::ENEMIES), statMod(Stat::DODGE, -3, -3, TargetFilter::ENEMIES),
          statMod(Stat::EROSION, 10, 10, TargetFilter::ENEMIES)},
         {"+5 PV max", "+2 initiative", "-10 % résistance", "+1 portée", "+15 % soins", "+3 tacle", "-3 fuite",
          "+10 % érosion"}},
        // The minimum run's line comes first, then what only the maximum run adds.
        {"rolled stat change", {statMod(Stat::MP, -2, -1, TargetFilter::ENEMIES)}, {"-2 PM", "-1 PM"}},
        {"state", {named(stateEffect("marked"), "Marqué")}, {"Marqué"}},
        {"unnamed state shows the state", {stateEffect("marked")}, {"marked"}},
        {"same state twice shows once", {stateEffect("marked", false), stateEffect("marked", false)}, {"marked"}},
        {"same line from both runs shows once",
         {statMod(Stat::POWER, -10, -10, TargetFilter::ENEMIES, "Faiblesse")}, {"Faiblesse (-10 % puissance)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preview preview({spellOf("sort", c.effects)});
        const auto rows = preview.run(Cell(3, 5));
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_EQ(rows[0].fighterId, 1);
        EXPECT_EQ(rows[0].lines, c.lines);
    }
}

TEST(CastPreviewLines, DamageAndHealingPerTurnFollowTheTags)
{
    // Effects of one kind from one spell replace each other unless they keep
    // their own copy (refresh off).
    EffectDef poison = named(effectOf(EffectType::DOT, 4, 7), "Poison");
    poison.duration = 3;
    EffectDef burn = named(effectOf(EffectType::DOT, 3, 3), "Brûlure");
    burn.duration = 2;
    burn.refresh = false;
    EffectDef mark = named(stateEffect("marked"), "Marqué");
    EffectDef regen = named(effectOf(EffectType::HOT, 5, 5, TargetFilter::ALL), "Régénération");
    regen.duration = 2;
    EffectDef growth = named(effectOf(EffectType::HOT, 2, 6, TargetFilter::ALL), "Éveil");
    growth.duration = 2;
    growth.refresh = false;

    // Burn and growth have refresh off, so they keep their own copies beside poison and
    // regeneration.
    Preview preview({spellOf("fleau", {poison, mark, burn, regen, growth})});
    auto rows = preview.run(Cell(3, 5));
    ASSERT_EQ(rows.size(), 1U);
    // Tags first; then damage per turn, then healing per turn, each by name in
    // ascending byte order ("É" sorts after every ASCII letter).
    EXPECT_EQ(rows[0].lines, (Lines{"Marqué", "Brûlure 3/tour", "Poison 4 à 7/tour", "Régénération +5/tour",
                                    "Éveil +2 à 6/tour"}));

    // Per-turn damage is what the target's resistance lets through.
    setStat(preview.at(1), Stat::RESISTANCE, 50);
    rows = preview.run(Cell(3, 5));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].lines[1], "Brûlure 2/tour");
    EXPECT_EQ(rows[0].lines[2], "Poison 2 à 4/tour");
}

// --- Blocks, refusals, the given state ---------------------------------------------

TEST(CastPreviewBlocks, BlockRowsComeAfterFighterRows)
{
    AreaDef cross;
    cross.shape = sk::battle::Shape::CROSS;
    cross.size = 1;
    // The cross of size 1 around (4, 5) covers (3, 5), (5, 5), (4, 4) and (4, 6) as well as the
    // centre itself.
    Preview preview({spellOf("eclat", {effectOf(EffectType::DAMAGE, 10, 14, TargetFilter::ALL)}, 0, 10, cross)});
    // Around (4, 5): enemy 1 on (3, 5), blocks on (5, 5) and (4, 4), enemy 2 on (4, 6).
    preview.at(2).cell = Cell(4, 6);
    // The blocks are listed as uid 60 then 50, but their entries come out as 50 then 60. Block 70
    // at (9, 9) is outside the cross and gets no entry.
    preview.state.blocks = {blockOn(60, Cell(5, 5), 12), blockOn(50, Cell(4, 4), 30), blockOn(70, Cell(9, 9), 5)};
    const auto rows = preview.run(Cell(4, 5));
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0].fighterId, 1);
    EXPECT_EQ(rows[1].fighterId, 2);
    EXPECT_EQ(rows[2].fighterId, -1);
    EXPECT_EQ(rows[2].blockUid, 50);
    // Block 50 has 30 hp and the hit is at most 14, so it cannot fall. Block 60 has 12 hp: it
    // falls to 14 but not to 10, so it may fall without surely falling.
    EXPECT_FALSE(rows[2].mayFall);
    EXPECT_EQ(rows[3].blockUid, 60);
    EXPECT_TRUE(rows[3].mayFall);
    EXPECT_FALSE(rows[3].surelyFalls);
    for (const CastPreviewEntry& block : {rows[2], rows[3]}) {
        EXPECT_GT(block.damageMax, 0);
        EXPECT_LE(block.damageMin, block.damageMax);
        EXPECT_EQ(block.absorbedMax, 0);
        EXPECT_EQ(block.healMax, 0);
        EXPECT_EQ(block.shieldMax, 0);
        EXPECT_TRUE(block.lines.empty());
    }
}

TEST(CastPreviewBlocks, ABlockTheCastRaisesHasNoRow)
{
    // The wall block is created by this cast and did not exist in the state before, so it must not
    // appear as a block that was hit.
    EffectDef wall = effectOf(EffectType::WALL, 0, 0);
    wall.wall.hp = 20;
    wall.duration = 2;
    Preview preview({spellOf("mur", {wall})});
    for (const CastPreviewEntry& row : preview.run(Cell(5, 2))) {
        EXPECT_EQ(row.blockUid, -1);
    }
}

TEST(CastPreviewRefusals, RefusedCastsGiveNoRows)
{
    struct Case {
        const char* name;
        int fighterId;
        int slot;
        Cell target;
        std::function<void(Preview&)> setup;
    };
    // Each case breaks one condition for casting: the turn, the fighter, the slot, the range, the
    // AP, or the fight's phase.
    const Case cases[] = {
        {"not its turn", 1, 0, Cell(1, 5), [](Preview&) {}},
        {"unknown fighter", 42, 0, Cell(3, 5), [](Preview&) {}},
        {"empty slot", 0, 3, Cell(3, 5), [](Preview&) {}},
        {"out of range", 0, 0, Cell(9, 9), [](Preview&) {}},
        {"not enough AP", 0, 0, Cell(3, 5), [](Preview& p) { p.at(0).ap = 1; }},
        {"fight over", 0, 0, Cell(3, 5), [](Preview& p) { p.state.phase = sk::battle::Phase::ENDED; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preview preview({spellOf("coup", {effectOf(EffectType::DAMAGE, 10, 14)}, 0, 5)});
        c.setup(preview);
        // A refusal gives no entries from previewCast and not ok from simulateCastOutcome.
        EXPECT_TRUE(previewCast(preview.state, preview.map, preview.data, c.fighterId, c.slot, c.target).empty());
        EXPECT_FALSE(simulateCastOutcome(preview.state, preview.map, preview.data, c.fighterId, c.slot, c.target,
                                         RollMode::MINIMUM)
                         .ok);
    }
}

TEST(CastPreviewState, TheGivenStateIsLeftUnchanged)
{
    EffectDef shield = effectOf(EffectType::SHIELD, 5, 9, TargetFilter::CASTER);
    shield.duration = 2;
    // The spell pushes, shields, damages a shielded target and marks it, and the caster has no MP.
    // None of this may reach the fixture's state.
    Preview preview({spellOf("tout", {effectOf(EffectType::DAMAGE, 10, 14), effectOf(EffectType::PUSH, 2, 2),
                                      named(stateEffect("marked"), "Marqué"), shield})});
    preview.at(1).effects = {shieldOf(7, 5)};
    preview.at(1).shield = 5;
    preview.at(0).mp = 0;
    preview.state.blocks = {blockOn(60, Cell(9, 9), 12)};
    const std::string before = imageOf(preview);
    EXPECT_FALSE(preview.run(Cell(3, 5)).empty());
    EXPECT_EQ(imageOf(preview), before);
}

TEST(CastPreviewState, EffectsAlreadyCarriedAreNotCreditedEvenWithAStaleCounter)
{
    // A mirror read from a snapshot does not know the uid counter.
    Preview preview({spellOf("marque", {named(stateEffect("burnt"), "Brûlé")})});
    // The counter of 1 lies below the carried uid 40 and the block's uid 45 and group 90. The
    // preview must still tell carried effects from new ones: only "Brûlé" is credited, not the
    // "marked" the target already had.
    preview.state.nextUid = 1;
    preview.at(1).effects = {stateOf(40, "marked")};
    preview.state.blocks = {blockOn(45, Cell(9, 9), 12)};
    preview.state.blocks[0].group = 90;
    const auto rows = preview.run(Cell(3, 5));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].lines, (Lines{"Brûlé"}));
}

// --- The cast's own events only ------------------------------------------------------

// The caster spends its last AP with no MP left: the run keeps it at 1 MP, so
// its turn does not end and the next fighter's poison does not tick.
TEST(CastPreviewTurnEnd, LastActionPointDoesNotEndTheTurn)
{
    Preview preview({spellOf("coup", {effectOf(EffectType::DAMAGE, 10, 10)})});
    preview.at(0).ap = 2;
    preview.at(0).mp = 0;
    ActiveEffect poison = stateOf(7, "");
    poison.kind = EffectType::DOT;
    poison.min = 9;
    poison.max = 9;
    poison.name = "Poison";
    preview.at(1).effects = {poison};
    const auto rows = preview.run(Cell(3, 5));
    ASSERT_EQ(rows.size(), 1U);
    // The poison of 9 on the next fighter never ticks, so the target's damage stays the cast's 10.
    EXPECT_EQ(rows[0].damageMin, 10);
    EXPECT_EQ(rows[0].damageMax, 10);
}

// A caster that falls to its own spell ends its turn inside the cast; what
// comes after (the next fighter's poison and the state its glyph gives, or a
// new round's ring pushing a fighter) is not the cast's doing.
TEST(CastPreviewTurnEnd, WhatFollowsTheCastersTurnIsNotCredited)
{
    struct Case {
        const char* name;
        std::function<void(Preview&)> setup;
        std::function<void(const BattleEngine&)> checkScenario;
    };
    const Case cases[] = {
        {"next turn start",
         [](Preview& p) {
             ActiveEffect poison = stateOf(7, "");
             poison.kind = EffectType::DOT;
             poison.min = 9;
             poison.max = 9;
             poison.name = "Poison";
             poison.turns = 3;
             p.at(1).effects = {poison};
             Glyph glyph;
             glyph.uid = 8;
             glyph.caster = 3;
             glyph.cells = {Cell(3, 5)};
             glyph.turns = 3;
             glyph.effects = {named(stateEffect("snared"), "Entravé")};
             p.state.glyphs = {glyph};
         },
         [](const BattleEngine& e) {
             // The 91 hp comes from the 9 the poison ticked when fighter 1's turn started, and the
             // glyph on its cell gave the snare.
             EXPECT_EQ(e.state.findFighter(1)->hp, 91);
             EXPECT_TRUE(e.state.findFighter(1)->hasState("snared"));
         }},
        {"new round with the ring",
         [](Preview& p) {
             // The caster plays last in the order, so its fall ends the round. The shrinking ring
             // from round 2 then moves the fighter standing in the corner (0, 0).
             p.state.order = {1, 2, 3, 0};
             p.state.turnIndex = 3;
             p.state.shrinkStartRound = 2;
             p.at(1).cell = Cell(0, 0);
         },
         [](const BattleEngine& e) { EXPECT_NE(e.state.findFighter(1)->cell, Cell(0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preview preview({spellOf("sacrifice", {effectOf(EffectType::DAMAGE, 10, 10, TargetFilter::ALL)}, 0, 3)});
        preview.at(0).hp = 5;
        c.setup(preview);

        // The scenario really runs past the caster's turn.
        BattleEngine engine(&preview.data, preview.map, preview.state, 1);
        engine.rollMode = RollMode::MAXIMUM;
        // The real caster is given 1 MP, matching the preview's run, so that its turn ends only
        // because it falls.
        engine.state.fighters[0].mp = 1;
        ASSERT_TRUE(engine.cast(0, 0, Cell(1, 5), 0).ok);
        // A "turn" event proves that the real cast ran on into the next fighter's turn.
        ASSERT_FALSE(firstOf(events(engine), "turn").is_null());
        c.checkScenario(engine);

        // Whatever happened after the caster's turn is left out: the caster's entry is the only
        // one, and it shows its own blast of 10 and a sure fall.
        const auto rows = preview.run(Cell(1, 5));
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_EQ(rows[0].fighterId, 0);
        EXPECT_EQ(rows[0].damageMin, 10);
        EXPECT_TRUE(rows[0].surelyFalls);
    }
}

// --- Texts and reach ---------------------------------------------------------------------

TEST(CastPreviewText, FormatRange)
{
    struct Case {
        int a, b;
        const char* text;
    };
    // The bounds may come in either order. Equal bounds print as a single number.
    const Case cases[] = {{4, 7, "4 à 7"}, {7, 4, "4 à 7"}, {5, 5, "5"}, {0, 0, "0"}, {-3, 2, "-3 à 2"}};
    for (const Case& c : cases) {
        EXPECT_EQ(formatRange(c.a, c.b), c.text) << c.a << " " << c.b;
    }
}

TEST(CastPreviewText, PerTurnLinesFollowTheMaximumRun)
{
    // Lines come from the names in the maximum run, in byte order, each with the minimum run's
    // value when it has one. "Brûlure" has no minimum and shows 3 alone. "Seul" is only in the
    // minimum run and gives no line. Fighter 2 has no maximum-run entry, so it gets nothing.
    const std::map<int, std::map<std::string, int>> minimum = {{1, {{"Poison", 4}, {"Seul", 3}}}, {2, {{"A", 1}}}};
    const std::map<int, std::map<std::string, int>> maximum = {{1, {{"Poison", 7}, {"Brûlure", 3}}}};
    Lines lines = {"Marqué"};
    appendPerTurnLines(lines, minimum, maximum, 1, "");
    EXPECT_EQ(lines, (Lines{"Marqué", "Brûlure 3/tour", "Poison 4 à 7/tour"}));
    lines.clear();
    appendPerTurnLines(lines, minimum, maximum, 2, "+");
    EXPECT_TRUE(lines.empty()) << "names only the minimum run has give no line";
    // The prefix goes before each value, as in "+3/tour" and "+4 à 7/tour".
    appendPerTurnLines(lines, minimum, maximum, 1, "+");
    EXPECT_EQ(lines, (Lines{"Brûlure +3/tour", "Poison +4 à 7/tour"}));
}

TEST(CastPreviewOutcomeTags, AddTagKeepsTheFirstOfEqualTexts)
{
    // Tags are kept per fighter id. A repeated text is dropped, so the first one keeps its place.
    CastPreviewOutcome outcome;
    outcome.addTag(1, "Repoussé");
    outcome.addTag(1, "Collision");
    outcome.addTag(1, "Repoussé");
    outcome.addTag(2, "Repoussé");
    EXPECT_EQ(outcome.tags[1], (Lines{"Repoussé", "Collision"}));
    EXPECT_EQ(outcome.tags[2], (Lines{"Repoussé"}));
}

TEST(CastPreviewReach, NextTurnUsesTheFullEffectiveMovementPoints)
{
    struct Case {
        const char* name;
        int mpNow;
        int mpEffect;
        int expectedMp;
    };
    // Whatever MP the walker has now, the next turn starts from its 3 base MP plus any MP effect,
    // and never goes below zero (3 − 9 gives 0).
    const Case cases[] = {
        {"spent points come back", 0, 0, 3},
        {"a loss counts", 3, -1, 2},
        {"a bonus counts", 0, 2, 5},
        {"never below zero", 3, -9, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preview preview({});
        Fighter& walker = preview.at(0);
        walker.mp = c.mpNow;
        if (c.mpEffect != 0) {
            ActiveEffect slow = stateOf(7, "");
            slow.kind = EffectType::STAT_MOD;
            slow.stat = Stat::MP;
            slow.value = c.mpEffect;
            walker.effects = {slow};
        }
        // The expected set comes from reachableCells on a copy whose MP is set by hand. The check
        // on imageOf then confirms the fixture's state is left unchanged.
        Fighter expected = walker;
        expected.mp = c.expectedMp;
        const std::string before = imageOf(preview);
        EXPECT_EQ(reachableNextTurn(preview.state, preview.map, preview.data, walker),
                  sk::battle::reachableCells(preview.state, preview.map, expected));
        EXPECT_EQ(imageOf(preview), before);
    }
}

}  // namespace
}  // namespace effecttest
