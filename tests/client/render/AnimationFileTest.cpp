/*
 * Checks how animation frame lists are read and turned into sprites. The case table feeds raw text
 * to parseAnimationFrames and compares each frame's rectangle and origin in order. The two file
 * cases write into a scratch folder and call loadAnimation on a base path, from which the picture
 * is read as base plus ".png" and the frame list as base plus ".anim.odrel". Standard output is
 * captured around each load, because a missing frame list is reported there rather than through
 * the return value.
 */
#include "client/render/AnimationFile.h"

#include "FxTestFiles.h"

#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sk::AnimationFrame;

struct ParseCase {
    const char* name;
    std::string text;
    std::vector<AnimationFrame> expected;
};

// Takes the origin as it must come out, not as the file writes it: for the line "0;0;64;96;32;8"
// the origin y is the height minus the sixth field, 96 - 8 = 88.
AnimationFrame frame(int left, int top, int width, int height, float originX, float originY)
{
    return AnimationFrame{sf::IntRect(left, top, width, height), sf::Vector2f(originX, originY)};
}

TEST(AnimationFile, ParsesFrameLinesInFileOrder)
{
    // Origins are expected as height minus the last field, so the carriage-return case with height
    // 4 and last field 6 expects -2, and a last field of 0 puts the origin at the full height.
    const ParseCase cases[] = {
        {"origin on the feet", "0;0;64;96;32;8\n", {frame(0, 0, 64, 96, 32, 88)}},
        {"two frames, no final newline", "0;0;10;20;5;0\n10;0;10;20;5;2", {frame(0, 0, 10, 20, 5, 20), frame(10, 0, 10, 20, 5, 18)}},
        {"blank line between frames gives no frame", "0;0;10;20;5;0\n\n10;0;10;20;5;0\n", {frame(0, 0, 10, 20, 5, 20), frame(10, 0, 10, 20, 5, 20)}},
        {"carriage returns and blanks are harmless", " 1; 2 ;3;4;5;6\r\n", {frame(1, 2, 3, 4, 5, -2)}},
        {"signs are read", "-4;+3;8;8;-2;0\n", {frame(-4, 3, 8, 8, -2, 8)}},
        {"a field without digits reads 0", "x;0;8;8;abc;0\n", {frame(0, 0, 8, 8, 0, 8)}},
        {"a line of fewer than six fields is skipped", "0;0;8;8;4\n1;1;8;8;4;0\n", {frame(1, 1, 8, 8, 4, 8)}},
        {"empty fields are dropped before counting", "0;;0;8;8;4;0\n", {frame(0, 0, 8, 8, 4, 8)}},
        {"empty text", "", {}},
    };
    for (const ParseCase& c : cases) {
        const std::vector<AnimationFrame> frames = sk::parseAnimationFrames(c.text);
        // Stopping on a size mismatch keeps the index loop from reading past the shorter vector.
        ASSERT_EQ(frames.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].rect, c.expected[i].rect) << c.name << " #" << i;
            EXPECT_EQ(frames[i].origin, c.expected[i].origin) << c.name << " #" << i;
        }
    }
}

TEST(AnimationFile, MissingFrameListIsLoggedAndGivesNoFrames)
{
    fxtest::ScratchFolder folder("anim-missing");
    const std::string base = folder / "bottomright-sheet";
    // Capture must begin before loadAnimation so the failure line lands in the captured text; the
    // expected line names the frame-list path, not the picture.
    testing::internal::CaptureStdout();
    const std::vector<sf::Sprite> frames = sk::loadAnimation(base, false);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(log, "Echec de l'ouverture du fichier " + base + ".anim.odrel\n");
}

TEST(AnimationFile, FramesCutTheSheetAndMirroredOnesAreFlippedAroundTheOrigin)
{
    fxtest::ScratchFolder folder("anim-load");
    const std::string base = folder / "topright-static-sheet";
    fxtest::writePicture(base + ".png", 128, 96);
    fxtest::writeText(base + ".anim.odrel", "0;0;64;96;32;8\n64;0;64;96;30;8\n");

    // The same files are loaded plain and mirrored; rectangles, origins and texture must match,
    // and only the sign of the x scale may differ.
    for (bool mirrored : {false, true}) {
        testing::internal::CaptureStdout();
        const std::vector<sf::Sprite> frames = sk::loadAnimation(base, mirrored);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[1].getTextureRect(), sf::IntRect(64, 0, 64, 96));
        EXPECT_EQ(frames[1].getOrigin(), sf::Vector2f(30, 88));
        EXPECT_EQ(frames[1].getScale(), sf::Vector2f(mirrored ? -1.0f : 1.0f, 1.0f));
        ASSERT_NE(frames[0].getTexture(), nullptr);
        EXPECT_EQ(frames[0].getTexture()->getSize(), sf::Vector2u(128, 96));
        // The sheet texture is expected to be loaded with smoothing on.
        EXPECT_TRUE(frames[0].getTexture()->isSmooth());
        // Flipped around its origin: the origin stays on the feet, the body
        // extends to the other side.
        const sf::FloatRect bounds = frames[1].getGlobalBounds();
        // Worked numbers: unmirrored, the origin at x 30 puts the left edge at 0 - 30 = -30;
        // mirrored, the 64-wide frame extends the other way, so the left edge is -(64 - 30) = -34.
        EXPECT_FLOAT_EQ(bounds.left, mirrored ? -34.0f : -30.0f);
    }
}

} // namespace
