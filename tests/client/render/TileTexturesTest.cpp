/*
 * Tests the tile texture cache. A magenta diamond drawn in code stands in for any tile picture
 * that cannot be loaded, and a path that leaves the assets folder is refused as if the picture
 * were missing. Readable pictures are packed into a shared atlas, with padding that repeats their
 * edge pixels. The diamond test runs anywhere, while the others use a fixture that skips when no
 * display is available. Each texture() call returns a reference into the cache, so asking twice
 * for the same tile yields the same entry.
 */
#include "client/render/TileTextures.h"

#include "BattleEngineLib/content/TileSet.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

// Fully opaque magenta, the colour the fallback diamond fills its cell with.
const sf::Color kMagenta(255, 0, 255, 255);

TEST(TileTexturesTest, diamondIsMagentaInsideTheCellAndTransparentOutside)
{
    const sf::Image diamond = sk::TileTextures::makeDiamondImage();
    ASSERT_EQ(diamond.getSize(), sf::Vector2u(120, 60));
    int inside = 0;
    for (unsigned y = 0; y < 60; ++y) {
        for (unsigned x = 0; x < 120; ++x) {
            // A pixel is inside when |x-60|/60 + |y-30|/30 <= 1. For example, (60,30) gives 0 and
            // is inside, (0,0) gives 2 and is outside, and (0,30) gives exactly 1, which the <=
            // keeps inside.
            const bool expected = std::abs(60.0f - x) / 60.0f + std::abs(30.0f - y) / 30.0f <= 1.0f;
            ASSERT_EQ(diamond.getPixel(x, y), expected ? kMagenta : sf::Color::Transparent) << x << "," << y;
            inside += expected ? 1 : 0;
        }
    }
    // The corners are in, the picture's corners are out.
    EXPECT_EQ(diamond.getPixel(60, 0), kMagenta);
    EXPECT_EQ(diamond.getPixel(0, 30), kMagenta);
    EXPECT_EQ(diamond.getPixel(0, 0), sf::Color::Transparent);
    // The ideal diamond covers half of the 120x60 = 7200 pixels, about 3600, so more than 3500
    // shows the shape is filled and not just outlined.
    EXPECT_GT(inside, 3500);
}

class TileTexturesWindowTest : public ::testing::Test {
protected:
    // Skipping in SetUp skips the whole test body, so none of the window tests touches textures
    // without a display.
    void SetUp() override
    {
        if (!rendertest::hasDisplay()) {
            GTEST_SKIP() << "needs a display";
        }
    }

    // The tests vary only the id and the texture path; the anchor is always (66,45).
    static sk::TileDef tile(const std::string& id, const std::string& texture)
    {
        sk::TileDef def;
        def.id = id;
        def.texture = texture;
        def.anchor = {66.0f, 45.0f};
        return def;
    }

    // A small picture written under the build tree's assets-like folder.
    static std::string writePicture(const std::string& name, sf::Color color)
    {
        sf::Image image;
        image.create(20, 10, color);
        // The screenshot folder is outside assets/, so a later load of this file must be refused
        // even though it exists. The result of saveToFile is not checked here.
        const std::filesystem::path path = rendertest::screenshotFolder() / name;
        image.saveToFile(path.string());
        return path.string();
    }
};

TEST_F(TileTexturesWindowTest, missingPictureIsLoggedOnceAndReplacedByTheDiamond)
{
    sk::TileTextures textures;
    const sk::TileDef missing = tile("ghost", "assets/tiles/does_not_exist.png");
    // Stdout is captured across both calls, so a single expected line proves that the second
    // lookup logged nothing again.
    testing::internal::CaptureStdout();
    const sk::TileTextures::Entry& first = textures.texture(missing, true);
    const sk::TileTextures::Entry& second = textures.texture(missing, true);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log, "Texture introuvable pour la tuile ghost : assets/tiles/does_not_exist.png\n");
    // Both references point to the same entry, so the missing tile is resolved once and then
    // served from the cache.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.texture.getSize(), sf::Vector2u(120, 60));
    EXPECT_TRUE(first.texture.isSmooth());
    const sf::Image copy = first.texture.copyToImage();
    EXPECT_EQ(copy.getPixel(60, 30), kMagenta);
    // At (2,2), |58|/60 + |28|/30 is about 1.9, which is outside the diamond, so the pixel stays
    // transparent.
    EXPECT_EQ(copy.getPixel(2, 2), sf::Color::Transparent);
}

TEST_F(TileTexturesWindowTest, picturesOutsideTheAssetsFolderAreNeverRead)
{
    // The picture exists, but its path leaves the assets folder: it is refused
    // like a missing one, whatever the data file says.
    const std::string outside = writePicture("outside_tile.png", sf::Color::Green);
    // Each case leaves assets/ in a different way: an absolute path outside it, a climb out with
    // "..", an absolute system path, two ".." from a subfolder, a drive-letter path, and an empty
    // path.
    const std::string cases[] = {outside, "assets/../" + outside, "/etc/passwd", "assets/tiles/../../secret.png",
                                 "C:/Windows/tile.png", ""};
    int index = 0;
    for (const std::string& path : cases) {
        // A fresh cache for each case, so one refusal being cached cannot hide the log line of the
        // next.
        sk::TileTextures textures;
        const std::string id = "refused" + std::to_string(index++);
        testing::internal::CaptureStdout();
        const sf::Texture& texture = textures.texture(tile(id, path), false).texture;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Texture introuvable pour la tuile " + id + " : " + path + "\n");
        // The centre pixel is magenta for every case, which shows each refused path fell back to
        // the diamond.
        EXPECT_EQ(texture.copyToImage().getPixel(60, 30), kMagenta) << path;
    }
}

TEST_F(TileTexturesWindowTest, plainTilesAreCopiedIntoTheAtlasWithTheirPixels)
{
    sk::TileTextures textures;
    // The built-in defaults are not needed: any readable picture under
    // assets/ will do, so write one next to the game's own tiles.
    const std::filesystem::path folder = "assets/tiles/test-render";
    // The folder is relative to the working directory and lies under assets/, so the probe passes
    // the folder check.
    std::filesystem::create_directories(folder);
    sf::Image image;
    image.create(30, 12, sf::Color(10, 200, 30));
    // A distinct top-left pixel lets the test tell the picture's corner from its body once it sits
    // in the atlas.
    image.setPixel(0, 0, sf::Color(250, 1, 2));
    const std::string path = (folder / "atlas_probe.png").string();
    ASSERT_TRUE(image.saveToFile(path));

    const sk::TileTextures::Entry& entry = textures.texture(tile("probe", path), true);
    ASSERT_TRUE(entry.inAtlas);
    EXPECT_EQ(entry.atlasRect.width, 30);
    EXPECT_EQ(entry.atlasRect.height, 12);
    // The atlas is copied back to an image, because pixels cannot be read from a texture directly.
    const sf::Image atlas = textures.atlas().copyToImage();
    const auto left = static_cast<unsigned>(entry.atlasRect.left);
    const auto top = static_cast<unsigned>(entry.atlasRect.top);
    EXPECT_EQ(atlas.getPixel(left, top), sf::Color(250, 1, 2));
    EXPECT_EQ(atlas.getPixel(left + 29, top + 11), sf::Color(10, 200, 30));
    // The padding repeats the edge, so smoothing never reaches a neighbour.
    EXPECT_EQ(atlas.getPixel(left - 1, top - 1), sf::Color(250, 1, 2));
    // Column left+30 is the first one right of the 30-wide picture; it holds the edge colour, not
    // a neighbour's.
    EXPECT_EQ(atlas.getPixel(left + 30, top + 5), sf::Color(10, 200, 30));

    // A second picture does not overlap the first.
    const sk::TileTextures::Entry& other = textures.texture(tile("probe2", path), true);
    // Same path under another id: it gets its own slot, which must not overlap the first.
    ASSERT_TRUE(other.inAtlas);
    EXPECT_FALSE(other.atlasRect.intersects(entry.atlasRect));
    // Removes the probe so it does not stay among the game's tiles.
    std::filesystem::remove_all(folder);
}

} // namespace
