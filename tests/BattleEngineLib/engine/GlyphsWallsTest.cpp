/*
 * Exercises the engine's walls and glyphs by calling its methods directly on a small three-fighter
 * fight and reading back the state and the event batch. Walls are laid by placeWalls as one group
 * uid plus one block per free cell of the spell's area, and are worn down by damageBlock or taken
 * away by removeBlocks, with "block+", "blockhit" and "block-" events. Glyphs are laid through
 * applySpellEffect and fire through triggerGlyphs for a fighter standing on them, one "glyph"
 * event before each sub-effect that applies. fight.take() returns the events since the previous
 * take, so tests call it to drop events they do not check.
 */
#include "EffectTestSupport.h"

#include "BattleEngineLib/engine/RecordJson.h"
#include "BattleEngineLib/rules/Geometry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace effecttest {
namespace {

using sk::battle::Shape;

// A WALL effect lasting 2 turns with the given hit points, move set and sight cleared; the first
// test shows every block copies these values. An empty name makes the blocks use the spell's name
// instead.
EffectDef wallEffect(int hp, const std::string& name = "")
{
    EffectDef wall = effectOf(EffectType::WALL, 0, 0);
    wall.duration = 2;
    wall.name = name;
    wall.wall.hp = hp;
    wall.wall.move = true;
    wall.wall.sight = false;
    return wall;
}

// Caster 0 (team 1) on (1, 5), enemy 1 on (7, 5), ally 2 on (8, 8).
Fight field()
{
    return Fight(dataWith({}), {fighter(0, 1, Cell(1, 5)), fighter(1, 2, Cell(7, 5)), fighter(2, 1, Cell(8, 8))});
}

TEST(Walls, BlocksOfOneWallTakeConsecutiveUidsAfterTheirGroup)
{
    Fight fight = field();
    // The group takes uid 40 and the three blocks 41 to 43, which leaves the counter at 44.
    fight.state().nextUid = 40;
    // A perpendicular area of size 1 cast from (1, 5) onto (4, 5) covers the target and the cells
    // above and below it across the line of cast.
    const SpellDef rampart = spellOf("rempart", {wallEffect(30)}, 1, 5, AreaDef{Shape::PERPENDICULAR, 1});
    fight.engine->placeWalls(fight.at(0), rampart, rampart.effects[0], Cell(4, 5));

    EXPECT_EQ(fight.state().nextUid, 44);
    ASSERT_EQ(fight.state().blocks.size(), 3U);
    // Blocks are stored with the target cell first, then (4, 6), then (4, 4).
    const Cell cells[] = {Cell(4, 5), Cell(4, 6), Cell(4, 4)};
    for (int i = 0; i < 3; ++i) {
        const Block& block = fight.state().blocks[static_cast<std::size_t>(i)];
        EXPECT_EQ(block.uid, 41 + i);
        EXPECT_EQ(block.group, 40);
        EXPECT_EQ(block.caster, 0);
        EXPECT_EQ(block.team, 1);
        EXPECT_EQ(block.spell, "rempart");
        EXPECT_EQ(block.name, "Sort rempart") << "the spell's name when the effect has none";
        EXPECT_EQ(block.cell, cells[i]);
        EXPECT_EQ(block.hp, 30);
        EXPECT_EQ(block.maxHp, 30);
        EXPECT_EQ(block.turns, 2);
        EXPECT_TRUE(block.move);
        EXPECT_FALSE(block.sight);
    }
    const json ev = fight.take();
    // The whole wall yields a single "block+" event that carries the caster and every block as
    // blockToJson writes it.
    ASSERT_EQ(kinds(ev), std::vector<std::string>{"block+"});
    EXPECT_EQ(ev[0]["f"], 0);
    ASSERT_EQ(ev[0]["blocks"].size(), 3U);
    EXPECT_EQ(ev[0]["blocks"][2], sk::battle::blockToJson(fight.state().blocks[2]));
}

TEST(Walls, OnlyFreeWalkableCellsGetABlockAndAnEmptyWallStillTakesItsGroup)
{
    Fight fight = field();
    // (4, 6) is made unusable for a block, (4, 4) is taken by the ally and (4, 5) by the existing
    // block 9, so no cell of the area is left.
    fight.engine->map.setCell(Cell(4, 6), false, true);
    fight.at(2).cell = Cell(4, 4);
    const SpellDef rampart = spellOf("rempart", {wallEffect(30, "Rempart")}, 1, 5, AreaDef{Shape::PERPENDICULAR, 1});
    fight.state().blocks = {blockOn(9, Cell(4, 5), 5)};
    fight.engine->placeWalls(fight.at(0), rampart, rampart.effects[0], Cell(4, 5));
    // With no block laid the group still uses uid 100, and no "block+" is sent.
    EXPECT_EQ(fight.state().nextUid, 101);
    EXPECT_EQ(fight.state().blocks.size(), 1U);
    EXPECT_TRUE(fight.take().empty());

    fight.state().blocks.clear();
    fight.engine->placeWalls(fight.at(0), rampart, rampart.effects[0], Cell(4, 5));
    ASSERT_EQ(fight.state().blocks.size(), 1U);
    EXPECT_EQ(fight.state().blocks[0].cell, Cell(4, 5));
    EXPECT_EQ(fight.state().blocks[0].name, "Rempart");
    // The group of the second placement took 101, so its single block gets 102.
    EXPECT_EQ(fight.state().blocks[0].uid, 102);
}

TEST(Walls, ABlockHitBelowOneHitPointIsDestroyed)
{
    Fight fight = field();
    fight.state().blocks = {blockOn(9, Cell(4, 5), 10), blockOn(10, Cell(4, 6), 10)};
    // 30 damage on a block with 10 hp reports hp 0 rather than a negative value, then removes the
    // block as "destroyed".
    fight.engine->damageBlock(9, 30, 0, "spell");
    const json ev = fight.take();
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"blockhit", "block-"}));
    EXPECT_EQ(ev[0]["amount"], 30);
    EXPECT_EQ(ev[0]["hp"], 0);
    EXPECT_EQ(ev[0]["x"], 4);
    EXPECT_EQ(ev[0]["y"], 5);
    EXPECT_EQ(ev[1]["uid"], 9);
    EXPECT_EQ(ev[1]["reason"], "destroyed");
    EXPECT_EQ(ev[1]["spell"], "mur");
    EXPECT_EQ(ev[1]["name"], "Mur");
    ASSERT_EQ(fight.state().blocks.size(), 1U);
    EXPECT_EQ(fight.state().blocks[0].uid, 10);

    // 4 damage leaves 10 - 4 = 6 hp, so only "blockhit" is sent and the block stays.
    fight.engine->damageBlock(10, 4, 1, "collision");
    EXPECT_EQ(fight.state().blocks[0].hp, 6);
    EXPECT_EQ(kinds(fight.take()), std::vector<std::string>{"blockhit"});
    EXPECT_EQ(fight.at(0).record.dealt, 0) << "hits on walls are not damage dealt";
}

TEST(Walls, NothingHappensForNoAmountOrAVanishedBlock)
{
    Fight fight = field();
    fight.state().blocks = {blockOn(9, Cell(4, 5), 10)};
    // Zero and negative amounts, and a uid that matches no block (8), change nothing and send no
    // event.
    fight.engine->damageBlock(9, 0, 0, "spell");
    fight.engine->damageBlock(9, -3, 0, "spell");
    fight.engine->damageBlock(8, 30, 0, "spell");
    EXPECT_EQ(fight.state().blocks[0].hp, 10);
    EXPECT_TRUE(fight.take().empty());
}

TEST(Walls, RemovalKeepsTheOrderOfTheOthers)
{
    Fight fight = field();
    fight.state().blocks = {blockOn(1, Cell(0, 0), 5, 0), blockOn(2, Cell(1, 0), 5, 1), blockOn(3, Cell(2, 0), 5, 0),
                            blockOn(4, Cell(3, 0), 5, 1)};
    // The fourth argument of blockOn is the caster, so blocks 1 and 3 match the predicate and
    // blocks 2 and 4 stay.
    fight.engine->removeBlocks([](const Block& block) { return block.caster == 0; }, "expired");
    const json ev = fight.take();
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"block-", "block-"}));
    EXPECT_EQ(ev[0]["uid"], 1);
    EXPECT_EQ(ev[1]["uid"], 3);
    EXPECT_EQ(ev[1]["reason"], "expired");
    ASSERT_EQ(fight.state().blocks.size(), 2U);
    EXPECT_EQ(fight.state().blocks[0].uid, 2);
    EXPECT_EQ(fight.state().blocks[1].uid, 4);
    // hasBlockUid compares the given uid with the block's own uid.
    EXPECT_TRUE(BattleEngine::hasBlockUid(2, fight.state().blocks[0]));
    EXPECT_FALSE(BattleEngine::hasBlockUid(4, fight.state().blocks[0]));
}

// A GLYPH effect lasting 3 turns on a circle of size 1, admitting all fighters, that carries the
// given sub-effects.
EffectDef glyphEffect(std::vector<EffectDef> subEffects)
{
    EffectDef glyph = effectOf(EffectType::GLYPH, 0, 0);
    glyph.duration = 3;
    glyph.targets = TargetFilter::ALL;
    glyph.glyph.shape = Shape::CIRCLE;
    glyph.glyph.size = 1;
    glyph.glyph.effects = std::move(subEffects);
    return glyph;
}

// Puts the "marked" state for 1 turn on any fighter.
EffectDef markAll()
{
    EffectDef mark = effectOf(EffectType::STATE, 0, 0, TargetFilter::ALL);
    mark.state = "marked";
    mark.duration = 1;
    return mark;
}

TEST(Glyphs, LaidOnItsOwnShapeObstaclesIncluded)
{
    Fight fight = field();
    // (4, 4) becomes an obstacle, yet it stays among the glyph's cells.
    fight.engine->map.setCell(Cell(4, 4), false, true);
    const SpellDef rune = spellOf("rune", {glyphEffect({effectOf(EffectType::DAMAGE, 6, 6)})});
    fight.engine->applySpellEffect(fight.at(0), rune, rune.effects[0], Cell(4, 5), {}, {});

    ASSERT_EQ(fight.state().glyphs.size(), 1U);
    const Glyph& glyph = fight.state().glyphs[0];
    EXPECT_EQ(glyph.uid, 100);
    EXPECT_EQ(glyph.caster, 0);
    EXPECT_EQ(glyph.team, 1);
    EXPECT_EQ(glyph.spell, "rune");
    EXPECT_EQ(glyph.name, "Sort rune");
    EXPECT_EQ(glyph.turns, 3);
    EXPECT_EQ(glyph.targets, TargetFilter::ALL);
    EXPECT_EQ(glyph.effects, rune.effects[0].glyph.effects);
    EXPECT_EQ(glyph.cells, sk::battle::zoneCells(fight.engine->map, Cell(1, 5), Cell(4, 5), AreaDef{Shape::CIRCLE, 1}));
    // A size-1 circle is the centre and its four neighbours: 5 cells.
    EXPECT_EQ(glyph.cells.size(), 5U);
    EXPECT_NE(std::find(glyph.cells.begin(), glyph.cells.end(), Cell(4, 4)), glyph.cells.end());
    const json ev = fight.take();
    ASSERT_EQ(kinds(ev), std::vector<std::string>{"glyph+"});
    EXPECT_EQ(ev[0]["glyph"], sk::battle::glyphToJson(glyph));
    EXPECT_EQ(fight.state().nextUid, 101);
}

// A glyph of fighter 0 laid on (4, 5) with a DAMAGE (enemies) and a STATE (all)
// sub-effect.
Fight fieldWithGlyph()
{
    Fight fight = field();
    EffectDef burn = effectOf(EffectType::DAMAGE, 10, 10);
    const SpellDef rune = spellOf("rune", {glyphEffect({burn, markAll()})});
    fight.engine->applySpellEffect(fight.at(0), rune, rune.effects[0], Cell(4, 5), {}, {});
    // Drops the "glyph+" event so tests see only what the trigger sends.
    fight.take();
    return fight;
}

TEST(Glyphs, EachSubEffectTriggersForTheFightersItsOwnFilterAdmits)
{
    Fight fight = fieldWithGlyph();
    fight.at(2).cell = Cell(4, 5);
    // The ally is admitted only by the mark, so it gets a single "glyph" event and no damage.
    fight.engine->triggerGlyphs(fight.at(2));
    json ev = fight.take();
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"glyph", "effect+"}));
    EXPECT_EQ(ev[0]["uid"], 100);
    EXPECT_EQ(ev[0]["f"], 2);
    EXPECT_TRUE(fight.at(2).hasState("marked"));

    fight.at(1).cell = Cell(4, 6);
    fight.engine->triggerGlyphs(fight.at(1));
    ev = fight.take();
    // The enemy is admitted by both sub-effects, so each gets its own "glyph" event; the damage
    // takes its 100 hp to 90.
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"glyph", "damage", "glyph", "effect+"}));
    EXPECT_EQ(ev[1]["src"], 0);
    EXPECT_EQ(ev[1]["kind"], "spell");
    EXPECT_EQ(fight.at(1).hp, 90);

    fight.at(1).cell = Cell(7, 7);
    fight.engine->triggerGlyphs(fight.at(1));
    EXPECT_TRUE(fight.take().empty()) << "off the glyph";
}

TEST(Glyphs, ADeathStopsEveryRemainingSubEffectAndGlyph)
{
    Fight fight = fieldWithGlyph();
    // A second glyph over the same cell, laid by the ally 2.
    const SpellDef rune = spellOf("rune2", {glyphEffect({effectOf(EffectType::DAMAGE, 10, 10)})});
    fight.engine->applySpellEffect(fight.at(2), rune, rune.effects[0], Cell(4, 5), {}, {});
    fight.take();
    fight.at(1).cell = Cell(4, 5);
    fight.at(1).hp = 5;
    // The first glyph's 10 damage kills the enemy at 5 hp, so neither its mark nor the second
    // glyph's damage follows.
    fight.engine->triggerGlyphs(fight.at(1));
    const json ev = fight.take();
    EXPECT_EQ(kinds(ev), (std::vector<std::string>{"glyph", "damage", "death"}));
    EXPECT_FALSE(fight.at(1).hasState("marked"));
}

TEST(Glyphs, OverlappingGlyphsTriggerOldestFirst)
{
    Fight fight = fieldWithGlyph();
    Fighter enemyCaster = fighter(3, 2, Cell(9, 9));
    fight.state().fighters.push_back(enemyCaster);
    const SpellDef rune = spellOf("rune2", {glyphEffect({effectOf(EffectType::DAMAGE, 4, 4, TargetFilter::ENEMIES)})});
    fight.engine->applySpellEffect(fight.at(3), rune, rune.effects[0], Cell(4, 5), {}, {});
    fight.take();
    fight.at(2).cell = Cell(4, 5);  // ally of fighter 0, enemy of fighter 3
    fight.engine->triggerGlyphs(fight.at(2));
    const json ev = fight.take();
    // Glyph 100 fires first and marks the ally of fighter 0 without damaging it; glyph 101 then
    // damages it as an enemy of fighter 3.
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"glyph", "effect+", "glyph", "damage"}));
    EXPECT_EQ(ev[0]["uid"], 100);
    EXPECT_EQ(ev[2]["uid"], 101);
    EXPECT_EQ(ev[3]["src"], 3);
}

TEST(Glyphs, DeadCasterStillActsAndAMissingCasterIsSkipped)
{
    Fight fight = fieldWithGlyph();
    fight.at(0).alive = false;
    fight.at(1).cell = Cell(4, 5);
    fight.engine->triggerGlyphs(fight.at(1));
    // A dead caster's glyph still deals its 10 damage.
    EXPECT_EQ(fight.at(1).hp, 90);
    fight.take();

    // With a caster id that no fighter has, the glyph sends nothing.
    fight.state().glyphs[0].caster = 42;
    fight.engine->triggerGlyphs(fight.at(1));
    EXPECT_TRUE(fight.take().empty());
}

TEST(Glyphs, KillingTheGlyphsCasterMidWalkDoesNotDisturbIt)
{
    // Fighter 2 starts its turn on its own two glyphs, whose damage (targets
    // ALL) kills it: both glyphs go with its death, and the walk over the copy
    // ends at once because the fighter is dead.
    Fight fight = field();
    const SpellDef rune = spellOf("rune", {glyphEffect({effectOf(EffectType::DAMAGE, 500, 500, TargetFilter::ALL),
                                                        markAll()})});
    fight.engine->applySpellEffect(fight.at(2), rune, rune.effects[0], Cell(4, 5), {}, {});
    fight.engine->applySpellEffect(fight.at(2), rune, rune.effects[0], Cell(4, 5), {}, {});
    fight.take();
    fight.at(2).cell = Cell(4, 5);
    fight.engine->triggerGlyphs(fight.at(2));
    const json ev = fight.take();
    // Neither the mark nor the second glyph fires; the two "glyph-" events follow the death.
    EXPECT_EQ(kinds(ev), (std::vector<std::string>{"glyph", "damage", "death", "glyph-", "glyph-"}));
    EXPECT_TRUE(fight.state().glyphs.empty());
}

}  // namespace
}  // namespace effecttest
