// The skarnel program playing a whole training fight by itself, in a scratch
// folder that sees the project's assets.

#include "tools/ChildProcess.h"
#include "tools/TempFolder.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using sktest::ChildProcess;

// Reports a display only when DISPLAY is set and not empty; without one the test below skips
// instead of failing.
bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// Falls back to the current directory when SK_BINARY_DIR is unset, which gives the path
// "./skarnel".
std::string binary() {
    const char* dir = std::getenv("SK_BINARY_DIR");
    return std::string(dir != nullptr ? dir : ".") + "/skarnel";
}

TEST(TrainingProgram, AutoplayReachesTheEndAndPicturesTheEndPanel) {
    if (!haveDisplay()) {
        GTEST_SKIP() << "no display";
    }
    // The program runs inside this scratch folder, so the relative "out.png" it writes lands here.
    sktest::TempFolder folder;
    const char* source = std::getenv("SK_SOURCE_DIR");
    // The assets are reached through a directory symlink to SK_SOURCE_DIR/assets, or ./assets when
    // that variable is unset, instead of being copied.
    std::filesystem::create_directory_symlink(std::filesystem::path(source != nullptr ? source : ".") / "assets",
                                              folder.path() / "assets");
    ChildProcess::Options options;
    options.workingDirectory = folder.path().string();
    ChildProcess program({binary(), "--training", "--training-start", "--training-autoplay", "--training-1v1",
                          "--windowed", "--window", "800x600", "--no-sound", "--screenshot", "out.png",
                          "--screenshot-after", "end"},
                         options);
    // The binary's path is printed on failure so a wrong SK_BINARY_DIR shows at once.
    ASSERT_TRUE(program.started()) << binary();
    // A whole fight at the pace a player sees it: generous, and bounded.
    const int status = program.wait(540.0);
    const std::string output = program.readAll();
    // Exit status 0 is required; on failure the captured output is printed to show why.
    ASSERT_EQ(status, 0) << output;
    sf::Image picture;
    // The screenshot taken after the end must exist in the scratch folder and load as an image.
    ASSERT_TRUE(picture.loadFromFile(folder.file("out.png"))) << output;
    // Its size must match the 800x600 window asked for on the command line.
    EXPECT_EQ(picture.getSize(), sf::Vector2u(800, 600));
    // Any "Message ignore" text in the output fails the test, even after a clean exit.
    EXPECT_EQ(output.find("Message ignore"), std::string::npos) << output;
}

} // namespace
