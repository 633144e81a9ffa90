// In a puzzle of the real program, in a 1024x768 window with the largest text size saved in the settings, the
// mouse resting on the first spell slot (moved there by the X server) shows that spell's whole tip inside the
// window: the slot sits at the bottom of the window, where a tip hung below the mouse has no room.

#include "support/PictureReading.h"
#include "support/ProgramJourney.h"
#include "support/ScreenSigns.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using sktest::ProgramJourney;
using sktest::WindowSize;

// The tip's text is white; nothing else white appears in a puzzle while the mouse only rests.
bool white(sf::Color c)
{
    return c.r >= 235 && c.g >= 235 && c.b >= 235;
}

// The tip's dark fill changes what lay under it, also over the black around the map.
bool changed(const sf::Image& before, const sf::Image& after, int x, int y)
{
    return !sktest::near(sktest::pixelAt(before, x, y), sktest::pixelAt(after, x, y), 8);
}

// A tip that `after` shows and `before` did not: its box, from the white text that is new in `after`, grown on
// each side as long as the lines beside the text changed from `before` (the tip's fill). A side that grows to
// the window's edge is cut there: the box then touches that edge.
std::optional<sf::IntRect> newTip(const sf::Image& before, const sf::Image& after)
{
    // A spell's tip is a few lines of words: hundreds of white pixels at least.
    const std::optional<sf::IntRect> text = sktest::newPixelsBox(before, after, white, 300);
    if (!text)
        return std::nullopt;
    const WindowSize size = sktest::sizeOf(after);
    int left = text->left;
    int top = text->top;
    int right = text->left + text->width - 1;
    int bottom = text->top + text->height - 1;
    // A line of the box's side beyond the text: most of it changed.
    const auto column = [&](int x) {
        int shifted = 0;
        for (int y = top; y <= bottom; ++y)
            shifted += changed(before, after, x, y) ? 1 : 0;
        return shifted * 2 >= bottom - top + 1;
    };
    const auto row = [&](int y) {
        int shifted = 0;
        for (int x = left; x <= right; ++x)
            shifted += changed(before, after, x, y) ? 1 : 0;
        return shifted * 2 >= right - left + 1;
    };
    while (right + 1 < size.width && column(right + 1))
        ++right;
    while (bottom + 1 < size.height && row(bottom + 1))
        ++bottom;
    while (left > 0 && column(left - 1))
        --left;
    while (top > 0 && row(top - 1))
        --top;
    return sf::IntRect(left, top, right - left + 1, bottom - top + 1);
}

// Wholly inside the window, clear of its edges: a box cut by an edge reaches it.
bool clearOfTheEdges(const sf::IntRect& box, WindowSize size)
{
    return box.left > 0 && box.top > 0 && box.left + box.width < size.width && box.top + box.height < size.height;
}

std::string describe(const sf::IntRect& box)
{
    return "(" + std::to_string(box.left) + ", " + std::to_string(box.top) + ", " + std::to_string(box.width) +
           " x " + std::to_string(box.height) + ")";
}

TEST(SpellTipProgram, theFirstSlotsTipShowsWhollyInsideASmallWindowAtTheLargestTextSize)
{
    ProgramJourney journey;
    if (!ProgramJourney::possible())
        GTEST_SKIP() << "no display or no xdotool";
    const WindowSize size{1024, 768};
    const sf::Vector2u window(1024, 768);
    journey.writeSettings(R"({"textScale": 130})");
    ASSERT_TRUE(journey.start({"--window", "1024x768", "--puzzle", "1"}));

    sf::Image arrived;
    ASSERT_TRUE(journey.pictureShows(window, [&](const sf::Image& picture) {
        arrived = picture;
        return sktest::showsPuzzle(picture);
    })) << "the puzzle never showed\n"
        << journey.report();
    // The pointer waits in the window's top right corner, where nothing has a tip.
    ASSERT_TRUE(journey.hover(size.width - 2, 2));
    // The first frames still change (a toast fades): the picture to compare with is one that no longer does.
    sf::Image before = arrived;
    ASSERT_TRUE(journey.pictureShows(window, [&](const sf::Image& picture) {
        const bool settled =
            sktest::showsPuzzle(picture) && !newTip(before, picture).has_value() && !newTip(picture, before).has_value();
        before = picture;
        return settled;
    })) << "the puzzle never stood still\n"
        << journey.report();
    journey.screenshot("spell-tip-before");

    // The first slot of the spell bar: 72 pixels square, the bar 704 wide and centred, 90 from the bottom.
    ASSERT_TRUE(journey.hover((size.width - 704) / 2 + 36, size.height - 90 + 36));
    sf::Image shown;
    std::optional<sf::IntRect> tip;
    const bool appeared = journey.pictureShows(window, [&](const sf::Image& picture) {
        shown = picture;
        tip = newTip(before, picture);
        return tip.has_value();
    });
    journey.screenshot("spell-tip-shown");
    ASSERT_TRUE(appeared) << "no tip showed for the first spell slot\n" << journey.report();

    // The tip's sign holds on its own picture only: not on the still puzzle without it.
    EXPECT_FALSE(newTip(before, before).has_value()) << "a picture shows a tip of its own";

    EXPECT_TRUE(clearOfTheEdges(*tip, size)) << "the tip " << describe(*tip) << " reaches the edge of the window";
}

} // namespace
