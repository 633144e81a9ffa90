/*
 * Checks hasLineOfSight. Each example walk from (0, 0) is placed in all eight mirrorings and swaps
 * around the middle of a 21 x 21 map. A single blocker is tried at every cell of the box between
 * the two ends, and sight must fail exactly when that cell is one the walk looks at. A corner is
 * passed only between two side cells, so it blocks only when both of them block. The other tests
 * list what counts as an obstacle: live fighters, sight-blocking walls and sight-blocking cells,
 * but never the end cells themselves.
 */
#include "BattleEngineLib/rules/Geometry.h"

#include "BattleEngineLib/rules/RulesTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using namespace rulestest;
using sk::battle::Block;

// One walk of the worked examples, from (0, 0): the cells the walk looks at, and
// the corners it passes through (as their two side cells).
struct SightWalk {
    Cell to;
    std::vector<Cell> lookedAt;
    // Corner sides are never among the looked-at cells, so one side alone leaves sight open; only
    // the pair shuts it.
    std::vector<std::pair<Cell, Cell>> corners;
};

// The walk to (1,1) looks at no cell at all and passes one corner. The walk to (5,0) stays on its
// row, and the walk to (7,1) crosses a single corner midway.
const std::vector<SightWalk> kWalks = {
    {Cell(2, 1), {Cell(1, 0), Cell(1, 1)}, {}},
    {Cell(4, 2), {Cell(1, 0), Cell(1, 1), Cell(2, 1), Cell(3, 1), Cell(3, 2)}, {}},
    {Cell(1, 1), {}, {{Cell(1, 0), Cell(0, 1)}}},
    {Cell(2, 2), {Cell(1, 1)}, {{Cell(1, 0), Cell(0, 1)}, {Cell(2, 1), Cell(1, 2)}}},
    {Cell(3, 1), {Cell(1, 0), Cell(2, 1)}, {{Cell(2, 0), Cell(1, 1)}}},
    {Cell(7, 1), {Cell(1, 0), Cell(2, 0), Cell(3, 0), Cell(4, 1), Cell(5, 1), Cell(6, 1)}, {{Cell(4, 0), Cell(3, 1)}}},
    {Cell(5, 0), {Cell(1, 0), Cell(2, 0), Cell(3, 0), Cell(4, 0)}, {}},
};

// The example walks are checked in all eight orientations (mirrors and the
// diagonal swap) around an origin in the middle of a 21 x 21 map.
struct Orientation {
    // sx and sy mirror each axis, and swap exchanges x and y before the mirroring.
    int sx;
    int sy;
    bool swap;
};

constexpr Orientation kOrientations[] = {{1, 1, false},  {-1, 1, false}, {1, -1, false}, {-1, -1, false},
                                         {1, 1, true},   {-1, 1, true},  {1, -1, true},  {-1, -1, true}};
// The middle of the 21 x 21 map, so offsets of up to 10 in any direction stay on the map.
const Cell kOrigin(10, 10);

Cell orient(Cell offset, Orientation o) {
    const int x = o.swap ? offset.y : offset.x;
    const int y = o.swap ? offset.x : offset.y;
    // For example, offset (7,1) with {-1, 1, true} swaps to (1,7) and lands on (9, 17).
    return Cell(kOrigin.x + o.sx * x, kOrigin.y + o.sy * y);
}

// Builds a new map and an empty state on each call, so the blockers from one check never carry
// into the next. The third flag of setCell is the one that blocks sight.
bool sightWith(const std::vector<Cell>& blockers, Cell from, Cell to) {
    BattleMap map(21, 21);
    for (const Cell cell : blockers) {
        map.setCell(cell, true, true);
    }
    const BattleState state;
    return state.hasLineOfSight(map, from, to);
}

TEST(LineOfSight, exampleWalksLookAtExactlyTheListedCells) {
    for (const SightWalk& walk : kWalks) {
        for (const Orientation o : kOrientations) {
            const Cell from = orient(Cell(0, 0), o);
            const Cell to = orient(walk.to, o);
            std::vector<Cell> lookedAt;
            for (const Cell offset : walk.lookedAt) {
                lookedAt.push_back(orient(offset, o));
            }
            // With nothing in the way, every example walk sees its target.
            EXPECT_TRUE(sightWith({}, from, to));
            // A single blocker anywhere in the box between the ends blocks only
            // when it is one of the cells looked at.
            for (int y = std::min(from.y, to.y); y <= std::max(from.y, to.y); ++y) {
                for (int x = std::min(from.x, to.x); x <= std::max(from.x, to.x); ++x) {
                    const Cell cell(x, y);
                    // The end cells are left out, because a blocker on either end never hides the
                    // target.
                    if (cell == from || cell == to) {
                        continue;
                    }
                    const bool looked = std::find(lookedAt.begin(), lookedAt.end(), cell) != lookedAt.end();
                    EXPECT_EQ(sightWith({cell}, from, to), !looked)
                        << "to (" << walk.to.x << ", " << walk.to.y << ") orientation " << o.sx << o.sy << o.swap
                        << " blocker (" << x << ", " << y << ")";
                }
            }
            // Blocking both sides of each listed corner must shut the walk.
            for (const auto& corner : walk.corners) {
                const Cell a = orient(corner.first, o);
                const Cell b = orient(corner.second, o);
                EXPECT_FALSE(sightWith({a, b}, from, to)) << "corner of example to (" << walk.to.x << ", " << walk.to.y << ")";
            }
        }
    }
}

// Sight from a cell to itself holds even though that cell blocks sight and a fighter stands on it.
TEST(LineOfSight, sameCellAlwaysSees) {
    BattleMap map(3, 3);
    map.setCell(Cell(1, 1), false, true);
    BattleState state;
    addFighter(state, 1, 1, Cell(1, 1));
    EXPECT_TRUE(state.hasLineOfSight(map, Cell(1, 1), Cell(1, 1)));
}

TEST(LineOfSight, cornerIsShutByAnyTwoKindsOfBlockingSides) {
    // From (0, 0) to (1, 1): sides (1, 0) (terrain) and (0, 1) (a fighter); the
    // fighter on the target never hides it.
    BattleMap map(4, 4);
    map.setCell(Cell(1, 0), true, true);
    BattleState state;
    addFighter(state, 1, 1, Cell(0, 1));
    addFighter(state, 2, 2, Cell(1, 1));
    EXPECT_FALSE(state.hasLineOfSight(map, Cell(0, 0), Cell(1, 1)));
    // fighters[0] is the one on the side cell (0,1). Once it is dead, only the terrain side
    // blocks, and one side is not enough.
    state.fighters[0].alive = false;
    EXPECT_TRUE(state.hasLineOfSight(map, Cell(0, 0), Cell(1, 1)));
}

// place sets up one obstacle on a fresh state and map, and sees is the expected result.
struct SightObstacle {
    const char* what;
    void (*place)(BattleState&, BattleMap&);
    bool sees;
};

TEST(LineOfSight, obstaclesBetweenTheEnds) {
    // Caster at (0, 2), target at (4, 2); the walk looks at (1, 2), (2, 2), (3, 2).
    const SightObstacle cases[] = {
        {"nothing", [](BattleState&, BattleMap&) {}, true},
        {"alive enemy", [](BattleState& s, BattleMap&) { addFighter(s, 5, 2, Cell(2, 2)); }, false},
        {"alive ally", [](BattleState& s, BattleMap&) { addFighter(s, 5, 1, Cell(2, 2)); }, false},
        {"dead fighter", [](BattleState& s, BattleMap&) { addFighter(s, 5, 2, Cell(2, 2)).alive = false; }, true},
        {"fighter on the target", [](BattleState& s, BattleMap&) { addFighter(s, 5, 2, Cell(4, 2)); }, true},
        {"wall that blocks sight", [](BattleState& s, BattleMap&) { s.blocks.push_back(makeBlock(Cell(3, 2), true, true)); }, false},
        {"wall that only blocks movement", [](BattleState& s, BattleMap&) { s.blocks.push_back(makeBlock(Cell(3, 2), true, false)); }, true},
        {"wall on the target", [](BattleState& s, BattleMap&) { s.blocks.push_back(makeBlock(Cell(4, 2), true, true)); }, true},
        {"sight-blocking cell", [](BattleState&, BattleMap& m) { m.setCell(Cell(1, 2), true, true); }, false},
        {"hole that lets sight through", [](BattleState&, BattleMap& m) { m.setCell(Cell(1, 2), false, false); }, true},
        {"target cell itself blocks sight", [](BattleState&, BattleMap& m) { m.setCell(Cell(4, 2), false, true); }, true},
        {"closed cell", [](BattleState& s, BattleMap&) { s.closeCell(Cell(2, 2)); }, true},
        {"orb", [](BattleState& s, BattleMap&) { s.orbs.push_back(sk::battle::Orb{1, "heal", Cell(2, 2)}); }, true},
    };
    // Each case gets its own map and state, with the caster placed before the obstacle.
    for (const SightObstacle& c : cases) {
        BattleMap map(5, 5);
        BattleState state;
        addFighter(state, 1, 1, Cell(0, 2));
        c.place(state, map);
        EXPECT_EQ(state.hasLineOfSight(map, Cell(0, 2), Cell(4, 2)), c.sees) << c.what;
    }
}

TEST(LineOfSight, extremeCoordinatesDoNotOverflow) {
    const BattleMap map(4, 4);
    const BattleState state;
    // Both ends lie far off the 4 x 4 map, next to the int limits, so the walk has to work out
    // their differences without overflow. Nothing on the map lies between them, and sight is
    // expected.
    EXPECT_TRUE(state.hasLineOfSight(map, Cell(2147483647, 0), Cell(2147483640, 3)));
    EXPECT_TRUE(state.hasLineOfSight(map, Cell(-2147483647 - 1, 5), Cell(-2147483647 - 1, 9)));
}

}  // namespace
