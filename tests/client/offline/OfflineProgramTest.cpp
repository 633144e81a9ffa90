// The skarnel program on its offline screens, started as a separate process
// in a scratch folder (its "client.json" lands there) that sees the assets.

#include "BattleEngineLib/content/PuzzleCatalogue.h"
#include "tools/ChildProcess.h"
#include "tools/TempFolder.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

using sktest::ChildProcess;

class OfflineProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            GTEST_SKIP() << "no display";
        }
        const char* source = std::getenv("SK_SOURCE_DIR");
        std::error_code ignored;
        std::filesystem::create_directory_symlink(std::filesystem::path(source != nullptr ? source : ".") / "assets",
                                                  folder.path() / "assets", ignored);
    }

    // Runs the program to its end (bounded generously: the machine may be
    // busy); its exit status, with its standard output in `output`.
    int run(std::vector<std::string> arguments, std::string& output)
    {
        const char* dir = std::getenv("SK_BINARY_DIR");
        arguments.insert(arguments.begin(), std::string(dir != nullptr ? dir : ".") + "/skarnel");
        ChildProcess::Options options;
        options.workingDirectory = folder.path().string();
        ChildProcess program(arguments, options);
        EXPECT_TRUE(program.started());
        output = program.readAll();
        return program.wait(120.0);
    }

    bool pictureSaved(const std::string& name, sf::Vector2u size) const
    {
        sf::Image picture;
        return picture.loadFromFile(folder.file(name)) && picture.getSize() == size;
    }

    sktest::TempFolder folder;
};

// The lines of the output that report a failure (missing or invalid files,
// refused spells, unknown names).
std::string errorLines(const std::string& output)
{
    std::string errors;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        for (const char* word : {"Impossible", "introuvable", "invalide", "inconnu", "rreur"}) {
            if (line.find(word) != std::string::npos) {
                errors += line + "\n";
                break;
            }
        }
    }
    return errors;
}

TEST_F(OfflineProgram, thePuzzleDemonstrationSolvesTheFirstPuzzleAndRecordsIt)
{
    const std::string id = sk::puzzleCatalogue().at(0).id;
    std::string output;
    EXPECT_EQ(run({"--windowed", "--window", "1280x720", "--no-sound", "--puzzle", "1", "--puzzle-demo", "--screenshot",
                   "puzzle.png", "--screenshot-after", "20"},
                  output),
              0)
        << output;
    EXPECT_EQ(errorLines(output), "") << output;
    EXPECT_TRUE(pictureSaved("puzzle.png", {1280, 720}));
    EXPECT_NE(sktest::readFile(folder.file("client.json")).find("\"" + id + "\""), std::string::npos)
        << "solved and recorded";
}

TEST_F(OfflineProgram, aPuzzleNumberOutOfRangeRecordsNothing)
{
    std::string output;
    EXPECT_EQ(run({"--windowed", "--window", "800x600", "--no-sound", "--puzzle", "99", "--puzzle-demo", "--screenshot",
                   "missing.png", "--screenshot-after", "3"},
                  output),
              0);
    EXPECT_EQ(sktest::readFile(folder.file("client.json")).find("puzzles"), std::string::npos);
}

TEST_F(OfflineProgram, theTutorialPlaysItsStepsByItself)
{
    std::string output;
    EXPECT_EQ(run({"--windowed", "--window", "1280x720", "--no-sound", "--tutorial", "--tutorial-step", "10",
                   "--screenshot", "tutorial.png", "--screenshot-after", "25"},
                  output),
              0);
    EXPECT_EQ(errorLines(output), "") << output;
    EXPECT_TRUE(pictureSaved("tutorial.png", {1280, 720}));
}

TEST_F(OfflineProgram, theEffectsGalleryRunsWithoutAnErrorLine)
{
    std::string output;
    EXPECT_EQ(run({"--windowed", "--window", "1280x720", "--no-sound", "--fx-gallery", "--screenshot", "gallery.png",
                   "--screenshot-after", "10"},
                  output),
              0);
    EXPECT_EQ(errorLines(output), "") << output;
    EXPECT_TRUE(pictureSaved("gallery.png", {1280, 720}));
}

TEST_F(OfflineProgram, thePuzzleListOpensFromTheCommandLine)
{
    std::string output;
    EXPECT_EQ(run({"--windowed", "--window", "800x600", "--no-sound", "--puzzles", "--screenshot", "list.png",
                   "--screenshot-after", "1"},
                  output),
              0);
    EXPECT_TRUE(pictureSaved("list.png", {800, 600}));
}

} // namespace
