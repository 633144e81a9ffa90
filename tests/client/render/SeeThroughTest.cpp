/*
 * Tests the see-through helpers: the hole placed over a character, the choice of holes that cut
 * into a picture, and the alpha of the translucent fallback copy. Holes carry an ellipse centre,
 * radii and a diagonal, and selection packs the chosen ones into fixed arrays with a count.
 */
#include "client/render/SeeThrough.h"

#include "client/render/IsoProjection.h"

#include <gtest/gtest.h>

namespace {

using sk::SeeThroughHole;
using sk::SeeThroughSelection;

TEST(SeeThroughTest, holeSitsOverTheCharacterAndNeverShrinksBelowACell)
{
    // plateHeight goes into seeThroughHole; h is the height the hole is expected to be sized by.
    struct Case {
        float plateHeight;
        float h;
    };
    // No idle picture (0) and a short one both count as 60 pixels tall.
    const Case cases[] = {{0.0f, 60.0f}, {45.0f, 60.0f}, {110.0f, 110.0f}};
    // Worked case: plate 110 gives a centre 55 above the feet and a vertical radius of max(66, 50)
    // = 66; plate 0 counts as 60, giving a centre 30 above the feet and a radius of max(36, 50) =
    // 50.
    for (const Case& c : cases) {
        const SeeThroughHole hole = sk::seeThroughHole(2.0f, 3.0f, c.plateHeight, 5);
        const sf::Vector2f feet = sk::isoProject(2.0f, 3.0f);
        EXPECT_FLOAT_EQ(hole.centre.x, feet.x);
        EXPECT_FLOAT_EQ(hole.centre.y, feet.y - c.h / 2.0f);
        EXPECT_FLOAT_EQ(hole.radius.x, 40.0f);
        EXPECT_FLOAT_EQ(hole.radius.y, std::max(0.6f * c.h, 50.0f));
        EXPECT_EQ(hole.diagonal, 5);
    }
}

// The picture spans x 50 to 120 and y 20 to 170. The hole at x 300 starts at 260, and the one at x
// 160 starts at 120, exactly on the picture's right edge.
TEST(SeeThroughTest, onlyHolesBehindThePictureThatOverlapItApply)
{
    const std::vector<SeeThroughHole> holes = {
        {{100, 100}, {40, 50}, 3},  // behind, overlapping
        {{100, 100}, {40, 50}, 6},  // same diagonal as the picture: in front of it
        {{300, 100}, {40, 50}, 1},  // behind, far to the right
        {{160, 100}, {40, 50}, 2},  // touches the right edge exactly: not strictly overlapping
    };
    const sf::FloatRect picture(50, 20, 70, 150);
    const SeeThroughSelection selection = sk::selectSeeThroughHoles(holes, picture, 6);
    ASSERT_EQ(selection.count, 1);
    EXPECT_EQ(selection.centres[0], sf::Glsl::Vec2(100, 100));
    EXPECT_EQ(selection.radii[0], sf::Glsl::Vec2(40, 50));
    // Slots past the count are expected to stay zero.
    EXPECT_EQ(selection.centres[1], sf::Glsl::Vec2(0, 0));
}

// All ten holes overlap the 400 by 400 picture and sit behind diagonal 20. Only the first eight in
// the list are expected to be kept.
TEST(SeeThroughTest, atMostEightHolesAreKeptInListOrder)
{
    std::vector<SeeThroughHole> holes;
    for (int i = 0; i < 10; ++i) {
        holes.push_back({{100.0f + static_cast<float>(i), 100}, {40, 50}, i});
    }
    const SeeThroughSelection selection = sk::selectSeeThroughHoles(holes, {0, 0, 400, 400}, 20);
    ASSERT_EQ(selection.count, 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(selection.centres[static_cast<std::size_t>(i)].x, 100.0f + static_cast<float>(i));
    }
}

TEST(SeeThroughTest, fallbackCopyIsTranslucent)
{
    // The expected values fit alpha times 110 / 255. For example, 128 times 110 / 255 is about
    // 55.2, expected as 55.
    EXPECT_EQ(sk::seeThroughFallbackAlpha(255), 110);
    EXPECT_EQ(sk::seeThroughFallbackAlpha(128), 55);
    EXPECT_EQ(sk::seeThroughFallbackAlpha(0), 0);
}

} // namespace
