/*
 * Checks the health bar drawn over an overlay sprite and the hit-point text of a character plate.
 * overlayHpBar turns a position, hit points and a bar height into a filled rectangle, its dark
 * backing and a colour. plateHpText formats hit points over their maximum.
 */
#include "client/render/Plate.h"

#include "client/render/OverlaySprite.h"

#include <gtest/gtest.h>

namespace {

// Builds an overlay on a cell with the given hit points; barHeight is how far above the cell
// centre the bar's top sits.
sk::OverlaySprite overlay(float x, float y, int hp, int maxHp, float barHeight = 40.0f)
{
    sk::OverlaySprite sprite;
    sprite.x = x;
    sprite.y = y;
    sprite.hp = hp;
    sprite.maxHp = maxHp;
    sprite.barHeight = barHeight;
    return sprite;
}

TEST(PlateTest, barLengthAndColourFollowTheShareOfHitPointsLeft)
{
    struct Case {
        int hp, maxHp;
        float width;
        sf::Color color;
    };
    const sf::Color grey(200, 200, 210), amber(240, 180, 70), red(230, 80, 60);
    const Case cases[] = {
        {4, 4, 54.0f, grey},   {3, 4, 40.5f, grey},  {2, 4, 27.0f, amber}, {11, 20, 29.7f, grey},
        {1, 4, 13.5f, red},    {0, 4, 0.0f, red},    {-3, 4, 0.0f, red},  {9, 4, 54.0f, grey},
        {26, 100, 14.04f, amber}, {25, 100, 13.5f, red},
    };
    // The fill is 54 pixels times the share of hit points left, kept within 0 to 54, so 9/4 stays
    // at 54. Above half the bar is grey, above a quarter amber, otherwise red, so 2/4 is amber and
    // 25/100 is red.
    for (const Case& c : cases) {
        const sk::HpBarLayout bar = sk::overlayHpBar(overlay(2, 1, c.hp, c.maxHp));
        EXPECT_NEAR(bar.fill.width, c.width, 1e-4) << c.hp << "/" << c.maxHp;
        EXPECT_EQ(bar.fillColor, c.color) << c.hp << "/" << c.maxHp;
        EXPECT_FLOAT_EQ(bar.fill.height, 7.0f);
        EXPECT_FLOAT_EQ(bar.back.width, 56.0f);
        EXPECT_FLOAT_EQ(bar.back.height, 9.0f);
    }
}

TEST(PlateTest, barSitsAboveTheCellCentreOnWholePixels)
{
    // Cell (2, 1): centre (120, 120); X = 120 - 27 = 93; Y = 120 - 40.5.
    const sk::HpBarLayout bar = sk::overlayHpBar(overlay(2, 1, 1, 2, 40.5f));
    EXPECT_EQ(bar.fill.left, 93.0f);
    EXPECT_EQ(bar.fill.top, 79.0f);
    // The 56 x 9 backing starts one pixel up and left of the 7-pixel-high fill, framing it; the
    // top of 79.5 becomes 79.
    EXPECT_EQ(bar.back.left, 92.0f);
    EXPECT_EQ(bar.back.top, 78.0f);
    EXPECT_EQ(sk::kHpBarBackColor, sf::Color(20, 20, 25, 210));
}

TEST(PlateTest, hitPointTextShowsAMaximumEvenWithoutOne)
{
    EXPECT_EQ(sk::plateHpText(5, 0), "5/5");
    EXPECT_EQ(sk::plateHpText(1, 0), "1/1");
    // With no positive maximum, the hit points stand in as the maximum, but never below 1, so 0
    // over -1 reads 0/1.
    EXPECT_EQ(sk::plateHpText(0, -1), "0/1");
    EXPECT_EQ(sk::plateHpText(12, 30), "12/30");
}

} // namespace
