#include "client/render/IsoProjection.h"

#include <gtest/gtest.h>

namespace {

using sk::isCellOnMap;
using sk::isoProject;
using sk::pickCell;

TEST(IsoProjectionTest, cellsProjectToTheCentreOfTheirDiamond)
{
    struct Case {
        float x, y, px, py;
    };
    const Case cases[] = {
        {0, 0, 60, 30}, {1, 0, 120, 60}, {0, 1, 0, 60}, {3, 2, 120, 180}, {0.5f, 0, 90, 45}, {2.25f, 1.5f, 105, 142.5f},
    };
    for (const Case& c : cases) {
        const sf::Vector2f p = isoProject(c.x, c.y);
        EXPECT_FLOAT_EQ(p.x, c.px) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.py) << c.x << "," << c.y;
    }
}

// Every cell of several map sizes is picked back from its centre and from
// points well inside its diamond, and nothing outside the map is on it.
TEST(IsoProjectionTest, pickingInvertsTheProjectionOnEveryCell)
{
    const sf::Vector2i sizes[] = {{1, 1}, {5, 3}, {3, 7}, {15, 15}, {25, 17}, {31, 21}};
    const sf::Vector2f insideOffsets[] = {{0, 0}, {50, 0}, {-50, 0}, {0, 24}, {0, -24}, {25, 12}, {-25, -12}};
    for (const sf::Vector2i size : sizes) {
        for (int x = 0; x < size.x; ++x) {
            for (int y = 0; y < size.y; ++y) {
                const sf::Vector2f centre = isoProject(static_cast<float>(x), static_cast<float>(y));
                for (const sf::Vector2f offset : insideOffsets) {
                    const sf::Vector2i picked = pickCell(centre + offset);
                    ASSERT_EQ(picked, sf::Vector2i(x, y))
                        << "map " << size.x << "x" << size.y << " offset " << offset.x << "," << offset.y;
                    ASSERT_TRUE(isCellOnMap(picked, size.x, size.y));
                }
            }
        }
        // One step outside each side of the map is off it.
        for (int x = -1; x <= size.x; ++x) {
            for (int y = -1; y <= size.y; ++y) {
                const bool inside = x >= 0 && y >= 0 && x < size.x && y < size.y;
                const sf::Vector2i picked = pickCell(isoProject(static_cast<float>(x), static_cast<float>(y)));
                EXPECT_EQ(isCellOnMap(picked, size.x, size.y), inside) << x << "," << y;
            }
        }
    }
}

TEST(IsoProjectionTest, pickingOnCornersFollowsTheRoundingRule)
{
    EXPECT_EQ(pickCell({60, 30}), sf::Vector2i(0, 0));
    // The left corner of cell (0, 0) belongs to (0, 1).
    EXPECT_EQ(pickCell({0, 30}), sf::Vector2i(0, 1));
    // Above the top corner of the map: negative, so off the map.
    const sf::Vector2i above = pickCell({60, -1});
    EXPECT_FALSE(isCellOnMap(above, 10, 10));
    EXPECT_LT(std::min(above.x, above.y), 0);
}

TEST(IsoProjectionTest, characterPixelsAreTruncatedTowardZero)
{
    EXPECT_EQ(sk::characterPixel(0.0f, 0.0f), sf::Vector2f(60, 30));
    // (0.51 - 0) x 120 / 2 = 30.6 -> 30; (0.51 x 60) / 2 = 15.3 -> 15.
    EXPECT_EQ(sk::characterPixel(0.51f, 0.0f), sf::Vector2f(90, 45));
    // (0 - 1.51) x 60 = -90.6 -> -90, not -91.
    EXPECT_EQ(sk::characterPixel(0.0f, 1.51f), sf::Vector2f(-30, 75));
}

} // namespace
