/*
 * Checks how positions become draw-order diagonals: characterDiagonal buckets a character's
 * position and clamps the result to the map's diagonal count, cellDiagonal gives the unclamped
 * diagonal of a point, and clampDiagonal pulls any diagonal into the range 0 to count minus one.
 */
#include "client/render/DrawOrder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using sk::cellDiagonal;
using sk::characterDiagonal;
using sk::clampDiagonal;

TEST(IsometricRendererDrawOrderTest, walkerJoinsTheNearerDiagonalOnlyWhenItHasLeftTheFartherOne)
{
    struct Case {
        float x, y;
        int diagonal;
    };
    // Walking from (2, 3) to (3, 3) on a map of 20 diagonals.
    const Case cases[] = {
        {2.0f, 3.0f, 5}, {2.0005f, 3.0f, 5}, {2.5f, 3.0f, 6}, {2.9f, 3.0f, 6}, {3.0f, 3.0f, 6}, {2.002f, 3.0f, 6},
    };
    // A step of 0.0005 from (2, 3) toward (3, 3) still counts as diagonal 5, while a step of 0.002
    // already counts as 6.
    for (const Case& c : cases) {
        EXPECT_EQ(characterDiagonal(c.x, c.y, 20), c.diagonal) << c.x << "," << c.y;
    }
}

TEST(IsometricRendererDrawOrderTest, bucketsAreClampedToTheMapsDiagonals)
{
    EXPECT_EQ(characterDiagonal(-3.0f, 0.0f, 10), 0);
    EXPECT_EQ(characterDiagonal(40.0f, 40.0f, 10), 9);
    // An effect at (-0.6, 0) rounds to -1, then is clamped to 0.
    EXPECT_EQ(cellDiagonal(-0.6f, 0.0f), -1);
    EXPECT_EQ(clampDiagonal(cellDiagonal(-0.6f, 0.0f), 10), 0);
    EXPECT_EQ(clampDiagonal(cellDiagonal(12.0f, 3.0f), 10), 9);
    // A map with one diagonal clamps every value to 0.
    EXPECT_EQ(clampDiagonal(5, 1), 0);
}

TEST(IsometricRendererDrawOrderTest, cellDiagonalRoundsHalvesAwayFromZero)
{
    struct Case {
        float x, y;
        int diagonal;
    };
    // The cases fit rounding each coordinate on its own and then adding: (0.5, 0.5) gives 1 + 1 =
    // 2, and (1.5, -1.5) gives 2 - 2 = 0.
    const Case cases[] = {
        {0.5f, 0.5f, 2}, {0.49f, 0.5f, 1}, {-0.5f, 0.0f, -1}, {2.4f, 3.6f, 6}, {1.5f, -1.5f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellDiagonal(c.x, c.y), c.diagonal) << c.x << "," << c.y;
    }
}

TEST(IsometricRendererDrawOrderTest, wildPositionsDoNotOverflow)
{
    EXPECT_EQ(characterDiagonal(1.0e30f, 1.0e30f, 10), 9);
    EXPECT_EQ(characterDiagonal(-1.0e30f, 0.0f, 10), 0);
    // A NaN coordinate ends in diagonal 0.
    EXPECT_EQ(characterDiagonal(NAN, 0.0f, 10), 0);
}

} // namespace
