// The gallery of the program's screens gives every screen at every window
// size, each picture of its size and showing something: not one colour, not
// a black window. Pictures are saved for a person to look at when
// SK_SCREENSHOT_DIR names a folder.

#include "ScreenGallery.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

namespace {

using sktest::GalleryPicture;

// Colours on a grid of points 16 pixels apart.
std::size_t colourCount(const sf::Image& picture)
{
    std::set<std::tuple<int, int, int>> colours;
    for (unsigned y = 0; y < picture.getSize().y; y += 16) {
        for (unsigned x = 0; x < picture.getSize().x; x += 16) {
            const sf::Color c = picture.getPixel(x, y);
            colours.insert({c.r, c.g, c.b});
        }
    }
    return colours.size();
}

// The share of the grid's points that are black, as the window is cleared.
double blackShare(const sf::Image& picture)
{
    std::size_t black = 0;
    std::size_t all = 0;
    for (unsigned y = 0; y < picture.getSize().y; y += 16) {
        for (unsigned x = 0; x < picture.getSize().x; x += 16) {
            const sf::Color c = picture.getPixel(x, y);
            black += c.r == 0 && c.g == 0 && c.b == 0 ? 1 : 0;
            ++all;
        }
    }
    return all == 0 ? 1.0 : static_cast<double>(black) / static_cast<double>(all);
}

std::string describe(const GalleryPicture& picture)
{
    return std::string(sktest::galleryName(picture.screen)) + " at " + sktest::sizeName(picture.size);
}

TEST(ScreenGallery, EveryScreenIsDrawnWholeAtEveryWindowSize)
{
    if (!sktest::galleryPossible()) {
        GTEST_SKIP() << "no display";
    }
    const std::vector<GalleryPicture>& gallery = sktest::screenGallery();
    const std::vector<sktest::GalleryScreen>& screens = sktest::galleryScreens();
    const std::vector<sf::Vector2u>& sizes = sktest::gallerySizes();
    ASSERT_EQ(gallery.size(), screens.size() * sizes.size()) << "the gallery could not open its window";

    const char* folder = std::getenv("SK_SCREENSHOT_DIR");
    const bool keep = folder != nullptr && *folder != '\0';
    if (keep) {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
    }
    for (std::size_t i = 0; i < gallery.size(); ++i) {
        const GalleryPicture& picture = gallery[i];
        SCOPED_TRACE(describe(picture));
        EXPECT_EQ(picture.screen, screens[i / sizes.size()]) << "screens in the gallery's order";
        EXPECT_EQ(picture.size, sizes[i % sizes.size()]) << "sizes in the gallery's order";
        EXPECT_EQ(picture.fault, "");
        EXPECT_EQ(picture.picture.getSize(), picture.size) << "the picture is the window's";
        EXPECT_GE(colourCount(picture.picture), 100u) << "hardly more than one colour";
        EXPECT_LT(blackShare(picture.picture), 0.8) << "mostly the cleared window";
        EXPECT_EQ(sktest::galleryPicture(picture.screen, picture.size), &picture);
        if (keep && picture.picture.getSize().x > 0) {
            const std::string name = std::string("gallery-") + sktest::galleryName(picture.screen) + "-" +
                                     sktest::sizeName(picture.size) + ".png";
            EXPECT_TRUE(picture.picture.saveToFile((std::filesystem::path(folder) / name).string()));
        }
    }
}

} // namespace
