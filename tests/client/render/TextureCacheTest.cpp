/*
 * Tests that TextureCache reads each path at most once, keeping the same texture for it even when
 * the load fails.
 */
#include "client/render/TextureCache.h"

#include "FxTestFiles.h"

#include <gtest/gtest.h>

namespace {

TEST(TextureCache, LoadsAPictureOnceAndKeepsItsAddress)
{
    fxtest::ScratchFolder folder("texture-cache");
    const std::string path = folder / "badge.png";
    fxtest::writePicture(path, 12, 7);
    sf::Texture& first = sk::TextureCache::get(path);
    EXPECT_EQ(first.getSize(), sf::Vector2u(12, 7));
    // Overwriting the file with a different size shows whether a second get reads the disk again.
    fxtest::writePicture(path, 3, 3);
    EXPECT_EQ(&sk::TextureCache::get(path), &first);
    EXPECT_EQ(sk::TextureCache::get(path).getSize(), sf::Vector2u(12, 7)) << "read once";
}

TEST(TextureCache, PictureThatFailedStaysCachedEmptyAndIsNotRetried)
{
    fxtest::ScratchFolder folder("texture-cache-missing");
    const std::string path = folder / "absent.png";
    sf::Texture& missing = sk::TextureCache::get(path);
    EXPECT_EQ(missing.getSize(), sf::Vector2u(0, 0));
    // A picture written after the failed load is expected to be ignored.
    fxtest::writePicture(path, 4, 4);
    EXPECT_EQ(&sk::TextureCache::get(path), &missing);
    EXPECT_EQ(sk::TextureCache::get(path).getSize(), sf::Vector2u(0, 0));
}

} // namespace
