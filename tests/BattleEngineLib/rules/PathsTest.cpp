/*
 * Pins the movement rules to exact outputs: findPath, reachableCells, validatePath with its tackle
 * losses, and distanceFields. Each test builds its map and BattleState in code, with fighters
 * starting at 3 MP and 6 AP. Neighbour order, discovery order and the rounding of tackle losses
 * are all checked, not just lengths.
 */
#include "BattleEngineLib/rules/Paths.h"

#include "BattleEngineLib/rules/RulesTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using namespace rulestest;
using sk::battle::PathValidation;
using sk::battle::Stat;
using sk::battle::Tackle;
using sk::battle::distanceFields;
using sk::battle::findPath;
using sk::battle::reachableCells;
using sk::battle::statIndex;
using sk::battle::validatePath;

using Cells = std::vector<Cell>;

// Many four-step routes exist, and both expected ones change x before y. So x neighbours are tried
// first and the first shortest route found is kept, whichever way the fighter goes.
TEST(FindPath, neighbourOrderDecidesAmongShortestPaths) {
    const BattleMap map(10, 10);
    BattleState state;
    Fighter& mover = addFighter(state, 1, 1, Cell(2, 2));
    EXPECT_EQ(findPath(state, map, mover, Cell(4, 4)), (Cells{Cell(3, 2), Cell(4, 2), Cell(4, 3), Cell(4, 4)}));
    mover.cell = Cell(4, 4);
    EXPECT_EQ(findPath(state, map, mover, Cell(2, 2)), (Cells{Cell(3, 4), Cell(2, 4), Cell(2, 3), Cell(2, 2)}));
}

// A refused target gives an empty path. The found rows show that a sight-only wall and a dead
// fighter's cell can be entered, and that a far target is reached by a detour.
TEST(FindPath, unreachableOrUnenterableTargetsGiveNoPath) {
    BattleMap map = mapFromRows({
        ".....",
        ".#~..",
        ".....",
        "..#..",
        "..#..",
    });
    BattleState state;
    addFighter(state, 1, 1, Cell(0, 0));
    addFighter(state, 2, 1, Cell(4, 0));
    addFighter(state, 3, 2, Cell(4, 4)).alive = false;
    const Fighter& mover = state.fighters[0];
    // makeBlock's flags are move then sight: this wall stops movement only, the next one stops
    // sight only.
    state.blocks.push_back(makeBlock(Cell(0, 2), true, false));
    state.blocks.push_back(makeBlock(Cell(3, 0), false, true));
    state.closeCell(Cell(0, 4));
    struct Case {
        const char* what;
        Cell target;
        bool found;
    };
    // Asking for the mover's own cell gives no path, the same as a refusal.
    const Case cases[] = {
        {"own cell", Cell(0, 0), false},           {"obstacle", Cell(1, 1), false},
        {"hole", Cell(2, 1), false},               {"ally", Cell(4, 0), false},
        {"movement wall", Cell(0, 2), false},      {"closed cell", Cell(0, 4), false},
        {"outside", Cell(5, 0), false},            {"sight-only wall", Cell(3, 0), true},
        {"dead fighter's cell", Cell(4, 4), true}, {"far corner round the walls", Cell(1, 4), true},
    };
    for (const Case& c : cases) {
        const Cells path = findPath(state, map, mover, c.target);
        EXPECT_EQ(!path.empty(), c.found) << c.what;
        if (!path.empty()) {
            EXPECT_EQ(path.back(), c.target) << c.what;
        }
    }
    // The movement wall at (0, 2) shuts the short way down the left side.
    EXPECT_EQ(findPath(state, map, mover, Cell(1, 4)), (Cells{Cell(1, 0), Cell(2, 0), Cell(3, 0), Cell(3, 1), Cell(3, 2),
                                                               Cell(2, 2), Cell(1, 2), Cell(1, 3), Cell(1, 4)}));
}

// With 2 MP on an open map the reach is the radius-2 diamond minus the start, 4 + 8 = 12 cells, in
// breadth-first discovery order. Distance 1 comes as +x, -x, +y, -y, then each of those cells' new
// neighbours in that order, so (6, 5) adds (7, 5), (6, 6), (6, 4) first.
TEST(ReachableCells, discoveryOrderWithTwoMovementPoints) {
    const BattleMap map(11, 11);
    BattleState state;
    Fighter& mover = addFighter(state, 1, 1, Cell(5, 5));
    mover.mp = 2;
    EXPECT_EQ(reachableCells(state, map, mover),
              (Cells{Cell(6, 5), Cell(4, 5), Cell(5, 6), Cell(5, 4), Cell(7, 5), Cell(6, 6), Cell(6, 4), Cell(3, 5),
                     Cell(4, 6), Cell(4, 4), Cell(5, 7), Cell(5, 3)}));
    // Zero and negative MP both give an empty list.
    mover.mp = 0;
    EXPECT_TRUE(reachableCells(state, map, mover).empty());
    mover.mp = -3;
    EXPECT_TRUE(reachableCells(state, map, mover).empty());
}

TEST(ReachableCells, blockersShapeTheReach) {
    const BattleMap map(5, 1);
    BattleState state;
    addFighter(state, 1, 1, Cell(0, 0)).mp = 10;
    // The enemy at (3, 0) can be neither entered nor crossed, so (4, 0) stays out of reach despite
    // 10 MP.
    addFighter(state, 2, 2, Cell(3, 0));
    const Fighter& mover = state.fighters[0];
    state.blocks.push_back(makeBlock(Cell(2, 0), false, true));  // sight only: passable
    EXPECT_EQ(reachableCells(state, map, mover), (Cells{Cell(1, 0), Cell(2, 0)}));
    state.blocks.push_back(makeBlock(Cell(1, 0), true, false));
    EXPECT_TRUE(reachableCells(state, map, mover).empty());
}

// Each case rebuilds the state: mover at (0, 0), team-mate at (0, 2), hole at (3, 0). A bad step
// keeps the steps before it at one MP each. A request longer than the MP is cut without an error,
// and with no enemies the AP stay at 6.
TEST(ValidatePath, refusalsAndCuts) {
    BattleMap map(6, 6);
    map.setCell(Cell(3, 0), false, false);
    struct Case {
        const char* what;
        Cells requested;
        std::string error;
        Cells accepted;
        int mp;
    };
    const Case cases[] = {
        {"empty request", {}, "Chemin vide.", {}, 3},
        {"longer than the points", {Cell(1, 0), Cell(2, 0), Cell(2, 1), Cell(2, 2), Cell(2, 3)}, "",
         {Cell(1, 0), Cell(2, 0), Cell(2, 1)}, 0},
        {"jump of two cells on the third step", {Cell(1, 0), Cell(1, 1), Cell(1, 3)}, "Chemin invalide.",
         {Cell(1, 0), Cell(1, 1)}, 1},
        {"diagonal step", {Cell(1, 1)}, "Chemin invalide.", {}, 3},
        {"into a hole", {Cell(1, 0), Cell(2, 0), Cell(3, 0)}, "Chemin invalide.", {Cell(1, 0), Cell(2, 0)}, 1},
        {"onto a team-mate", {Cell(0, 1), Cell(0, 2)}, "Chemin invalide.", {Cell(0, 1)}, 2},
        {"standing still", {Cell(0, 0)}, "Chemin invalide.", {}, 3},
    };
    for (const Case& c : cases) {
        BattleState state;
        addFighter(state, 1, 1, Cell(0, 0));
        addFighter(state, 2, 1, Cell(0, 2));
        const Fighter& mover = state.fighters[0];
        const GameData data;
        const PathValidation result = validatePath(state, map, data, mover, c.requested);
        EXPECT_EQ(result.error, c.error) << c.what;
        EXPECT_EQ(result.path, c.accepted) << c.what;
        EXPECT_EQ(result.mp, c.mp) << c.what;
        EXPECT_EQ(result.ap, 6) << c.what;
        EXPECT_TRUE(result.tackles.empty()) << c.what;
    }
}

// Lock and dodge are left unset, as in the table's lock 0, dodge 0 row. Leaving (2, 2) beside the
// enemy costs lround(1.5) = 2 MP and lround(1.5) = 2 AP, so the 1 MP left pays for (2, 1) and (2,
// 0) is dropped without an error.
TEST(ValidatePath, equalLockAndDodgeTakeHalfTheMovementAndAQuarterOfTheActionPoints) {
    const BattleMap map(6, 6);
    BattleState state;
    addFighter(state, 1, 1, Cell(2, 2));
    addFighter(state, 2, 2, Cell(2, 3));
    const GameData data;
    const PathValidation result = validatePath(state, map, data, state.fighters[0], {Cell(2, 1), Cell(2, 0)});
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.path, Cells{Cell(2, 1)});
    // A Tackle reads step index, MP lost, AP lost; step 0 is the move off the start cell.
    EXPECT_EQ(result.tackles, (std::vector<Tackle>{{0, 2, 2}}));
    EXPECT_EQ(result.mp, 0);
    EXPECT_EQ(result.ap, 4);
}

// lround(1 x 0.5) rounds the half up, taking the only MP before the step. So the path is empty
// while the tackle is still recorded.
TEST(ValidatePath, tackleToZeroMovementKeepsTheFighterInPlace) {
    const BattleMap map(6, 6);
    BattleState state;
    Fighter& mover = addFighter(state, 1, 1, Cell(2, 2));
    mover.mp = 1;
    mover.ap = 0;
    addFighter(state, 2, 2, Cell(1, 2));
    const GameData data;
    const PathValidation result = validatePath(state, map, data, state.fighters[0], {Cell(3, 2)});
    EXPECT_EQ(result.error, "");
    EXPECT_TRUE(result.path.empty());
    EXPECT_EQ(result.tackles, (std::vector<Tackle>{{0, 1, 0}}));
    EXPECT_EQ(result.mp, 0);
}

// The start is diagonal to the enemy, and a diagonal enemy causes no tackle here, so only leaving
// (2, 1) costs. MP go 8 - 1 - 4 - 1 - 1 = 1.
TEST(ValidatePath, tackledAgainAtEveryStepLeavingAnEnemy) {
    const BattleMap map(8, 3);
    BattleState state;
    Fighter& mover = addFighter(state, 1, 1, Cell(1, 1));
    mover.mp = 8;
    mover.ap = 8;
    addFighter(state, 2, 2, Cell(2, 0));  // next to (2, 1), left at step 1
    addFighter(state, 3, 1, Cell(1, 2));  // an ally never tackles
    const GameData data;
    const PathValidation result = validatePath(state, map, data, state.fighters[0], {Cell(2, 1), Cell(3, 1), Cell(4, 1)});
    // Step 1 leaves (2, 1) with 7 MP / 8 AP: loses lround(3.5) = 4 MP and lround(2) = 2 AP.
    EXPECT_EQ(result.tackles, (std::vector<Tackle>{{1, 4, 2}}));
    EXPECT_EQ(result.path, (Cells{Cell(2, 1), Cell(3, 1), Cell(4, 1)}));
    EXPECT_EQ(result.mp, 1);
    EXPECT_EQ(result.ap, 6);
}

// One step leaving a cell next to enemies whose locks sum to `lock`; the mover
// has `dodge`, 4 MP and 6 AP, and the tackle factor is 0.5 unless given.
struct TackleCase {
    const char* what;
    int dodge;
    std::vector<int> locks;
    int mpLost;
    int apLost;
    double factor = 0.5;
};

// The rows fit x = (dodge + 2) / (2 x (lock sum + 2)), MP lost = lround(4 x (1 - x)) and AP lost =
// lround(6 x (1 - x) x factor). Each loss is held between 0 and the points held, and x of 1 or
// more means no tackle. Lock 0, dodge 0 gives x = 2/4, so 2 MP and lround(1.5) = 2 AP.
TEST(ValidatePath, tackleFormulaTable) {
    // A lock sum of -2 makes the divisor zero: there is no tackle while dodge + 2 is 0 or more,
    // and a full loss when it is negative. The two INT_MAX locks must add without wrapping, since
    // wrapping would give -2.
    const TackleCase cases[] = {
        {"lock 0, dodge 0: x = 0.5", 0, {0}, 2, 2},
        {"dodge 2 x lock + 2 escapes", 22, {10}, 0, 0},
        {"just below the escape", 21, {10}, 0, 0},  // x = 23/24: lround(4/24)=0, lround(6/24*0.5)=0: no tackle
        {"two enemies add their locks", 0, {3, 3}, 4, 3},  // x = 2/16: lround(3.5), lround(2.625)
        {"high lock", 0, {18}, 4, 3},                      // x = 0.05
        {"factor 1 takes as much AP", 0, {0}, 2, 3, 1.0},
        {"negative lock above -2", 0, {-1}, 0, 0},  // x = 1: no tackle
        {"lock sum -2, dodge -2", -2, {-2}, 0, 0},
        {"lock sum -2, dodge 5", 5, {-1, -1}, 0, 0},
        {"lock sum -2, dodge -3 stops dead", -3, {-2}, 4, 6},
        {"lock sum -2, dodge far below", INT_MIN, {-2}, 4, 6},
        {"lock below -2 makes x negative: losses clamped", 2, {-3}, 4, 6},  // x = -2
        {"both negative: x above 1", -10, {-4}, 0, 0},
        {"both negative: x below 1", -10, {-7}, 1, 1},  // x = 0.8: lround(0.8), lround(0.6)
        {"dodge -2 against lock 0: x = 0", -2, {0}, 4, 3},
        {"huge lock", 0, {INT_MAX, INT_MAX}, 4, 3},
        {"negative factor takes no AP", 0, {0}, 2, 0, -1.0},
        {"factor above 1 is clamped to the AP held", 0, {0}, 2, 6, 10.0},
    };
    // Enemies fill up to three sides of (4, 4), leaving (5, 4) free for the one requested step.
    for (const TackleCase& c : cases) {
        const BattleMap map(8, 8);
        BattleState state;
        GameData data;
        data.rules.tackleApFactor = c.factor;
        Fighter& mover = addFighter(state, 1, 1, Cell(4, 4));
        mover.mp = 4;
        mover.ap = 6;
        mover.stats[statIndex(Stat::DODGE)] = c.dodge;
        const Cell around[] = {Cell(3, 4), Cell(4, 3), Cell(4, 5)};
        for (std::size_t i = 0; i < c.locks.size(); ++i) {
            addFighter(state, 10 + static_cast<int>(i), 2, around[i]).stats[statIndex(Stat::LOCK)] = c.locks[i];
        }
        const PathValidation result = validatePath(state, map, data, state.fighters[0], {Cell(5, 4)});
        const bool tackled = c.mpLost > 0 || c.apLost > 0;
        ASSERT_EQ(result.tackles.size(), tackled ? 1u : 0u) << c.what;
        if (tackled) {
            EXPECT_EQ(result.tackles[0], (Tackle{0, c.mpLost, c.apLost})) << c.what;
        }
        EXPECT_EQ(result.ap, 6 - c.apLost) << c.what;
        const int mpLeft = 4 - c.mpLost;
        // The step costs one more MP only if a point survives the tackle; otherwise the path is
        // empty.
        EXPECT_EQ(result.mp, mpLeft >= 1 ? mpLeft - 1 : mpLeft) << c.what;
        EXPECT_EQ(result.path.size(), mpLeft >= 1 ? 1u : 0u) << c.what;
        EXPECT_GE(result.mp, 0) << c.what;
        EXPECT_GE(result.ap, 0) << c.what;
    }
}

// The field is row-major, index y x width + x, with -1 where no source reaches. From (0, 0), the
// cells (2, 1), (2, 2) and (1, 2) get 3, 4 and 5 by going round the obstacle.
TEST(DistanceFields, breadthFirstOverWalkableCells) {
    const BattleMap map = mapFromRows({
        "...",
        ".#.",
        "~..",
    });
    using Field = std::vector<std::int32_t>;
    // No sources gives all zeros, while a source that is unwalkable or off the map leaves every
    // cell at -1.
    EXPECT_EQ(distanceFields(map, {}), Field(9, 0));
    EXPECT_EQ(distanceFields(map, {Cell(1, 1)}), Field(9, -1));
    EXPECT_EQ(distanceFields(map, {Cell(9, 9)}), Field(9, -1));
    EXPECT_EQ(distanceFields(map, {Cell(0, 0)}), (Field{0, 1, 2, 1, -1, 3, -1, 5, 4}));
    // Several sources give each cell its distance to the nearest one, and a repeated source
    // changes nothing.
    EXPECT_EQ(distanceFields(map, {Cell(0, 0), Cell(2, 2), Cell(0, 0)}), (Field{0, 1, 2, 1, -1, 1, -1, 1, 0}));
}

TEST(DistanceFields, fightersWallsAndClosedCellsAreIgnored) {
    // Only the map's walkability counts, so the field needs no state at all.
    const BattleMap map(4, 1);
    EXPECT_EQ(distanceFields(map, {Cell(3, 0)}), (std::vector<std::int32_t>{3, 2, 1, 0}));
}

}  // namespace
