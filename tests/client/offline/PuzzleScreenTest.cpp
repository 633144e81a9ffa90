/*
 * Drives puzzle screens without a display through a subclass that keeps its toasts and saves
 * solved puzzles into a scratch settings file, then checks verdicts, panel texts and what gets
 * recorded. Each test builds a PuzzleFight for a catalogue index and steps it with update at 0.05
 * s until the state leaves Playing or the frame limit runs out. The fixture's one settings object
 * is shared by every fight of a test, so solved ids pile up across fights and across saves to
 * client.json.
 */
#include "client/offline/PuzzleScreen.h"

#include "BattleEngineLib/content/PuzzleCatalogue.h"
#include "client/shell/ClientSettings.h"
#include "tools/BlockedFile.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using sk::PuzzleScreen;
using sk::PuzzleVerdict;

// Goes through the UTF-8 bytes so that accented expected texts such as "Énigme réussie !" compare
// as std::string.
std::string utf8(const sf::String& text)
{
    const auto bytes = text.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}

// A puzzle screen without a display whose toasts are kept and whose solved
// puzzles go to a scratch settings file.
class PuzzleFight : public PuzzleScreen {
public:
    // Takes a null GUI and the Headless tag; the settings pointer is set after the base
    // constructor so that solved puzzles are written to the test's scratch settings.
    PuzzleFight(int index, bool demo, ClientSettings& scratch) : PuzzleScreen(nullptr, index, demo, Headless{})
    {
        settings = &scratch;
    }

    // Keeps only each toast's text, dropping colour and duration, so that tests can count
    // messages.
    void toast(const sf::String& text, sf::Color, float) override { toasts.push_back(utf8(text)); }
    void logLine(const sf::String&, sf::Color) override {}

    // Frames of 1/20 s until the verdict or the frame limit.
    void run(int frames = 6000)
    {
        // The default 6000 frames allow 300 s of simulated time; the loop stops early once the
        // verdict is no longer Playing.
        for (int i = 0; i < frames && state == PuzzleVerdict::Playing; ++i) {
            update(0.05f);
        }
    }

    std::vector<std::string> toasts;
};

class PuzzleScreenTest : public ::testing::Test {
protected:
    sktest::TempFolder folder;
    ClientSettings settings{folder.file("client.json")};
};

TEST_F(PuzzleScreenTest, everyShippedPuzzleIsSolvedByItsDemonstrationAndRecordedOnce)
{
    const std::vector<sk::PuzzleDef>& catalogue = sk::puzzleCatalogue();
    // Stops an empty or cut-down catalogue from passing the loop without testing anything.
    ASSERT_GE(catalogue.size(), 8u);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        SCOPED_TRACE(catalogue[i].id);
        PuzzleFight fight(static_cast<int>(i), true, settings);
        fight.run();
        EXPECT_EQ(fight.state, PuzzleVerdict::Solved);
        // The demonstration must have played every step of the solution, not reached the verdict
        // with steps left over.
        EXPECT_EQ(fight.solution.next, catalogue[i].solution.size());
        // Exactly one success toast: the solve is announced once, not once per judged frame.
        EXPECT_EQ(std::count(fight.toasts.begin(), fight.toasts.end(), "Énigme réussie !"), 1);
        EXPECT_EQ(settings.puzzles.count(catalogue[i].id), 1u);
        // rfind from position 0 returns 0 only when the title starts with the prefix.
        EXPECT_EQ(utf8(fight.titleLabel->getText()).rfind("Réussi ! - ", 0), 0u);
        // The next button is shown for every puzzle but the last.
        EXPECT_EQ(fight.nextButton->isVisible(), i + 1 < catalogue.size());
    }
    // The last id reached the file on disk, so the solves were saved and not only kept in memory.
    EXPECT_NE(sktest::readFile(folder.file("client.json")).find(catalogue.back().id), std::string::npos);
}

TEST_F(PuzzleScreenTest, aSolvedPuzzleThatCannotBeSavedSaysSoAndIsWrittenByALaterSave)
{
    const std::vector<sk::PuzzleDef>& catalogue = sk::puzzleCatalogue();
    // While blocked, writing client.json fails: the solve stays in memory and the failure text is
    // toasted exactly once.
    sktest::BlockedFile blocked(folder.file("client.json"));
    {
        PuzzleFight fight(0, true, settings);
        fight.run();
        EXPECT_EQ(fight.state, PuzzleVerdict::Solved);
        EXPECT_EQ(std::count(fight.toasts.begin(), fight.toasts.end(), "Énigme réussie !"), 1);
        EXPECT_EQ(std::count(fight.toasts.begin(), fight.toasts.end(), blocked.settingsFailureText()), 1);
        EXPECT_EQ(settings.puzzles.count(catalogue[0].id), 1u);
    }
    // After unblocking, the save that follows the next solve writes both ids, including the one
    // whose save failed.
    blocked.unblock();
    PuzzleFight next(1, true, settings);
    next.run();
    EXPECT_EQ(std::count(next.toasts.begin(), next.toasts.end(), blocked.settingsFailureText()), 0);
    const ClientSettings reread(folder.file("client.json"));
    EXPECT_EQ(reread.puzzles, (std::set<std::string>{catalogue[0].id, catalogue[1].id}));
}

TEST_F(PuzzleScreenTest, everyShippedTrapFailsThePuzzleAndRecordsNothing)
{
    const std::vector<sk::PuzzleDef>& catalogue = sk::puzzleCatalogue();
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        SCOPED_TRACE(catalogue[i].id);
        PuzzleFight fight(static_cast<int>(i), true, settings);
        // Puts the trap in place of the solution, so the demonstration plays the trap moves.
        fight.puzzle.solution = catalogue[i].trap;
        // The trap played as the demonstration plays a solution, then the
        // player ends what is left of the turns.
        for (int frame = 0; frame < 6000 && fight.state == PuzzleVerdict::Playing; ++frame) {
            // Once the trap moves are used up, sends the end-of-turn action whenever the player
            // may act, so the fight goes on to its verdict.
            if (fight.solution.next >= fight.puzzle.solution.size() && fight.canActNow()) {
                fight.sendAction("Ct", nlohmann::json::object());
            }
            fight.update(0.05f);
        }
        EXPECT_EQ(fight.state, PuzzleVerdict::Failed);
        EXPECT_EQ(utf8(fight.titleLabel->getText()).rfind("Raté - ", 0), 0u);
        EXPECT_EQ(utf8(fight.restartButton->getText()), "Réessayer");
    }
    EXPECT_TRUE(settings.puzzles.empty());
}

TEST_F(PuzzleScreenTest, aPuzzleIndexOutOfRangeIsNeverJudgedNorRecorded)
{
    // Below zero, exactly one past the end, and far past the end.
    for (const int index : {-1, static_cast<int>(sk::puzzleCatalogue().size()), 1000}) {
        // (Its update hands over to the puzzle list at once: the verdict is
        // asked for directly.)
        PuzzleFight fight(index, true, settings);
        for (int i = 0; i < 40; ++i) {
            // judge and send are called directly, 40 times over, to show that no amount of play
            // gives a verdict when there is no puzzle.
            fight.judge();
            fight.send("Ct", nlohmann::json::object());
        }
        fight.judge();
        EXPECT_EQ(fight.state, PuzzleVerdict::Playing) << index;
        EXPECT_EQ(std::count(fight.toasts.begin(), fight.toasts.end(), "Énigme réussie !"), 0) << index;
        EXPECT_EQ(utf8(fight.titleLabel->getText()), "Énigme introuvable") << index;
        EXPECT_FALSE(fight.restartButton->isVisible());
        EXPECT_TRUE(fight.listButton->isVisible());
    }
    EXPECT_TRUE(settings.puzzles.empty());
    // Nothing recorded: the saved file holds no puzzles entry.
    EXPECT_EQ(sktest::readFile(folder.file("client.json")).find("puzzles"), std::string::npos);
}

TEST_F(PuzzleScreenTest, theHintIsAddedUntilThePuzzleIsSolved)
{
    // With demo false the hint button starts visible, and the solution is played only once
    // showSolution is set.
    PuzzleFight fight(0, false, settings);
    EXPECT_TRUE(fight.hintButton->isVisible());
    fight.onHintClicked();
    EXPECT_FALSE(fight.hintButton->isVisible());
    // The hint is added after a newline at the end of the puzzle text.
    EXPECT_NE(utf8(fight.textLabel->getText()).find("\nIndice : " + fight.puzzle.hint), std::string::npos);
    fight.showSolution = true;
    fight.run();
    EXPECT_EQ(fight.state, PuzzleVerdict::Solved);
    // Once the puzzle is solved the text is rebuilt without the hint.
    EXPECT_EQ(utf8(fight.textLabel->getText()).find("Indice"), std::string::npos);
}

} // namespace
