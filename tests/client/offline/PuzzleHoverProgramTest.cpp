// In the first puzzle of the real program, in a 1024x768 window at 130 % text, the pointer moved by the X server
// onto the water cell at (490, 440) shows the water's hint; moved on onto "Passer le tour", it leaves no hint
// behind. The same holds on the combat log, which lies over cells of the map that have hints of their own.

#include "support/PictureReading.h"
#include "support/ProgramJourney.h"
#include "support/ScreenSigns.h"
#include "client/ui/String.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Text.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using sktest::ProgramJourney;

constexpr int kTextScale = 130;
const sf::Vector2u kWindow(1024, 768);
// Points of the window: the black right of the map, the water cell, the combat log's right end over the lava that
// runs beside the water (its own hint when nothing covers it), and "Passer le tour" (170 x 56, 498 from the left
// and 82 from the bottom at this width).
constexpr sktest::Point kOffTheMap{1020, 380};
constexpr sktest::Point kWater{490, 440};
constexpr sktest::Point kCombatLog{440, 465};
const sf::IntRect kEndTurnButton(498, 686, 170, 56);
constexpr const char* kWaterHint = "Eau : bloque le passage, pas la vue (on tire par-dessus)";

// The hint line's text colour, inside its black outline.
bool hintColour(sf::Color c) { return sktest::near(c, sf::Color(255, 200, 120), 12); }

// The hint that `after` shows and `before` did not: the box of its new pixels of the hint's colour, when there are
// enough to be a line of text.
std::optional<sf::IntRect> newHint(const sf::Image& before, const sf::Image& after)
{
    return sktest::newPixelsBox(before, after, hintColour, 150);
}

// How wide the water's hint is drawn: the display's font at the hint's size for this text size.
std::optional<float> waterHintWidth()
{
    const char* source = std::getenv("SK_SOURCE_DIR");
    sf::Font font;
    if (!font.loadFromFile((std::filesystem::path(source != nullptr ? source : ".") / "assets/font/neuropol_x_rg.ttf")
                               .string()))
        return std::nullopt;
    const sf::Text text(ui::fromUtf8(kWaterHint), font, static_cast<unsigned>(std::lround(16 * kTextScale / 100.0)));
    return text.getLocalBounds().width;
}

// The water's hint, one line of its width: no other hint of the puzzle is that long.
bool showsWaterHint(const std::optional<sf::IntRect>& hint, float width)
{
    return hint && hint->height < 40 && std::abs(static_cast<float>(hint->width) - width) <= 4.f;
}

std::string describe(const std::optional<sf::IntRect>& box)
{
    if (!box)
        return "none";
    return "(" + std::to_string(box->left) + ", " + std::to_string(box->top) + ", " + std::to_string(box->width) +
           " x " + std::to_string(box->height) + ")";
}

TEST(PuzzleHoverProgram, theWatersHintIsGoneOnceThePointerRestsOnTheDisplay)
{
    ProgramJourney journey;
    if (!ProgramJourney::possible())
        GTEST_SKIP() << "no display or no xdotool";
    const std::optional<float> width = waterHintWidth();
    ASSERT_TRUE(width.has_value()) << "the display's font is missing";
    journey.writeSettings(R"({"textScale": )" + std::to_string(kTextScale) + "}");
    ASSERT_TRUE(journey.start({"--window", "1024x768", "--puzzle", "1"}));
    ASSERT_TRUE(journey.pictureShows(kWindow, sktest::showsPuzzle)) << "the puzzle never showed\n" << journey.report();

    // The picture to compare with: the pointer off the map, once the first frames no longer change (a toast
    // fades).
    ASSERT_TRUE(journey.hover(kOffTheMap.x, kOffTheMap.y));
    sf::Image off = journey.picture();
    ASSERT_TRUE(journey.pictureShows(kWindow, [&](const sf::Image& picture) {
        const bool settled = sktest::showsPuzzle(picture) && !newHint(off, picture) && !newHint(picture, off);
        off = picture;
        return settled;
    })) << "the puzzle never stood still\n"
        << journey.report();
    journey.screenshot("hover-off-the-map");

    const auto restOnWater = [&](const std::string& name) {
        sf::Image shown;
        const bool hinted = journey.hover(kWater.x, kWater.y) && journey.pictureShows(kWindow, [&](const sf::Image& p) {
            shown = p;
            return showsWaterHint(newHint(off, p), *width);
        });
        journey.screenshot(name);
        return hinted ? std::string() : "new hint " + describe(newHint(off, shown)) + ", the water's is " +
                                            std::to_string(*width) + " wide";
    };
    const std::string onWater = restOnWater("hover-water");
    ASSERT_EQ(onWater, "") << "the water's hint never showed\n" << journey.report();

    // On the combat log the pointer has the lava beneath it.
    sf::Image onLog;
    const bool logClear = journey.hover(kCombatLog.x, kCombatLog.y) &&
                          journey.pictureShows(kWindow, [&](const sf::Image& p) {
                              onLog = p;
                              return !newHint(off, p);
                          });
    journey.screenshot("hover-combat-log");
    EXPECT_TRUE(logClear) << "on the combat log a hint " << describe(newHint(off, onLog)) << " shows";

    ASSERT_EQ(restOnWater("hover-water-again"), "") << "the water's hint never came back\n" << journey.report();
    // The button lights up once the pointer is on it; the hint is gone by then or soon after.
    sf::Image onButton;
    const bool buttonClear = journey.hover(kEndTurnButton.left + kEndTurnButton.width / 2,
                                           kEndTurnButton.top + kEndTurnButton.height / 2) &&
                             journey.pictureShows(kWindow, [&](const sf::Image& p) {
                                 onButton = p;
                                 return sktest::goldFrameAt(p, kEndTurnButton) && !newHint(off, p);
                             });
    journey.screenshot("hover-end-turn");
    EXPECT_TRUE(buttonClear) << "on \"Passer le tour\" (lit: " << sktest::goldFrameAt(onButton, kEndTurnButton)
                             << ") the hint " << describe(newHint(off, onButton)) << " stays";

    // The signs hold where they say: the water's hint on its own picture only, the lit button on its own.
    EXPECT_FALSE(showsWaterHint(newHint(off, off), *width));
    EXPECT_FALSE(sktest::goldFrameAt(off, kEndTurnButton));
}

} // namespace
