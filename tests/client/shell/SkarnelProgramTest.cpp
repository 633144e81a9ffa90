// The skarnel program itself, started as a separate process in a scratch folder
// (so that its "client.json" lands there) that sees the project's assets.

#include "tools/ChildProcess.h"
#include "tools/TempFolder.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace {

using sktest::ChildProcess;

// Each test gets a fresh TempFolder as the program's working directory, with an assets link into
// the source tree, so client.json and screenshots land in that folder.
class SkarnelProgram : public ::testing::Test {
protected:
    // When SK_SOURCE_DIR is unset, the current directory is used. The error_code overload keeps a
    // failed link from throwing, and the failure is ignored.
    void SetUp() override {
        const char* source = std::getenv("SK_SOURCE_DIR");
        std::error_code ignored;
        std::filesystem::create_directory_symlink(std::filesystem::path(source != nullptr ? source : ".") / "assets",
                                                  folder.path() / "assets", ignored);
    }

    // When SK_BINARY_DIR is unset, the program is looked for in the current directory.
    static std::string binary() {
        const char* dir = std::getenv("SK_BINARY_DIR");
        return std::string(dir != nullptr ? dir : ".") + "/skarnel";
    }

    // A display counts only when DISPLAY is set and non-empty; tests needing a window skip
    // otherwise.
    static bool haveDisplay() {
        const char* display = std::getenv("DISPLAY");
        return display != nullptr && *display != '\0';
    }

    // Runs the program to its end; returns its exit status and fills `output`.
    int run(std::vector<std::string> arguments, std::string& output, std::vector<std::string> unset = {}) {
        // The binary becomes the first argument. unset lists environment variables removed from
        // the child's environment.
        arguments.insert(arguments.begin(), binary());
        ChildProcess::Options options;
        options.workingDirectory = folder.path().string();
        options.unsetVariables = std::move(unset);
        ChildProcess program(arguments, options);
        EXPECT_TRUE(program.started()) << binary();
        // All output is read to its end before waiting up to 30 seconds for the exit status.
        output = program.readAll();
        return program.wait(30.0);
    }

    sktest::TempFolder folder;
};

// Half a second of frames is drawn, then the frame is saved at the requested window size and the
// program exits with 0. client.json is written to the working folder.
TEST_F(SkarnelProgram, ScreenshotSavesTheFrameDrawnAfterTheDelayAndEnds) {
    if (!haveDisplay()) {
        GTEST_SKIP() << "no display";
    }
    std::string output;
    EXPECT_EQ(run({"--windowed", "--window", "640x360", "--no-sound", "--screenshot", "s.png", "--screenshot-after",
                   "0.5"},
                  output),
              0)
        << output;
    sf::Image picture;
    ASSERT_TRUE(picture.loadFromFile(folder.file("s.png")));
    EXPECT_EQ(picture.getSize(), sf::Vector2u(640, 360));
    // The menu is drawn, not a blank frame.
    bool lit = false;
    // Sampling every second pixel in both directions is enough to find a non-black pixel of the
    // menu.
    for (unsigned y = 0; y < 360 && !lit; y += 2) {
        for (unsigned x = 0; x < 640 && !lit; x += 2) {
            lit = picture.getPixel(x, y) != sf::Color::Black;
        }
    }
    EXPECT_TRUE(lit);
    EXPECT_TRUE(std::filesystem::exists(folder.file("client.json")));
}

TEST_F(SkarnelProgram, ScreenshotThatCannotBeSavedEndsWithAMessageAndAFailureStatus) {
    if (!haveDisplay()) {
        GTEST_SKIP() << "no display";
    }
    // A missing folder and an unknown extension both make saving fail. Each case prints its path
    // and ends with a non-zero status.
    for (const std::string path : {"missing/s.png", "s.unknown"}) {
        std::string output;
        EXPECT_NE(run({"--window", "320x200", "--no-sound", "--screenshot", path, "--screenshot-after", "0"}, output), 0);
        EXPECT_NE(output.find("Impossible d'enregistrer la capture d'écran : " + path), std::string::npos) << output;
    }
}

// A folder named client.json cannot be read as settings, so defaults are used. The folder is left
// in place, and the screenshot still succeeds.
TEST_F(SkarnelProgram, AFolderInThePlaceOfItsSettingsFileIsReportedAndKeptAndTheProgramRuns) {
    if (!haveDisplay()) {
        GTEST_SKIP() << "no display";
    }
    std::filesystem::create_directory(folder.file("client.json"));
    std::string output;
    EXPECT_EQ(run({"--window", "320x200", "--no-sound", "--screenshot", "s.png", "--screenshot-after", "0"}, output),
              0)
        << output;
    EXPECT_NE(output.find("client.json invalide : valeurs par défaut utilisées.\n"), std::string::npos) << output;
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("client.json")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("s.png")));
}

// With both DISPLAY and WAYLAND_DISPLAY removed, the program exits with 1 and prints only that
// message.
TEST_F(SkarnelProgram, NoDisplayEndsWithAMessageAndAFailureStatus) {
    std::string output;
    EXPECT_EQ(run({"--no-sound"}, output, {"DISPLAY", "WAYLAND_DISPLAY"}), 1);
    EXPECT_EQ(output, "Impossible d'ouvrir la fenêtre : aucun affichage disponible (variable DISPLAY).\n");
}

// A 5.6 second run gives exactly one five-second stats line. Counting newlines checks that nothing
// else is printed.
TEST_F(SkarnelProgram, FrameStatsPrintTheirLineAfterFiveSeconds) {
    if (!haveDisplay()) {
        GTEST_SKIP() << "no display";
    }
    std::string output;
    EXPECT_EQ(run({"--window", "320x200", "--no-sound", "--frame-stats", "--screenshot", "s.png",
                   "--screenshot-after", "5.6"},
                  output),
              0);
    const std::regex line(R"(Images \(5 s\) : pire [0-9]+ ms, calcul le plus long [0-9]+ ms\n)");
    EXPECT_TRUE(std::regex_search(output, line)) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
}

} // namespace
