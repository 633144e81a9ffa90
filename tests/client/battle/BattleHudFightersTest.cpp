// The HUD's free texts that speak of the moment (the surrender banner, the toast, the hint line) keep off the
// fighters its owner says stand in the window, and come back to their places once the fighters have gone; the
// surrender request lies on the HUD's backing, its lines whole.

#include "HudTestSupport.h"

#include "client/ui/String.h"
#include "support/LayoutRects.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class HudFighters : public hudtest::HudFixture {};

TEST_F(HudFighters, theBannerTheToastAndTheHintMoveOffFightersStandingOnThemAndComeBackOnceTheyLeave)
{
    hud->layout(1280, 720);
    hud->setSurrenderBanner(ui::fromUtf8("Alice veut abandonner (29 s)\nCliquez « Abandonner » pour confirmer"));
    hud->showToast(ui::fromUtf8("Bien joué !"), sf::Color(120, 255, 120), 1.5f);
    hud->setHint(ui::fromUtf8("Eau : bloque le passage, pas la vue (on tire par-dessus)"));
    const std::vector<ui::Widget::Ptr> texts = {hud->surrenderBannerLabel(), hud->toastLabel(), hud->hintLabel()};
    std::vector<sf::FloatRect> usual;
    for (const ui::Widget::Ptr& text : texts)
        usual.push_back(sktest::rectOf(*text));
    const float bannerHeight = usual.front().height;

    // A fighter's plate and body over the middle of each text.
    std::vector<sf::FloatRect> fighters;
    for (const sf::FloatRect& place : usual) {
        const float middle = place.left + place.width / 2;
        fighters.push_back({middle - 50, place.top - 20, 100, 30});
        fighters.push_back({middle - 35, place.top + 10, 70, place.height});
    }
    hud->keepOffFighters(fighters);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const sf::FloatRect shown = sktest::rectOf(*texts[i]);
        for (const sf::FloatRect& fighter : fighters)
            EXPECT_FALSE(sktest::overlap(shown, fighter))
                << "text " << i << " at " << sktest::describe(shown) << " over " << sktest::describe(fighter);
    }
    EXPECT_FLOAT_EQ(sktest::rectOf(*hud->surrenderBannerLabel()).height, bannerHeight) << "the request wrapped";
    EXPECT_TRUE(hud->surrenderBannerLabel()->getRenderer()->getBackgroundColor().has_value());

    hud->keepOffFighters({});
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(sktest::describe(sktest::rectOf(*texts[i])), sktest::describe(usual[i])) << "text " << i;
}

} // namespace
