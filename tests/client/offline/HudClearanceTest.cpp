// Where a top panel goes when the HUD and what its text talks about leave it little room.

#include "client/offline/HudClearance.h"

#include <gtest/gtest.h>

namespace {

bool meets(const sf::FloatRect& a, const sf::FloatRect& b)
{
    return a.left + a.width > b.left && b.left + b.width > a.left && a.top + a.height > b.top &&
           b.top + b.height > a.top;
}

// A 1000 x 700 window whose fighter panel and turn order fill the top corners and whose controls fill the bottom;
// what the panel must leave in view stands in the middle, so that no place 480 pixels wide is left beside it.
sk::HudKeepClear crowdedHud()
{
    sk::HudKeepClear hud;
    hud.view = {1000.f, 700.f};
    hud.fighterPanel = {15.f, 15.f, 400.f, 200.f};
    hud.turnOrderLeft = 605.f;
    hud.others = {{605.f, 15.f, 380.f, 300.f}, {0.f, 600.f, 1000.f, 100.f}};
    return hud;
}

const std::vector<sf::FloatRect> kInView = {{300.f, 225.f, 400.f, 375.f}};

// The panel's text keeps its area: narrower means taller.
float heightFor(float width)
{
    return 60000.f / width;
}

TEST(HudClearance, aPanelNarrowsBelowItsLeastWidthOnlyToLeaveWhatItTalksAboutInView)
{
    struct Case {
        const char* what;
        std::vector<sf::FloatRect> inView;
        float narrowest;
        float width;
        bool clearOfInView;
    };
    const Case cases[] = {
        {"nothing to leave in view: the least width", {}, 280.f, 480.f, true},
        {"no narrower width allowed: the view is covered", kInView, 0.f, 480.f, false},
        {"allowed to narrow: it does, and leaves the view", kInView, 280.f, 280.f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const sk::HudKeepClear hud = crowdedHud();
        const sf::FloatRect place =
            sk::placeClearOfHud({15.f, 225.f}, 480.f, 480.f, heightFor, hud, c.inView, true, c.narrowest);
        EXPECT_FLOAT_EQ(place.width, c.width);
        EXPECT_FLOAT_EQ(place.height, heightFor(c.width));
        EXPECT_FALSE(meets(place, hud.fighterPanel));
        for (const sf::FloatRect& part : hud.others) {
            EXPECT_FALSE(meets(place, part));
        }
        for (const sf::FloatRect& shown : c.inView) {
            EXPECT_EQ(!meets(place, shown), c.clearOfInView);
        }
    }
}

} // namespace
