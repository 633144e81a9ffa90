/*
 * Checks the geometry rules: the unit step between two cells, the cells a spell can be launched on
 * for each launch pattern, the cells each area shape covers, and which of those cells are free.
 * Two helpers in the test, patternReaches and referenceZone, restate the rules in the simplest
 * form. The tests compare them cell by cell against isInRange, rangeCells and zoneCells over small
 * maps. The inputs include centres off the map, negative and huge sizes, and coordinates at the
 * int limits. Results are compared as ordered vectors, so the order of the cells is part of what
 * is checked.
 */
#include "BattleEngineLib/rules/Geometry.h"

#include "BattleEngineLib/rules/SpellRules.h"
#include "BattleEngineLib/rules/RulesTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

using namespace rulestest;
using sk::battle::AreaDef;
using sk::battle::LaunchPattern;
using sk::battle::Shape;
using sk::battle::direction;
using sk::battle::freeShapeCells;
using sk::battle::isInRange;
using sk::battle::rangeCells;
using sk::battle::zoneCells;

using Cells = std::vector<Cell>;

// Each axis steps by the sign of its difference, but only the longer axis moves unless both
// differences are equal. So (0,0) to (5,1) gives (1,0), while (0,0) to (2,-2) gives (1,-1). The
// last two cases have differences that do not fit in an int.
TEST(Direction, unitStepTowardsTheTarget) {
    struct Case {
        Cell from, to, expected;
    };
    const Case cases[] = {
        {Cell(3, 3), Cell(3, 3), Cell(0, 0)},    {Cell(0, 0), Cell(5, 1), Cell(1, 0)},
        {Cell(0, 0), Cell(-5, 4), Cell(-1, 0)},  {Cell(0, 0), Cell(1, 5), Cell(0, 1)},
        {Cell(0, 0), Cell(2, -2), Cell(1, -1)},  {Cell(4, 4), Cell(1, 1), Cell(-1, -1)},
        {Cell(0, 0), Cell(0, -3), Cell(0, -1)},  {Cell(0, 0), Cell(3, 3), Cell(1, 1)},
        {Cell(INT_MIN, INT_MIN), Cell(INT_MAX, INT_MAX), Cell(1, 1)},
        {Cell(INT_MAX, 0), Cell(INT_MIN, 1), Cell(-1, 0)},
    };
    for (const Case& c : cases) {
        // The message prints only the target, which is enough to find the failing case among
        // these.
        EXPECT_EQ(direction(c.from, c.to), c.expected) << c.to.x << "," << c.to.y;
    }
}

// Range and launch patterns ----------------------------------------------------

struct RangeSetup {
    // Each test gets a fresh 12 x 12 map with one fighter at (5, 5). caster refers to that fighter
    // inside state, and the member order makes state exist before the constructor adds it.
    BattleMap map{12, 12};
    BattleState state;
    GameData data;
    Fighter& caster;
    RangeSetup() : caster(addFighter(state, 1, 1, Cell(5, 5))) {}
};

// A LINE launch from (5,5) with range 1 to 3 reaches three cells along each of the four axis
// directions, 12 in all. They come back in row-major order (y first, then x), not grouped by arm.
TEST(RangeCells, lineSpellListsRowAndColumnRowByRow) {
    RangeSetup s;
    const SpellDef spell = makeSpell("line", 1, 3, LaunchPattern::LINE);
    const Cells expected = {Cell(5, 2), Cell(5, 3), Cell(5, 4), Cell(2, 5), Cell(3, 5), Cell(4, 5),
                            Cell(6, 5), Cell(7, 5), Cell(8, 5), Cell(5, 6), Cell(5, 7), Cell(5, 8)};
    EXPECT_EQ(rangeCells(s.state, s.map, s.data, s.caster, spell), expected);
}

// The RANGE stat only counts once rangeModifiable is set. Without it the bound is 3 and gives 12
// cells. With it the bound is 3 + 2 = 5, which gives 4 arms of 5 cells, 20 in all.
TEST(RangeCells, modifiableRangeAddsEffectiveRange) {
    RangeSetup s;
    s.caster.stats[sk::battle::statIndex(sk::battle::Stat::RANGE)] = 2;
    SpellDef spell = makeSpell("line", 1, 3, LaunchPattern::LINE);
    EXPECT_EQ(rangeCells(s.state, s.map, s.data, s.caster, spell).size(), 12u);
    spell.rangeModifiable = true;
    EXPECT_EQ(rangeCells(s.state, s.map, s.data, s.caster, spell).size(), 20u);
}

// 3 + (-4) would give a bound of -1, so maxRange clamps it up to the minimum of 2. That leaves
// exactly the 8 cells at Manhattan distance 2 from the caster.
TEST(RangeCells, boundNeverFallsBelowMinimumRange) {
    RangeSetup s;
    s.caster.stats[sk::battle::statIndex(sk::battle::Stat::RANGE)] = -4;
    SpellDef spell = makeSpell("near", 2, 3);
    spell.rangeModifiable = true;
    EXPECT_EQ(s.state.maxRange(s.data, s.caster, spell), 2);
    const Cells cells = rangeCells(s.state, s.map, s.data, s.caster, spell);
    ASSERT_EQ(cells.size(), 8u);
    for (const Cell cell : cells) {
        EXPECT_EQ(std::abs(cell.x - 5) + std::abs(cell.y - 5), 2);
    }
}

// SELF ignores the 3 to 7 range and returns only the caster's own cell.
TEST(RangeCells, selfLaunchGivesTheCasterCellAlone) {
    RangeSetup s;
    const SpellDef spell = makeSpell("self", 3, 7, LaunchPattern::SELF);
    EXPECT_EQ(rangeCells(s.state, s.map, s.data, s.caster, spell), Cells{Cell(5, 5)});
}

// For every distance-based pattern, the caster's own cell (distance 0) is listed exactly when the
// minimum range is 0.
TEST(RangeCells, casterCellOnlyWithMinimumZero) {
    RangeSetup s;
    for (const LaunchPattern launch : {LaunchPattern::CIRCLE, LaunchPattern::LINE, LaunchPattern::DIAGONAL, LaunchPattern::STAR}) {
        for (int minimum : {0, 1}) {
            const Cells cells = rangeCells(s.state, s.map, s.data, s.caster, makeSpell("s", minimum, 2, launch));
            const bool hasSelf = std::find(cells.begin(), cells.end(), Cell(5, 5)) != cells.end();
            EXPECT_EQ(hasSelf, minimum == 0) << static_cast<int>(launch);
        }
    }
}

// The distance table of the launch patterns, written out for the check below.
bool patternReaches(LaunchPattern launch, Cell origin, Cell cell, int minimum, int maximum) {
    // Differences are taken in long long so that origins far off the map, and cells at the int
    // limits, cannot overflow.
    const long long ax = std::llabs(static_cast<long long>(cell.x) - origin.x);
    const long long ay = std::llabs(static_cast<long long>(cell.y) - origin.y);
    // -1 marks a cell the pattern cannot reach at all. SELF leaves it at -1, so it never matches
    // here.
    long long d = -1;
    switch (launch) {
    case LaunchPattern::CIRCLE: d = ax + ay; break;
    case LaunchPattern::LINE: d = (ax == 0 || ay == 0) ? ax + ay : -1; break;
    case LaunchPattern::DIAGONAL: d = ax == ay ? ax : -1; break;
    // STAR is the union of LINE and DIAGONAL. Axis cells are measured by Manhattan distance, and
    // diagonal cells by their step count.
    case LaunchPattern::STAR: d = (ax == 0 || ay == 0) ? ax + ay : (ax == ay ? ax : -1); break;
    case LaunchPattern::SELF: break;
    }
    // d is at least 0 exactly when the pattern reached the cell, so that test keeps a minimum of 0
    // from admitting unreachable cells.
    return d >= 0 && d >= minimum && d <= maximum;
}

// The (3, 2) pair has its maximum below its minimum; the expectation raises it to the minimum, so
// only distance 3 is accepted. Origins such as (-3, 4) and (20, 20) lie off the map, yet their
// in-map cells must still be found.
TEST(RangeCells, everyPatternMatchesItsDistanceTableOnTheWholeMap) {
    const Cell origins[] = {Cell(0, 0), Cell(5, 5), Cell(11, 3), Cell(-3, 4), Cell(20, 20), Cell(6, -2)};
    for (const LaunchPattern launch : {LaunchPattern::CIRCLE, LaunchPattern::LINE, LaunchPattern::DIAGONAL, LaunchPattern::STAR}) {
        for (const Cell origin : origins) {
            for (const auto& [minimum, maximum] : {std::pair{0, 0}, {1, 1}, {1, 4}, {2, 6}, {0, 30}, {3, 2}}) {
                RangeSetup s;
                // Only the caster's cell changes; the stats and the spell are what each
                // combination sets up from scratch.
                s.caster.cell = origin;
                const SpellDef spell = makeSpell("s", minimum, maximum, launch);
                Cells expected;
                for (int y = 0; y < 12; ++y) {
                    for (int x = 0; x < 12; ++x) {
                        // Walking y outside and x inside builds the expected list in the same
                        // row-major order that rangeCells must return.
                        if (patternReaches(launch, origin, Cell(x, y), minimum, std::max(minimum, maximum))) {
                            expected.push_back(Cell(x, y));
                        }
                        // isInRange is handed the clamped bound directly, so it has to agree with
                        // the table cell by cell, without the stat lookup.
                        EXPECT_EQ(isInRange(s.map, origin, spell, std::max(minimum, maximum), Cell(x, y)),
                                  patternReaches(launch, origin, Cell(x, y), minimum, std::max(minimum, maximum)));
                    }
                }
                EXPECT_EQ(rangeCells(s.state, s.map, s.data, s.caster, spell), expected)
                    << static_cast<int>(launch) << " from " << origin.x << "," << origin.y << " " << minimum << "-" << maximum;
            }
        }
    }
}

// Adding RANGE INT_MAX to INT_MAX must stay at INT_MAX rather than wrap. From x = INT_MIN, every
// map cell is 2^31 or more away, so nothing is in range. Moved to (0,0), the caster reaches all
// 144 cells.
TEST(RangeCells, extremeCasterCellAndRangeDoNotOverflow) {
    RangeSetup s;
    s.caster.cell = Cell(INT_MIN, INT_MAX);
    SpellDef spell = makeSpell("far", 0, INT_MAX);
    spell.rangeModifiable = true;
    s.caster.stats[sk::battle::statIndex(sk::battle::Stat::RANGE)] = INT_MAX;
    EXPECT_EQ(s.state.maxRange(s.data, s.caster, spell), INT_MAX);
    EXPECT_TRUE(rangeCells(s.state, s.map, s.data, s.caster, spell).empty());
    s.caster.cell = Cell(0, 0);
    EXPECT_EQ(rangeCells(s.state, s.map, s.data, s.caster, spell).size(), 144u);
}

// Areas --------------------------------------------------------------------------

// The candidate walk of every shape exactly as the rules list it, filtered to
// the map; only usable for small sizes.
Cells referenceZone(const BattleMap& map, Cell from, Cell to, Shape shape, int s) {
    // Candidates are listed first and filtered to the map afterwards, so zoneCells must keep the
    // same candidate order after dropping off-map cells.
    Cells candidates;
    const int cx = to.x;
    const int cy = to.y;
    // LINE and PERPENDICULAR need a direction. When the target is the caster's cell the walk uses
    // +x, so (2,2) to (2,2) with size 2 gives (2,2), (3,2), (4,2).
    const Cell u = from == to ? Cell(1, 0) : direction(from, to);
    switch (shape) {
    case Shape::SINGLE: candidates.push_back(to); break;
    case Shape::CIRCLE:
    case Shape::SQUARE:
    case Shape::RING:
        // A negative size skips these loops, so CIRCLE, SQUARE and RING come out empty. Size 0
        // gives only the centre, since d is 0 there.
        for (int oy = -s; oy <= s; ++oy) {
            for (int ox = -s; ox <= s; ++ox) {
                const int d = std::abs(ox) + std::abs(oy);
                if (shape == Shape::SQUARE || (shape == Shape::CIRCLE && d <= s) || (shape == Shape::RING && d == s)) {
                    candidates.push_back(Cell(cx + ox, cy + oy));
                }
            }
        }
        break;
    case Shape::CROSS:
        // CROSS always contains the centre, even for a negative size. Then each step k adds +x,
        // -x, +y and -y in that order.
        candidates.push_back(to);
        for (int k = 1; k <= s; ++k) {
            candidates.insert(candidates.end(), {Cell(cx + k, cy), Cell(cx - k, cy), Cell(cx, cy + k), Cell(cx, cy - k)});
        }
        break;
    case Shape::LINE:
        // A LINE starts at the target and covers size + 1 cells along u, and is empty for a
        // negative size.
        for (int k = 0; k <= s; ++k) {
            candidates.push_back(Cell(cx + k * u.x, cy + k * u.y));
        }
        break;
    case Shape::PERPENDICULAR:
        candidates.push_back(to);
        for (int k = 1; k <= s; ++k) {
            // (-u.y, u.x) is u turned by a quarter, followed by its opposite. From (2,2) to (4,2),
            // u = (1,0), which gives (4,3) and then (4,1).
            candidates.insert(candidates.end(), {Cell(cx - k * u.y, cy + k * u.x), Cell(cx + k * u.y, cy - k * u.x)});
        }
        break;
    }
    Cells inside;
    for (const Cell c : candidates) {
        if (map.contains(c)) {
            inside.push_back(c);
        }
    }
    return inside;
}

// All seven shapes, for the exhaustive loops below.
constexpr Shape kShapes[] = {Shape::SINGLE, Shape::CIRCLE,        Shape::CROSS, Shape::SQUARE,
                             Shape::LINE,   Shape::PERPENDICULAR, Shape::RING};

// The cases cover: a cross at a corner keeping 3 cells, diagonal lines and perpendiculars,
// negative sizes, an unknown shape value giving nothing, an off-map target, and a square clipped
// at the far corner.
TEST(ZoneCells, workedExamples) {
    const BattleMap map(10, 10);
    struct Case {
        Cell from, to;
        Shape shape;
        int size;
        Cells expected;
    };
    const Case cases[] = {
        {Cell(3, 3), Cell(0, 0), Shape::CROSS, 1, {Cell(0, 0), Cell(1, 0), Cell(0, 1)}},
        {Cell(2, 2), Cell(4, 3), Shape::LINE, 2, {Cell(4, 3), Cell(5, 3), Cell(6, 3)}},
        {Cell(2, 2), Cell(4, 4), Shape::LINE, 2, {Cell(4, 4), Cell(5, 5), Cell(6, 6)}},
        {Cell(2, 2), Cell(2, 2), Shape::LINE, 2, {Cell(2, 2), Cell(3, 2), Cell(4, 2)}},
        {Cell(2, 2), Cell(4, 2), Shape::PERPENDICULAR, 1, {Cell(4, 2), Cell(4, 3), Cell(4, 1)}},
        {Cell(2, 2), Cell(4, 4), Shape::PERPENDICULAR, 1, {Cell(4, 4), Cell(3, 5), Cell(5, 3)}},
        {Cell(0, 0), Cell(5, 5), Shape::RING, 1, {Cell(5, 4), Cell(4, 5), Cell(6, 5), Cell(5, 6)}},
        {Cell(0, 0), Cell(5, 5), Shape::RING, 0, {Cell(5, 5)}},
        {Cell(0, 0), Cell(5, 5), Shape::CIRCLE, -1, {}},
        {Cell(0, 0), Cell(5, 5), Shape::SQUARE, -1, {}},
        {Cell(0, 0), Cell(5, 5), Shape::RING, -1, {}},
        {Cell(0, 0), Cell(5, 5), Shape::LINE, -1, {}},
        {Cell(0, 0), Cell(5, 5), Shape::SINGLE, -1, {Cell(5, 5)}},
        {Cell(0, 0), Cell(5, 5), Shape::CROSS, -1, {Cell(5, 5)}},
        {Cell(0, 0), Cell(5, 5), Shape::PERPENDICULAR, -1, {Cell(5, 5)}},
        {Cell(0, 0), Cell(5, 5), static_cast<Shape>(9), 2, {}},
        {Cell(0, 0), Cell(-1, 5), Shape::SINGLE, 0, {}},
        {Cell(0, 0), Cell(9, 9), Shape::SQUARE, 1, {Cell(8, 8), Cell(9, 8), Cell(8, 9), Cell(9, 9)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zoneCells(map, c.from, c.to, AreaDef{c.shape, c.size}), c.expected)
            << "shape " << static_cast<int>(c.shape) << " size " << c.size;
    }
}

// Sizes run from -2 to 7, and centres and casters lie both on and off the 8 x 6 map. ASSERT stops
// at the first mismatch instead of repeating it for every later cell.
TEST(ZoneCells, matchesTheCandidateWalkForSmallSizesAndAnyCentre) {
    const BattleMap map(8, 6);
    const Cell froms[] = {Cell(3, 2), Cell(0, 0), Cell(7, 5), Cell(-4, 9), Cell(3, 9)};
    for (const Shape shape : kShapes) {
        for (int size = -2; size <= 7; ++size) {
            for (int cy = -4; cy <= 9; ++cy) {
                for (int cx = -4; cx <= 11; ++cx) {
                    for (const Cell from : froms) {
                        const Cell to(cx, cy);
                        ASSERT_EQ(zoneCells(map, from, to, AreaDef{shape, size}), referenceZone(map, from, to, shape, size))
                            << "shape " << static_cast<int>(shape) << " size " << size << " at " << cx << "," << cy
                            << " from " << from.x << "," << from.y;
                    }
                }
            }
        }
    }
}

TEST(ZoneCells, hugeSizesVisitOnlyTheMap) {
    // A size of 10^9 (or the int maximum) from game data must cost no more than
    // the map: the result is the same as with a size that already covers it.
    // A walk proportional to the size would hang here; ctest's time limit
    // catches that.
    const BattleMap map(8, 6);
    for (const Shape shape : kShapes) {
        for (const int huge : {1000000000, INT_MAX}) {
            for (const Cell to : {Cell(3, 2), Cell(-5, 2), Cell(4, 10), Cell(12, -7), Cell(0, 0)}) {
                const Cell from(1, 1);
                // From any tested centre, every cell of the 8 x 6 map lies within 24 steps, so
                // size 40 already covers whatever is on the map. A RING of a huge size lies wholly
                // off it.
                const Cells expected = shape == Shape::RING ? Cells{} : referenceZone(map, from, to, shape, 40);
                EXPECT_EQ(zoneCells(map, from, to, AreaDef{shape, huge}), expected)
                    << "shape " << static_cast<int>(shape) << " at " << to.x << "," << to.y;
            }
        }
    }
    // Far outside the map and at the coordinate limits nothing is found.
    for (const Shape shape : kShapes) {
        // At the coordinate limits no exact list is expected; every returned cell must still be on
        // the map.
        for (const Cell to : {Cell(INT_MAX, INT_MAX), Cell(INT_MIN, INT_MIN), Cell(INT_MAX, 2), Cell(3, INT_MIN)}) {
            for (const Cell from : {Cell(INT_MIN, INT_MIN), Cell(0, 0), Cell(INT_MAX, INT_MAX)}) {
                const Cells cells = zoneCells(map, from, to, AreaDef{shape, INT_MAX});
                for (const Cell c : cells) {
                    EXPECT_TRUE(map.contains(c));
                }
            }
        }
    }
}

TEST(FreeShapeCells, keepsWalkableCellsWithoutFighterOrWall) {
    BattleMap map(6, 6);
    map.setCell(Cell(3, 2), false, false);  // hole
    BattleState state;
    addFighter(state, 1, 1, Cell(0, 2));
    addFighter(state, 2, 2, Cell(2, 3));                 // alive: not free
    addFighter(state, 3, 2, Cell(2, 1)).alive = false;  // dead: free
    state.blocks.push_back(makeBlock(Cell(1, 2), false, true));  // any wall: not free
    state.closeCell(Cell(2, 2));                                 // closed: still free
    state.orbs.push_back(sk::battle::Orb{7, "heal", Cell(2, 4)});
    // The circle's candidates (2,1), (1,2), (2,2), (3,2), (2,3) lose the wall, the hole and the
    // live fighter, and keep the dead fighter's cell and the closed cell.
    const Cells cells = freeShapeCells(state, map, Cell(0, 2), Cell(2, 2), AreaDef{Shape::CIRCLE, 1});
    EXPECT_EQ(cells, (Cells{Cell(2, 1), Cell(2, 2)}));
    const Cells cross = freeShapeCells(state, map, Cell(0, 2), Cell(2, 2), AreaDef{Shape::CROSS, 2});
    // The cross also drops the caster at (0,2), but keeps the orb cell (2,4). The candidate order
    // is kept.
    EXPECT_EQ(cross, (Cells{Cell(2, 2), Cell(2, 1), Cell(4, 2), Cell(2, 4), Cell(2, 0)}));
}

}  // namespace
