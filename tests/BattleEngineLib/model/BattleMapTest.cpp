/*
 * Checks BattleMap, a grid with one byte per cell stored row by row at index x + y * width. The
 * value 1 marks walkable ground and 2 marks a cell that blocks sight. Damage and heal amounts sit
 * in a sparse map keyed by the same index, beside one start cell list per team. The tests cover
 * defaults, clamped sizes, cells off the map being ignored on write and read as neither walkable
 * nor special, and deep copies.
 */
#include "BattleEngineLib/model/BattleMap.h"

#include <gtest/gtest.h>

namespace {

using sk::battle::BattleMap;
using sk::battle::Cell;

TEST(BattleMap, freshMapIsAllWalkableAndSeeThrough)
{
    const BattleMap map(3, 2);
    EXPECT_EQ(map.width, 3);
    EXPECT_EQ(map.height, 2);
    // 3 by 2 gives six cells, each byte 1: walkable and not blocking sight.
    EXPECT_EQ(map.flags, std::vector<std::uint8_t>(6, 1));
    EXPECT_TRUE(map.specials.empty());
    for (const auto& cells : map.startCells) {
        EXPECT_TRUE(cells.empty());
    }
    EXPECT_TRUE(map.markedZoneCells.empty());
    EXPECT_TRUE(map.isWalkable({2, 1}));
    EXPECT_FALSE(map.blocksSight({2, 1}));
}

TEST(BattleMap, negativeSizeGivesAnEmptyMap)
{
    const BattleMap map(-5, 3);
    // A negative width is clamped to 0, which leaves no cells, so every lookup falls outside the
    // map.
    EXPECT_EQ(map.width, 0);
    EXPECT_TRUE(map.flags.empty());
    EXPECT_FALSE(map.isWalkable({0, 0}));
}

TEST(BattleMap, cellsOutsideTheMapAreNeitherWalkableNorBlockingNorSpecial)
{
    BattleMap map(4, 3);
    map.setSpecialCell({0, 0}, 5, 5);
    for (Cell cell : {Cell(-1, 0), Cell(0, -1), Cell(4, 0), Cell(0, 3)}) {
        // Writes to cells off the map are dropped, so the flags and the single special at (0, 0)
        // stay as they were.
        map.setCell(cell, true, true);
        map.setSpecialCell(cell, 7, 7);
        EXPECT_FALSE(map.isWalkable(cell)) << cell.x << "," << cell.y;
        EXPECT_FALSE(map.blocksSight(cell));
        EXPECT_EQ(map.cellDamage(cell), 0);
        EXPECT_EQ(map.cellHeal(cell), 0);
    }
    EXPECT_EQ(map.specials.size(), 1u);
    EXPECT_EQ(map.flags, std::vector<std::uint8_t>(12, 1));
}

TEST(BattleMap, setCellReplacesTheByte)
{
    BattleMap map(3, 2);
    map.setCell({1, 1}, false, true);
    // The byte is rebuilt from both arguments, 1 for walkable plus 2 for blocking sight, so each
    // call overwrites the old bits instead of adding to them.
    EXPECT_EQ(map.flags[1 + 1 * 3], 2);
    EXPECT_FALSE(map.isWalkable({1, 1}));
    EXPECT_TRUE(map.blocksSight({1, 1}));
    map.setCell({1, 1}, true, false);
    EXPECT_EQ(map.flags[1 + 1 * 3], 1);
    map.setCell({1, 1}, true, true);
    EXPECT_EQ(map.flags[1 + 1 * 3], 3);
    map.setCell({1, 1}, false, false);
    EXPECT_EQ(map.flags[1 + 1 * 3], 0);
}

TEST(BattleMap, specialCellsStoreNonNegativeValuesAndVanishAtZero)
{
    BattleMap map(3, 3);
    // A negative amount is stored as 0.
    map.setSpecialCell({1, 2}, 5, -3);
    EXPECT_EQ(map.cellDamage({1, 2}), 5);
    EXPECT_EQ(map.cellHeal({1, 2}), 0);
    EXPECT_EQ(map.specials.at(1 + 2 * 3), (sk::battle::SpecialCell{5, 0}));

    map.setSpecialCell({1, 2}, -4, 6);
    EXPECT_EQ(map.cellDamage({1, 2}), 0);
    EXPECT_EQ(map.cellHeal({1, 2}), 6);

    // Setting both amounts to 0 removes the entry instead of storing zeros, and a cell whose
    // amounts both clamp to 0 is never added.
    map.setSpecialCell({1, 2}, 0, 0);
    EXPECT_EQ(map.cellHeal({1, 2}), 0);
    EXPECT_TRUE(map.specials.empty());
    map.setSpecialCell({2, 2}, -1, -1);
    EXPECT_TRUE(map.specials.empty());
}

TEST(BattleMap, teamStartCellsGivesNothingForOtherTeamNumbers)
{
    BattleMap map(3, 3);
    map.startCells[1] = {{0, 0}};
    map.startCells[2] = {{2, 2}};
    EXPECT_EQ(map.teamStartCells(1), std::vector<Cell>{Cell(0, 0)});
    EXPECT_EQ(map.teamStartCells(2), std::vector<Cell>{Cell(2, 2)});
    // Only teams 1 and 2 have start lists; every other number, even a huge one, gives an empty
    // list.
    for (int team : {0, 3, -1, 1 << 30}) {
        EXPECT_TRUE(map.teamStartCells(team).empty()) << team;
    }
}

TEST(BattleMap, aCopyIsIndependentOfItsSource)
{
    BattleMap source(3, 3);
    source.startCells[1] = {{0, 0}};
    source.setSpecialCell({1, 1}, 4, 0);
    // Edits to the copy leave the source's flags, start cells and specials untouched, and a move
    // carries the copy's edits over.
    BattleMap copy = source;
    copy.setCell({0, 0}, false, true);
    copy.startCells[1].push_back({1, 0});
    copy.setSpecialCell({1, 1}, 0, 0);
    EXPECT_TRUE(source.isWalkable({0, 0}));
    EXPECT_EQ(source.startCells[1].size(), 1u);
    EXPECT_EQ(source.cellDamage({1, 1}), 4);

    BattleMap moved = std::move(copy);
    EXPECT_FALSE(moved.isWalkable({0, 0}));
    EXPECT_EQ(moved.startCells[1].size(), 2u);
}

} // namespace
