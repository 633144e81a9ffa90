// The skarnel program on its offline screens, started as a separate process
// in a scratch folder (its "client.json" lands there) that sees the assets:
// run to its end when it ends by itself, followed like a player when what it
// shows takes the time it takes.

#include "support/ProgramJourney.h"
#include "support/ScreenSigns.h"
#include "BattleEngineLib/content/PuzzleCatalogue.h"
#include "tools/ChildProcess.h"
#include "tools/TempFolder.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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

// The demonstration plays at the pace a player watches it: the test waits for
// its effect, the solved puzzle kept in the settings, however long it takes.
TEST_F(OfflineProgram, thePuzzleDemonstrationSolvesTheFirstPuzzleAndRecordsIt)
{
    sktest::ProgramJourney journey;
    if (!sktest::ProgramJourney::possible()) {
        GTEST_SKIP() << "no display or no xdotool";
    }
    const std::string id = sk::puzzleCatalogue().at(0).id;
    ASSERT_TRUE(journey.start({"--puzzle", "1", "--puzzle-demo"}));
    ASSERT_TRUE(journey.pictureShows(sf::Vector2u(1280, 720), sktest::showsPuzzle))
        << "the puzzle's panel never showed\n" << journey.report();
    const auto recorded = [&] { return journey.settings().find("\"" + id + "\"") != std::string::npos; };
    EXPECT_TRUE(sktest::ProgramJourney::eventually(recorded, 3 * sktest::ProgramJourney::kPatience))
        << "the puzzle was never solved and recorded\n" << journey.report();
    EXPECT_EQ(journey.picture().getSize(), sf::Vector2u(1280, 720)) << "the program did not stay up once it had solved";
    EXPECT_EQ(errorLines(journey.outputText()), "") << journey.outputText();
}

// Nothing is recorded once the program has gone on to the puzzle list, the
// screen it shows for a puzzle that is not there.
TEST_F(OfflineProgram, aPuzzleNumberOutOfRangeRecordsNothing)
{
    sktest::ProgramJourney journey;
    if (!sktest::ProgramJourney::possible()) {
        GTEST_SKIP() << "no display or no xdotool";
    }
    ASSERT_TRUE(journey.start({"--window", "1024x768", "--puzzle", "99", "--puzzle-demo"}));
    ASSERT_TRUE(journey.pictureShows(sf::Vector2u(1024, 768), sktest::showsPuzzleList))
        << "the puzzle list never showed\n" << journey.report();
    EXPECT_EQ(journey.settings().find("puzzles"), std::string::npos) << journey.settings();
}

// The tutorial plays every lesson by itself, up to the fight's end: the test
// waits for the line of the last one, however long the lessons take.
TEST_F(OfflineProgram, theTutorialPlaysItsStepsByItself)
{
    sktest::ProgramJourney journey;
    if (!sktest::ProgramJourney::possible()) {
        GTEST_SKIP() << "no display or no xdotool";
    }
    ASSERT_TRUE(journey.start({"--tutorial", "--tutorial-step", "10"}));
    ASSERT_TRUE(journey.programSaid("Étape réussie : Victoire", 3 * sktest::ProgramJourney::kPatience))
        << "the tutorial never reached its last lesson\n" << journey.report();
    const std::vector<std::string> steps = journey.outputStartingWith("Étape réussie : ");
    const std::vector<std::string> expected = {
        "Étape réussie : Placement", "Étape réussie : Déplacement", "Étape réussie : Cases spéciales",
        "Étape réussie : Sorts",     "Étape réussie : Attaque",     "Étape réussie : Fin du tour",
        "Étape réussie : Anticiper", "Étape réussie : Signal",      "Étape réussie : Victoire"};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(journey.picture().getSize(), sf::Vector2u(1280, 720)) << "the program did not stay up after the end";
    EXPECT_EQ(errorLines(journey.outputText()), "") << journey.outputText();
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

// "Tir en cloche" is launched along diagonals only: the gallery shows it on a
// diagonal, and its arrow takes life from the target, which only a cast that
// landed shows.
TEST_F(OfflineProgram, theEffectsGalleryPlaysASpellLaunchedAlongDiagonals)
{
    sktest::ProgramJourney journey;
    if (!sktest::ProgramJourney::possible()) {
        GTEST_SKIP() << "no display or no xdotool";
    }
    ASSERT_TRUE(journey.start({"--fx-gallery", "--fx-spell", "archer_oblique"}));
    const auto hit = [](const sf::Image& picture) {
        return sktest::showsEffectsGallery(picture) && sktest::lifeLostInTurnOrder(picture);
    };
    EXPECT_TRUE(journey.pictureShows(sf::Vector2u(1280, 720), hit))
        << "the target of \"Tir en cloche\" never lost life\n" << journey.report();
    EXPECT_TRUE(journey.screenshot("gallery-archer-oblique"));
    EXPECT_EQ(errorLines(journey.outputText()), "") << journey.outputText();
}

TEST_F(OfflineProgram, thePuzzleListOpensFromTheCommandLine)
{
    std::string output;
    EXPECT_EQ(run({"--windowed", "--window", "1024x768", "--no-sound", "--puzzles", "--screenshot", "list.png",
                   "--screenshot-after", "1"},
                  output),
              0);
    sf::Image picture;
    ASSERT_TRUE(picture.loadFromFile(folder.file("list.png"))) << output;
    EXPECT_EQ(picture.getSize(), sf::Vector2u(1024, 768));
    EXPECT_TRUE(sktest::showsPuzzleList(picture)) << "the saved picture is not the puzzle list";
}

} // namespace
