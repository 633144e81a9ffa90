/*
 * Tests BattleEngine::closeRing, which closes rings of cells from the map border inward. The tests
 * cover the order and size of each ring's shrink list, the refusal once too few cells would
 * remain, the skipping of empty rings, centre cells that are never closed, fighters pushed to free
 * cells, and walls, orbs and glyph cells removed. They also cover the 64-column limit on wide maps
 * and the refusals outside a running fight. ringEngine sets the turn order to the order of the
 * fighter list, and cellsOf reads the [x, y] pairs of an event's cell list.
 */
#include "EngineTestSupport.h"

namespace {

using namespace enginetest;
using sk::battle::Phase;

// A 10 x 10 map of walkable cells whose centre cells are listed: four of ring
// index 4 and one of ring index 3.
BattleMap ringMap(int width = 10, int height = 10)
{
    BattleMap map = openMap(width, height);
    map.markedZoneCells = {Cell(4, 4), Cell(5, 4), Cell(4, 5), Cell(5, 5), Cell(4, 3)};
    return map;
}

BattleEngine ringEngine(const GameData& data, const BattleMap& map, std::vector<Fighter> fighters)
{
    std::vector<std::int32_t> order;
    for (const Fighter& one : fighters) {
        order.push_back(one.id);
    }
    return BattleEngine(&data, map, fightState(std::move(fighters), order), 1);
}

std::vector<Cell> cellsOf(const json& list)
{
    std::vector<Cell> cells;
    for (const json& cell : list) {
        cells.emplace_back(cell[0].get<int>(), cell[1].get<int>());
    }
    return cells;
}

TEST(Ring, ClosesRingAfterRingUntilElevenCellsWouldRemain)
{
    const GameData data = engineData();
    BattleEngine engine = ringEngine(data, ringMap(), {fighter(0, 1, {3, 3}), fighter(1, 2, {6, 6})});

    EXPECT_TRUE(engine.closeRing());
    const json first = events(engine);
    ASSERT_EQ(kinds(first), (std::vector<std::string>{"shrink"}));
    EXPECT_EQ(first[0]["ring"], 0);
    const std::vector<Cell> border = cellsOf(first[0]["cells"]);
    // Ring 0 of a 10 x 10 map is its 36 border cells, listed in row order: all of row 0, then the
    // two ends of each inner row, then all of row 9.
    ASSERT_EQ(border.size(), 36u);
    EXPECT_EQ(border.front(), Cell(0, 0));
    EXPECT_EQ(border[9], Cell(9, 0));
    EXPECT_EQ(border[10], Cell(0, 1));
    EXPECT_EQ(border.back(), Cell(9, 9));
    EXPECT_EQ(engine.state.ringLevel, 1);
    EXPECT_TRUE(engine.state.ringStarted);
    EXPECT_TRUE(engine.centreCacheReady);

    EXPECT_TRUE(engine.closeRing());
    const json second = events(engine);
    EXPECT_EQ(second[0]["ring"], 1);
    // Ring 1 is the 8 x 8 border, 28 cells.
    EXPECT_EQ(second[0]["cells"].size(), 28u);

    // Ring 2 would leave 11 open cells: refused, now and later.
    const EngineImage before(engine);
    // Centre cells are left out of the count: 100 − 5 = 95, and 95 − 36 − 28 = 31 remain, so ring
    // 2's 20 cells would leave 11.
    EXPECT_FALSE(engine.closeRing());
    EXPECT_FALSE(engine.closeRing());
    expectUntouched(before, engine);
    EXPECT_EQ(engine.state.ringLevel, 2);
    EXPECT_EQ(engine.state.closedCells().size(), 64u);
}

TEST(Ring, EmptyRingsAreSkippedForGood)
{
    const GameData data = engineData();
    BattleMap map = ringMap();
    for (int i = 0; i < 10; ++i) {
        for (const Cell cell : {Cell(i, 0), Cell(i, 9), Cell(0, i), Cell(9, i)}) {
            // Every border cell is changed with setCell, so ring 0 holds none of the cells that
            // closeRing counts.
            map.setCell(cell, false, false);
        }
    }
    BattleEngine engine = ringEngine(data, map, {fighter(0, 1, {3, 3}), fighter(1, 2, {6, 6})});
    EXPECT_TRUE(engine.closeRing());
    // One call skips the empty ring 0 and closes ring 1, leaving the level at 2.
    EXPECT_EQ(events(engine)[0]["ring"], 1);
    EXPECT_EQ(engine.state.ringLevel, 2);
}

TEST(Ring, CentreCellsAreNeverClosedNorCounted)
{
    const GameData data = engineData();
    BattleMap map = ringMap();
    map.markedZoneCells.push_back(Cell(0, 5));
    BattleEngine engine = ringEngine(data, map, {fighter(0, 1, {3, 3}), fighter(1, 2, {6, 6})});
    ASSERT_TRUE(engine.closeRing());
    // The extra centre cell on the border is neither closed nor listed, so the list has 35 cells.
    EXPECT_EQ(events(engine)[0]["cells"].size(), 35u);
    EXPECT_FALSE(engine.state.isClosed(Cell(0, 5)));
    // 94 open, 35 closed, 59 left; then 28 more, 31 left; then ring 2 is refused.
    EXPECT_TRUE(engine.closeRing());
    EXPECT_FALSE(engine.closeRing());
}

TEST(Ring, FightersOnClosedCellsMoveToTheNearestFreeOpenCell)
{
    const GameData data = engineData();
    Fighter dead = fighter(3, 2, {9, 9});
    dead.alive = false;
    BattleEngine engine = ringEngine(
        data, ringMap(),
        {fighter(0, 1, {1, 0}), fighter(1, 1, {0, 0}), fighter(2, 2, {0, 4}), dead, fighter(4, 2, {1, 4})});
    ASSERT_TRUE(engine.closeRing());
    const json batch = events(engine);
    // Only living fighters on closed cells slide: fighters 0, 1 and 2. Fighter 4 is on ring 1 and
    // the dead fighter 3 stays on (9, 9) with no event.
    EXPECT_EQ(kinds(batch), (std::vector<std::string>{"shrink", "slide", "slide", "slide"}));
    // From (1, 0), the nearest open cell (1, 1) is free, so fighter 0 moves there first.
    EXPECT_EQ(batch[1], (json{{"t", "slide"}, {"f", 0}, {"kind", "shrink"}, {"x", 1}, {"y", 1}}));
    // (1, 1) is taken: of (1, 2) and (2, 1), both 3 away and 4 from the
    // centre, the first in row order.
    EXPECT_EQ(engine.state.fighters[1].cell, Cell(2, 1));
    // (1, 4) holds a fighter; of (1, 3), (2, 4) and (1, 5), all 2 away, (2, 4)
    // is nearest to a centre cell.
    EXPECT_EQ(engine.state.fighters[2].cell, Cell(2, 4));
    EXPECT_EQ(engine.state.fighters[3].cell, Cell(9, 9));
}

TEST(Ring, WallsOrbsAndGlyphsOnTheRingGo)
{
    const GameData data = engineData();
    BattleEngine engine = ringEngine(data, ringMap(), {fighter(0, 1, {0, 4}), fighter(1, 2, {6, 6})});
    sk::battle::Block outer;
    outer.uid = 40;
    outer.caster = 1;
    outer.spell = "mur";
    outer.cell = Cell(9, 3);
    sk::battle::Block inner = outer;
    inner.uid = 41;
    inner.cell = Cell(3, 3);
    engine.state.blocks = {outer, inner};
    sk::battle::Orb swallowed;
    swallowed.uid = 50;
    swallowed.kind = "soin";
    swallowed.cell = Cell(0, 9);
    sk::battle::Orb taken = swallowed;
    taken.uid = 51;
    taken.kind = "action";
    taken.cell = Cell(1, 4);
    engine.state.orbs = {swallowed, taken};
    sk::battle::Glyph across;
    across.uid = 60;
    across.cells = {Cell(0, 2), Cell(1, 2), Cell(2, 2)};
    sk::battle::Glyph onRing = across;
    onRing.uid = 61;
    onRing.cells = {Cell(0, 7), Cell(0, 8)};
    engine.state.glyphs = {across, onRing};

    // The wall on (9, 3) is on ring 0 and goes, while the one on (3, 3) stays.
    ASSERT_TRUE(engine.closeRing());
    const json batch = events(engine);
    EXPECT_EQ(kinds(batch), (std::vector<std::string>{"shrink", "block-", "orb-", "slide", "orb-", "stats"}));
    EXPECT_EQ(batch[1]["reason"], "shrink");
    EXPECT_EQ(batch[1]["uid"], 40);
    // The orb on the border is removed with reason shrink.
    EXPECT_EQ(batch[2], (json{{"t", "orb-"}, {"uid", 50}, {"kind", "soin"}, {"x", 0}, {"y", 9}, {"reason", "shrink"}}));
    EXPECT_EQ(batch[4]["f"], 0);
    // Fighter 0 slides from (0, 4) onto the orb on (1, 4) and picks it up, so its removal carries
    // no reason and a stats event follows.
    EXPECT_FALSE(batch[4].contains("reason"));
    ASSERT_EQ(engine.state.blocks.size(), 1u);
    EXPECT_EQ(engine.state.blocks[0].uid, 41);
    EXPECT_TRUE(engine.state.orbs.empty());
    ASSERT_EQ(engine.state.glyphs.size(), 1u);
    // The glyph that crosses the ring loses only its border cell, and the glyph lying wholly on
    // the ring goes.
    EXPECT_EQ(engine.state.glyphs[0].cells, (std::vector<Cell>{Cell(1, 2), Cell(2, 2)}));
}

TEST(Ring, WideMapsRingOnlyTheirFirst64Columns)
{
    const GameData data = engineData();
    BattleMap map = openMap(80, 10);
    map.markedZoneCells = {Cell(30, 4), Cell(31, 4), Cell(30, 5), Cell(31, 5), Cell(32, 5)};
    BattleEngine engine = ringEngine(data, map, {fighter(0, 1, {63, 5}), fighter(1, 2, {70, 0})});
    ASSERT_TRUE(engine.closeRing());
    EXPECT_TRUE(engine.state.isClosed(Cell(63, 5)));
    EXPECT_TRUE(engine.state.isClosed(Cell(63, 0)));
    // The ring's right edge is column 63: column 64 and everything beyond it stay open.
    EXPECT_FALSE(engine.state.isClosed(Cell(64, 0)));
    EXPECT_FALSE(engine.state.isClosed(Cell(79, 9)));
    // Not pushed into the unringed columns although (64, 5) is nearer.
    EXPECT_EQ(engine.state.fighters[0].cell, Cell(62, 5));
    EXPECT_EQ(engine.state.fighters[1].cell, Cell(70, 0));
    // The top and bottom rows give 64 cells each, and columns 0 and 63 give 8 inner cells each.
    EXPECT_EQ(events(engine)[0]["cells"].size(), 2u * 64u + 2u * 8u);
}

TEST(Ring, DoesNothingOutsideTheFightOrOnAnEmptyMap)
{
    const GameData data = engineData();
    BattleEngine placement(&data, ringMap(), 1);
    EXPECT_FALSE(placement.closeRing());
    // An engine built without a fight state refuses, and queues no event.
    EXPECT_TRUE(placement.pending.empty());

    BattleEngine empty = ringEngine(data, BattleMap(0, 0), {fighter(0, 1, {0, 0})});
    EXPECT_FALSE(empty.closeRing());
    BattleState stray = fightState({fighter(0, 1, {3, 3})}, {0});
    stray.ringLevel = -40;
    BattleEngine negative(&data, ringMap(), stray, 1);
    EXPECT_TRUE(negative.closeRing());
    // A negative level is treated as ring 0: one ring is closed and the level becomes 1.
    EXPECT_EQ(negative.state.ringLevel, 1);
}

}  // namespace
