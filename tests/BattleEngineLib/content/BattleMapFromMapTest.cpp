/*
 * Checks BattleMap::fromMap, which turns a Map grid into the battle model's flat cell flags, its
 * per-team start lists, its marked zone list and its list of damaging or healing cells. Each test
 * paints a few cells with setTileWithInfo, with setTile from the shared test tileset, or through
 * the team and zone fields, and then reads the converted map. One test goes through Map::fromJson
 * first, so the whole path from map text to battle map is covered.
 */
#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/content/MapTestSupport.h"

#include <gtest/gtest.h>

namespace {

using sk::Map;
using sk::TileInfo;
using sk::battle::BattleMap;
using sk::battle::Cell;

TEST(BattleMapFromMap, copiesSizeAndIndependentCellBits)
{
    Map grid(4, 3, 1);
    grid.setTileWithInfo(0, 0, "a", TileInfo{false, false, 0, 0});  // water-like: no walk, see-through
    grid.setTileWithInfo(1, 0, "b", TileInfo{true, true, 0, 0});    // walkable but blocks sight
    grid.setTileWithInfo(2, 0, "c", TileInfo{false, true, 0, 0});
    const BattleMap map = BattleMap::fromMap(grid);
    EXPECT_EQ(map.width, 4);
    EXPECT_EQ(map.height, 3);
    // TileInfo reads here as walkable, blocks sight, damage, heal. The flags keep walkable as 1
    // and sight-blocking as 2, independently: {false,false} gives 0, {true,true} 3, {false,true}
    // 2, and an untouched cell 1. Flags run row by row, so cell (3,2) sits at 3 + 2 × 4.
    EXPECT_EQ(map.flags[0], 0);
    EXPECT_EQ(map.flags[1], 3);
    EXPECT_EQ(map.flags[2], 2);
    EXPECT_EQ(map.flags[3], 1);
    EXPECT_EQ(map.flags[3 + 2 * 4], 1);
}

TEST(BattleMapFromMap, impassableCellsAreNeverStartZoneOrSpecial)
{
    Map grid(5, 5, 1);
    grid.setTile(2, 3, "water", sk::test::testTiles());
    grid.setTileWithInfo(1, 1, "hot rock", TileInfo{false, true, 9, 9});
    // Both cells are marked for team 1 and for the zone, yet neither is walkable, so fromMap
    // leaves them out of every list; the hot rock's damage and heal of 9 make no special either.
    for (auto [x, y] : {std::pair{2, 3}, std::pair{1, 1}}) {
        grid.cell(x, y)->team = 1;
        grid.cell(x, y)->zone = true;
    }
    const BattleMap map = BattleMap::fromMap(grid);
    EXPECT_TRUE(map.startCells[1].empty());
    EXPECT_TRUE(map.markedZoneCells.empty());
    EXPECT_TRUE(map.specials.empty());
    EXPECT_FALSE(map.isWalkable({2, 3}));
}

TEST(BattleMapFromMap, startAndZoneListsAreSortedByXThenY)
{
    Map grid(6, 6, 1);
    grid.cell(4, 0)->team = 1;
    grid.cell(1, 5)->team = 1;
    grid.cell(1, 2)->team = 1;
    grid.cell(3, 3)->team = 2;
    grid.cell(0, 4)->team = 2;
    grid.cell(5, 5)->team = 7;  // meaningless team numbers are ignored
    grid.cell(5, 4)->team = -1;
    grid.cell(3, 1)->zone = true;
    grid.cell(2, 4)->zone = true;
    const BattleMap map = BattleMap::fromMap(grid);
    // Lists come out sorted by x and then by y, not in marking order: (1,2), then (1,5), then
    // (4,0).
    EXPECT_EQ(map.startCells[1], (std::vector<Cell>{{1, 2}, {1, 5}, {4, 0}}));
    EXPECT_EQ(map.startCells[2], (std::vector<Cell>{{0, 4}, {3, 3}}));
    EXPECT_TRUE(map.startCells[0].empty());
    EXPECT_EQ(map.markedZoneCells, (std::vector<Cell>{{2, 4}, {3, 1}}));
}

TEST(BattleMapFromMap, walkableCellsWithDamageOrHealingAreSpecial)
{
    Map grid(3, 3, 1);
    grid.setTile(0, 0, "lava", sk::test::testTiles());
    grid.setTile(2, 1, "spring", sk::test::testTiles());
    // A walkable tile with negative damage makes no special and reads as 0 damage, so only lava
    // and spring count.
    grid.setTileWithInfo(1, 2, "odd", TileInfo{true, false, -4, 0});
    const BattleMap map = BattleMap::fromMap(grid);
    EXPECT_EQ(map.specials.size(), 2u);
    EXPECT_EQ(map.cellDamage({0, 0}), 10);
    EXPECT_EQ(map.cellHeal({0, 0}), 0);
    EXPECT_EQ(map.cellHeal({2, 1}), 8);
    EXPECT_EQ(map.cellDamage({1, 2}), 0);
}

TEST(BattleMapFromMap, readsAMapFileEndToEnd)
{
    nlohmann::json document = sk::test::baseMapDocument();
    document["palette"] = {"grass", "stone", "lava"};
    document["tiles"] = {{0, 1, 2}, {0, 0, 0}};
    document["start"] = {{"1", {{0, 1}}}, {"2", {{2, 1}, {1, 0}}}};
    document["zone"] = {{1, 1}};
    const auto grid = Map::fromJson(document.dump(), nullptr, &sk::test::testTiles());
    ASSERT_NE(grid, nullptr);
    const BattleMap map = BattleMap::fromMap(*grid);
    // Row-major flags for the 3 × 2 text: only stone at (1,0) is 2, unwalkable and blocking sight,
    // while lava stays walkable at 1 and carries its damage.
    EXPECT_EQ(map.flags, (std::vector<std::uint8_t>{1, 2, 1, 1, 1, 1}));
    EXPECT_EQ(map.startCells[1], std::vector<Cell>{Cell(0, 1)});
    // Team 2's second cell is dropped because stone is not walkable.
    EXPECT_EQ(map.startCells[2], std::vector<Cell>{Cell(2, 1)});  // (1, 0) is stone
    EXPECT_EQ(map.markedZoneCells, std::vector<Cell>{Cell(1, 1)});
    EXPECT_EQ(map.cellDamage({2, 0}), 10);
}

} // namespace
