/*
 * Checks the reader of text atlas descriptions and the cache that loads them. parseAtlasText takes
 * the description text plus a name used only in log lines, and returns the frames of the usable
 * regions, ordered by their index key. AtlasCache::load and hasFrames read the description and
 * picture from a path and keep the result per path in state shared by all callers. Each case that
 * loads therefore ends with AtlasCache::clear, so nothing carries over into later cases.
 */
#include "client/render/AtlasCache.h"
#include "client/render/SpriteAtlas.h"

#include "FxTestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sk::AtlasFrame;

// Reduces frames to their left coordinate, which each helper region makes unique, so a vector of
// lefts shows both which regions survived and in what order.
std::vector<int> lefts(const std::vector<AtlasFrame>& frames)
{
    std::vector<int> result;
    for (const AtlasFrame& frame : frames) {
        result.push_back(frame.left);
    }
    return result;
}

// Builds one complete region named "r": an 8 x 8 cell at (left, 0) with the given index; any extra
// text comes after the region's last key line.
std::string region(int index, int left, const std::string& extra = "")
{
    return "r\n  xy: " + std::to_string(left) + ", 0\n  size: 8, 8\n  index: " + std::to_string(index) + "\n" + extra;
}

TEST(AtlasText, RegionsPlayByIndexKeepingFileOrderAmongEquals)
{
    const std::string text = "fx.png\nformat: RGBA8888\n" + region(3, 30) + region(1, 10) + region(2, 20) +
                             region(1, 11);
    // Indexes 3, 1, 2, 1 come out as 1, 1, 2, 3, and the two index-1 regions keep file order,
    // giving lefts 10, 11, 20, 30; the page and format lines ahead of them give no frame.
    EXPECT_EQ(lefts(sk::parseAtlasText(text, "a")), (std::vector<int>{10, 11, 20, 30}));
}

TEST(AtlasText, WhichRegionsBecomeFrames)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<int> lefts;
    };
    // Where a broken region is followed by a valid one at left 5, the result proves parsing went
    // on: a region lacking xy, with a zero size or with an unreadable xy yields nothing, while the
    // next region still does. Cases with no valid region expect an empty list.
    const Case cases[] = {
        {"no xy line", "r\n  size: 8, 8\n" + region(0, 5), {5}},
        {"size of 0", "r\n  xy: 1, 0\n  size: 0, 8\n" + region(0, 5), {5}},
        {"xy that does not read", "r\n  xy: 1; 0\n  size: 8, 8\n" + region(0, 5), {5}},
        {"key line before any region", "  xy: 1, 0\nr\n  size: 8, 8\n", {}},
        {"key line after a blank line", "r\n\n  xy: 1, 0\n  size: 8, 8\n", {}},
        {"a blank line of spaces and a carriage return closes too", "r\n \r\n  xy: 1, 0\n  size: 8, 8\n", {}},
        {"key line not indented", "r\nxy: 1, 0\n  size: 8, 8\n", {}},
        {"page line opens no region", "r\n  xy: 1, 0\n  size: 8, 8\nsheet.png\n  xy: 2, 0\n", {1}},
        {"blanks around numbers", "r\n\t xy:   7 ,  3 \r\n  size:8,8\n", {7}},
        {"unknown keys are ignored", "r\n  xy: 4, 0\n  size: 8, 8\n  split: 1, 2, 3, 4\n", {4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lefts(sk::parseAtlasText(c.text, "a")), c.lefts) << c.name;
    }
}

TEST(AtlasText, TrimmedFramesKnowTheirPlaceInTheFullImage)
{
    const std::string text = "r\n  rotate: false\n  xy: 2, 4\n  size: 10, 6\n  orig: 20, 16\n  offset: 3, 5\n"
                             "s\n  xy: 0, 0\n  size: 12, 9\n  orig: 0, 0\n  offset: 0, 0\n  index: 1\n";
    const std::vector<AtlasFrame> frames = sk::parseAtlasText(text, "a");
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].left, 2);
    EXPECT_EQ(frames[0].top, 4);
    EXPECT_EQ(frames[0].width, 10);
    EXPECT_EQ(frames[0].height, 6);
    EXPECT_FLOAT_EQ(frames[0].fullWidth, 20.0f);
    EXPECT_FLOAT_EQ(frames[0].fullHeight, 16.0f);
    EXPECT_FLOAT_EQ(frames[0].offsetX, 3.0f);
    // The file's offset counts up from the bottom of the full image, so the frame's offset from
    // the top is full height minus offset y minus frame height: 16 - 5 - 6 = 5.
    EXPECT_FLOAT_EQ(frames[0].offsetY, 16.0f - 5.0f - 6.0f) << "the file measures from the bottom";
    // "orig" of 0: the frame is its own full image.
    EXPECT_FLOAT_EQ(frames[1].fullWidth, 12.0f);
    EXPECT_FLOAT_EQ(frames[1].fullHeight, 9.0f);
    EXPECT_FLOAT_EQ(frames[1].offsetY, 0.0f);
}

TEST(AtlasText, RotatedRegionIsSkippedWithALogLine)
{
    const std::string text = "r\n  rotate: true\n  xy: 1, 0\n  size: 8, 8\ns\n  rotate: yes\n  xy: 2, 0\n  size: 8, 8\n";
    testing::internal::CaptureStdout();
    const std::vector<AtlasFrame> frames = sk::parseAtlasText(text, "fx/spark");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Animation fx/spark : image pivotée ignorée\n");
    // Only the region whose rotate value is exactly "true" is dropped and logged under the given
    // name; "yes" is read as not rotated.
    EXPECT_EQ(lefts(frames), (std::vector<int>{2})) << "only exactly \"true\" rotates";
}

TEST(AtlasCache, LoadsOncePerPathUntilCleared)
{
    fxtest::ScratchFolder folder("atlas-cache");
    const std::string path = folder / "spark";
    fxtest::writeAtlas(path, 3);
    // The first load reads the three frames written just before it.
    EXPECT_EQ(sk::AtlasCache::load(path).frames.size(), 3u);
    EXPECT_TRUE(sk::AtlasCache::load(path).texture.isSmooth());

    fxtest::writeAtlas(path, 5);
    // Rewriting the files on disk with five frames does not change what the cached path returns.
    EXPECT_EQ(sk::AtlasCache::load(path).frames.size(), 3u) << "the files are read once";
    sk::AtlasCache::clear();
    EXPECT_EQ(sk::AtlasCache::load(path).frames.size(), 5u) << "read again after clear";
    // Clearing at the end keeps this path's entry from reaching later cases.
    sk::AtlasCache::clear();
}

TEST(AtlasCache, MissingOrEmptyAtlasIsReportedOnceAndHasNoFrames)
{
    fxtest::ScratchFolder folder("atlas-missing");
    struct Case {
        const char* name;
        std::string path;
    };
    const std::string noPicture = folder / "no-picture";
    fxtest::writeText(noPicture + ".txt", fxtest::atlasText(2));
    const std::string noFrames = folder / "no-frames";
    fxtest::writeText(noFrames + ".txt", "sheet.png\nr\n  size: 8, 8\n");
    fxtest::writePicture(noFrames + ".png", 8, 8);
    const Case cases[] = {{"no files", folder / "nothing"}, {"no picture", noPicture}, {"no usable region", noFrames}};
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        // hasFrames is asked twice for each path, yet exactly one log line is expected, so a
        // failed load is remembered just like a good one. The three paths fail at different steps:
        // no description, a description without a picture, and a picture whose only region has no
        // xy.
        EXPECT_FALSE(sk::AtlasCache::hasFrames(c.path)) << c.name;
        EXPECT_FALSE(sk::AtlasCache::hasFrames(c.path)) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Animation introuvable ou vide : " + c.path + "\n") << c.name;
    }
    sk::AtlasCache::clear();
}

} // namespace
