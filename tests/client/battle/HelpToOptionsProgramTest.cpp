// In a fight of the real program, with the largest text size saved in the settings: H opens the help, whose
// "Options" lies inside the window where a real click of the X server reaches it, and that click opens the
// options. In a fight, the help's "Options" is the only way back to the options.

#include "support/PictureReading.h"
#include "support/ProgramJourney.h"
#include "support/ScreenSigns.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using sktest::ProgramJourney;
using sktest::WindowSize;

// The help: a gold frame at least 900 pixels wide, wholly inside the window (a frame cut by the window's edge has
// no fourth side), with its two buttons side by side along its bottom. Gives its "Options" button.
std::optional<sf::IntRect> helpOptionsButton(const sf::Image& picture)
{
    const WindowSize size = sktest::sizeOf(picture);
    for (const sf::IntRect& frame : sktest::goldFramesIn(picture, {0, 0, size.width, size.height}, 900, 300)) {
        const int top = frame.top + 2 + frame.height - 56;
        const sf::IntRect options(frame.left + 2 + frame.width / 2 - 170, top, 160, 40);
        const sf::IntRect close(frame.left + 2 + frame.width / 2 + 10, top, 160, 40);
        if (sktest::controlAt(picture, options) && sktest::controlAt(picture, close))
            return options;
    }
    return std::nullopt;
}

// The options: a gold frame of 620 by 560 pixels holding the three text-size buttons in a row, light or (the size
// in use) gold, and "Fermer" under them.
bool showsOptions(const sf::Image& picture)
{
    const WindowSize size = sktest::sizeOf(picture);
    for (const sf::IntRect& frame : sktest::goldFramesIn(picture, {0, 0, size.width, size.height}, 600, 500)) {
        if (std::abs(frame.width - 620) > 3 || std::abs(frame.height - 560) > 3)
            continue;
        const int left = frame.left + 2;
        const int top = frame.top + 2;
        // A strip along the top of the button, above its caption.
        const auto sizeButton = [&](int x) {
            const sf::Color fill = sktest::meanColour(picture, {left + x + 6, top + 216 + 3, 78, 4});
            return sktest::near(fill, sf::Color(235, 235, 235), 24) || sktest::isGold(fill);
        };
        if (sizeButton(200) && sizeButton(300) && sizeButton(400) &&
            sktest::controlAt(picture, {left + 230, top + 504, 160, 40}))
            return true;
    }
    return false;
}

class HelpToOptionsProgram : public ::testing::TestWithParam<WindowSize> {};

TEST_P(HelpToOptionsProgram, theHelpsOptionsButtonOpensTheOptionsAtTheLargestTextSize)
{
    ProgramJourney journey;
    if (!ProgramJourney::possible())
        GTEST_SKIP() << "no display or no xdotool";
    const WindowSize size = GetParam();
    const sf::Vector2u window(static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
    journey.writeSettings(R"({"textScale": 130})");
    ASSERT_TRUE(journey.start({"--window", std::to_string(size.width) + "x" + std::to_string(size.height), "--puzzle",
                               "1"}));

    sf::Image fight;
    ASSERT_TRUE(journey.pictureShows(window, [&](const sf::Image& picture) {
        fight = picture;
        return sktest::showsPuzzle(picture);
    })) << "the puzzle's fight never showed\n"
        << journey.report();
    EXPECT_FALSE(helpOptionsButton(fight).has_value()) << "the help's sign holds on the fight without the help";
    EXPECT_FALSE(showsOptions(fight)) << "the options' sign holds on the fight without the options";

    ASSERT_TRUE(journey.key("h"));
    std::optional<sf::IntRect> options;
    sf::Image help;
    ASSERT_TRUE(journey.pictureShows(window, [&](const sf::Image& picture) {
        help = picture;
        options = helpOptionsButton(picture);
        return options.has_value();
    })) << "H did not show the help with its \"Options\" and \"Fermer\" inside the window\n"
        << journey.report();
    EXPECT_FALSE(showsOptions(help)) << "the options' sign holds on the help";
    journey.screenshot("help-130-" + std::to_string(size.width) + "x" + std::to_string(size.height));

    ASSERT_TRUE(journey.click(options->left + options->width / 2, options->top + options->height / 2));
    // Once the help is gone the pointer rests on the spell bar under it, whose tool tip would cover the options'
    // bottom edge: it goes to the window's middle, inside whichever overlay is shown.
    ASSERT_TRUE(journey.hover(size.width / 2, size.height / 2));
    sf::Image shown;
    const bool opened = journey.pictureShows(window, [&](const sf::Image& picture) {
        shown = picture;
        return showsOptions(picture);
    });
    journey.screenshot("options-130-" + std::to_string(size.width) + "x" + std::to_string(size.height));
    ASSERT_TRUE(opened) << "the click on the help's \"Options\" did not show the options\n" << journey.report();
    EXPECT_FALSE(helpOptionsButton(shown).has_value()) << "the help stayed over the options";
}

std::string sizeName(const ::testing::TestParamInfo<WindowSize>& info)
{
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(SmallWindows, HelpToOptionsProgram,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{1024, 768}), sizeName);

} // namespace
