/*
 * Checks the symmetry and centre-cell rules for a map. applySymmetry maps a cell through one of
 * five transforms sized by a and b. findSymmetry picks the first transform that sends team 1's
 * starts onto team 2's and the terrain onto itself. centreCells chooses the zone cells, and
 * orbSpawnGroups splits them into groups of mirror images. Maps come from mapFromRows, and
 * withStarts sets both teams' start lists.
 */
#include "BattleEngineLib/rules/CentreCells.h"

#include "BattleEngineLib/rules/RulesTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using namespace rulestest;
using sk::battle::applySymmetry;
using sk::battle::centreCells;
using sk::battle::orbSpawnGroups;

using Cells = std::vector<Cell>;
using Groups = std::vector<Cells>;

TEST(ApplySymmetry, imagesAndConditions) {
    struct Case {
        int transform;
        int a;
        int b;
        Cell cell;
        bool ok;
        Cell image;
    };
    // With a = 9 and b = 9, transform 0 is a half-turn taking (1, 2) to (8, 7). Transform 1
    // mirrors x, giving (8, 2), and transform 2 mirrors y, giving (1, 6). Transform 3 swaps the
    // axes around a diagonal shifted by (a - b) / 2, so (1, 2) goes to (4, -1) when a - b = 4. It
    // fails when the difference is odd. Transform 4 works the same way around the other diagonal
    // and needs a + b even. Numbers outside 0 to 4 fail, and so do images that would overflow.
    const Case cases[] = {
        {0, 9, 9, Cell(1, 2), true, Cell(8, 7)},     {1, 9, 8, Cell(1, 2), true, Cell(8, 2)},
        {2, 9, 8, Cell(1, 2), true, Cell(1, 6)},     {3, 9, 5, Cell(1, 2), true, Cell(4, -1)},
        {3, 9, 8, Cell(1, 2), false, Cell()},        {4, 9, 5, Cell(1, 2), true, Cell(5, 6)},
        {4, 9, 8, Cell(1, 2), false, Cell()},        {5, 9, 9, Cell(1, 2), false, Cell()},
        {-1, 9, 9, Cell(1, 2), false, Cell()},       {3, 5, 5, Cell(1, 4), true, Cell(4, 1)},
        {0, INT_MAX, 0, Cell(INT_MIN, 0), false, Cell()},
    };
    for (const Case& c : cases) {
        Cell image(-99, -99);
        EXPECT_EQ(applySymmetry(c.transform, c.a, c.b, c.cell, image), c.ok) << "transform " << c.transform;
        // On failure image keeps its earlier value.
        EXPECT_EQ(image, c.ok ? c.image : Cell(-99, -99)) << "transform " << c.transform;
    }
}

TEST(ApplySymmetry, everyTransformIsItsOwnInverse) {
    for (int transform = 0; transform <= 4; ++transform) {
        for (int y = -3; y <= 6; ++y) {
            for (int x = -3; x <= 6; ++x) {
                Cell image;
                Cell back;
                // With a = 7 and b = 3, both a - b and a + b are even, so every transform applies,
                // even to cells off the map, and applying it twice gives back the start cell.
                ASSERT_TRUE(applySymmetry(transform, 7, 3, Cell(x, y), image));
                ASSERT_TRUE(applySymmetry(transform, 7, 3, image, back));
                EXPECT_EQ(back, Cell(x, y));
            }
        }
    }
}

BattleMap withStarts(BattleMap map, Cells team1, Cells team2) {
    map.startCells[1] = std::move(team1);
    map.startCells[2] = std::move(team2);
    return map;
}

TEST(FindSymmetry, firstTransformThatFitsStartsAndTerrain) {
    struct Case {
        const char* what;
        BattleMap map;
        int a;
        int b;
        int expected;
    };
    // Here a and b are each map's last column and row. A mismatch between the start lists rules a
    // transform out, and so does a wall whose image is not a wall. The diagonal case fails until a
    // wall at (1, 0) mirrors the one at (0, 1).
    const Case cases[] = {
        {"no team 1 start", withStarts(BattleMap(10, 10), {}, {Cell(8, 8)}), 9, 9, -1},
        {"start lists of different lengths", withStarts(BattleMap(10, 10), {Cell(1, 1)}, {Cell(8, 8), Cell(8, 7)}), 9, 9, -1},
        {"half-turn", withStarts(BattleMap(10, 10), {Cell(1, 1), Cell(1, 2)}, {Cell(8, 8), Cell(8, 7)}), 9, 9, 0},
        {"vertical mirror",
         withStarts(mapFromRows({"..#....#..", "..........", "..........", "..........", "..........", ".........."}),
                    {Cell(1, 4)}, {Cell(8, 4)}),
         9, 8, 1},
        {"horizontal mirror", withStarts(mapFromRows({"#...", "....", "....", "#..."}), {Cell(2, 0)}, {Cell(2, 3)}), 3, 3, 2},
        {"diagonal",
         withStarts(mapFromRows({"......", "#.....", "......", "......", "......", "......"}), {Cell(1, 4)}, {Cell(4, 1)}),
         5, 5, -1},
        {"diagonal with its mirror obstacle",
         withStarts(mapFromRows({".#....", "#.....", "......", "......", "......", "......"}), {Cell(1, 4)}, {Cell(4, 1)}),
         5, 5, 3},
        {"other diagonal",
         withStarts(mapFromRows({"......", "#.....", "......", "......", "......", "....#."}), {Cell(1, 1)}, {Cell(4, 4)}),
         5, 5, 4},
        {"nothing fits", withStarts(BattleMap(5, 5), {Cell(0, 0)}, {Cell(3, 1)}), 3, 1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.map.findSymmetry(c.a, c.b), c.expected) << c.what;
    }
}

TEST(CentreCells, listedZoneCellsWinWhenAnyIsUsable) {
    BattleMap map = withStarts(mapFromRows({".....", "..#..", ".....", "....."}), {Cell(0, 0)}, {Cell(4, 3)});
    map.markedZoneCells = {Cell(3, 3), Cell(9, 9), Cell(2, 1), Cell(3, 3), Cell(4, 3), Cell(-1, 0)};
    // Marked cells are kept in list order, each once, when they are inside the map and walkable.
    // (9, 9) and (-1, 0) are off the map, (2, 1) is a wall and the second (3, 3) is a repeat.
    EXPECT_EQ(centreCells(map), (Cells{Cell(3, 3), Cell(4, 3)}));
    map.markedZoneCells = {Cell(2, 1), Cell(7, 0)};
    // When no marked cell is usable, the cells are derived from the map instead, and the wall is
    // never among them.
    const Cells derived = centreCells(map);
    EXPECT_FALSE(derived.empty());
    EXPECT_EQ(std::find(derived.begin(), derived.end(), Cell(2, 1)), derived.end());
}

TEST(CentreCells, mirroredGrowthPicksPairsAroundTheCentre) {
    // 9 x 9 open map, teams at (0, 4) and (8, 4): half-turn about (4, 4). The cost
    // is 13 |x - 4| + |y - 4|, so the pairs grow along the middle column.
    const BattleMap map = withStarts(BattleMap(9, 9), {Cell(0, 4)}, {Cell(8, 4)});
    EXPECT_EQ(centreCells(map), (Cells{Cell(4, 4), Cell(4, 3), Cell(4, 5), Cell(4, 2), Cell(4, 6)}));
    // The first group holds the centre cell, which is its own image, and each later group is a
    // pick with its mirror.
    EXPECT_EQ(orbSpawnGroups(map), (Groups{{Cell(4, 4)}, {Cell(4, 3), Cell(4, 5)}, {Cell(4, 2), Cell(4, 6)}}));
}

TEST(CentreCells, withoutStartCellsGrowsGreedilyAroundTheMiddle) {
    // Cost |x - 3| + |y - 2|; after the fifth pick (score 2) the best is 3: stop.
    const BattleMap map(7, 5);
    const Cells expected{Cell(3, 2), Cell(3, 1), Cell(2, 2), Cell(4, 2), Cell(3, 3)};
    EXPECT_EQ(centreCells(map), expected);
    Groups singles;
    for (const Cell cell : expected) {
        singles.push_back({cell});
    }
    // Without a symmetry, every cell forms its own group.
    EXPECT_EQ(orbSpawnGroups(map), singles);
}

TEST(CentreCells, sixthCellOnlyWhenItTiesTheFifth) {
    // 4 x 2 map around (1.5, 0.5): the fifth and sixth picks both score 3, and
    // equal scores keep the first cell in row order.
    const BattleMap map(4, 2);
    EXPECT_EQ(centreCells(map), (Cells{Cell(1, 0), Cell(2, 0), Cell(1, 1), Cell(2, 1), Cell(0, 0), Cell(0, 1)}));
}

TEST(CentreCells, symmetricMapWithTooFewCellsForPairsStillGetsThem) {
    // Mirror across x = 2; only four cells are walkable, so the mirrored growth
    // ends with four picks and is dropped; the greedy growth then takes all four:
    // (2, 1) cost 0, (2, 2) cost 1, then the starts at cost 13.
    const BattleMap map = withStarts(mapFromRows({
                                         "#####",
                                         "#...#",
                                         "##.##",
                                     }),
                                     {Cell(1, 1)}, {Cell(3, 1)});
    EXPECT_EQ(map.findSymmetry(4, 2), 1);
    EXPECT_EQ(centreCells(map), (Cells{Cell(2, 1), Cell(2, 2), Cell(1, 1), Cell(3, 1)}));
    // (1, 1) and (3, 1) are each other's images across x = 2, so they share a group, while the two
    // cells on the axis stand alone.
    EXPECT_EQ(orbSpawnGroups(map), (Groups{{Cell(2, 1)}, {Cell(2, 2)}, {Cell(1, 1), Cell(3, 1)}}));
}

TEST(CentreCells, teamsThatCannotMeetGiveNoCentre) {
    const BattleMap map = withStarts(mapFromRows({"..#..", "..#..", "..#.."}), {Cell(0, 1)}, {Cell(4, 1)});
    // The wall column splits the map, so no centre is found and there are no orb groups.
    EXPECT_TRUE(centreCells(map).empty());
    EXPECT_TRUE(orbSpawnGroups(map).empty());
}

TEST(OrbSpawnGroups, pairsMirroredCentreCellsAndDropsLoneOnes) {
    BattleMap map = withStarts(BattleMap(10, 10), {Cell(0, 0)}, {Cell(9, 9)});
    map.markedZoneCells = {Cell(4, 4), Cell(5, 5), Cell(4, 5), Cell(2, 2), Cell(5, 4)};
    // Under a half-turn about (4.5, 4.5), (4, 4) pairs with (5, 5) and (4, 5) with (5, 4). (2, 2)
    // has no marked image at (7, 7), so it is dropped.
    EXPECT_EQ(orbSpawnGroups(map), (Groups{{Cell(4, 4), Cell(5, 5)}, {Cell(4, 5), Cell(5, 4)}}));
}

}  // namespace
