/*
 * Tests the puzzle rules around the battle engine. PuzzleRun builds a puzzle fight as the puzzle
 * screen would, feeds it the commands that PuzzleSolutionPlayer issues frame by frame, and judges
 * the verdict with judgePuzzle. The tests check that every catalogue puzzle falls to its solution
 * and not to its trap or to idling. They also cover the demonstration's timing and the handling of
 * a bad index or an unplayable puzzle. Further checks cover how recordSolvedPuzzle saves to the
 * settings file, including after a failed save, and the panel and list text and geometry the
 * screen shows.
 */
#include "client/offline/PuzzleRules.h"

#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/content/PuzzleCatalogue.h"
#include "BattleEngineLib/data/GameDataStore.h"
#include "BattleEngineLib/engine/BattleEngine.h"
#include "client/shell/ClientSettings.h"
#include "tools/BlockedFile.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using sk::PuzzleDef;
using sk::PuzzleSolutionCommand;
using sk::PuzzleSolutionPlayer;
using sk::PuzzleVerdict;
using sk::battle::BattleState;
using sk::battle::Cell;

// A puzzle fight without its screen: the engine as the puzzle screen builds
// it, the demonstration's decisions carried out as the local battle screen
// carries out the commands, and the verdict judged after every action.
class PuzzleRun {
public:
    // Builds the map, the puzzle state and the engine in the same order as the screen. A caller
    // can force the run to be unplayable by passing false.
    PuzzleRun(const PuzzleDef& puzzle, bool playable = true) : puzzle_(puzzle)
    {
        const sk::battle::GameData& data = sk::GameDataStore::instance().ensureLoaded();
        const std::unique_ptr<sk::Map> grid = sk::MapLibrary::instance().load(puzzle.map);
        // A missing map only fails this expectation; the run goes on with an empty BattleMap.
        EXPECT_NE(grid, nullptr);
        map_ = grid ? sk::battle::BattleMap::fromMap(*grid) : sk::battle::BattleMap();
        BattleState state;
        sk::buildPuzzleState(state, data, map_, puzzle);
        engine_ = std::make_unique<sk::battle::BattleEngine>(&data, map_, state, 1);
        // Spells roll their minimum damage, as the panel tells players, so a demonstration gives
        // the same result on every run.
        engine_->rollMode = sk::battle::RollMode::MINIMUM;
        // playable_ is false when the caller says so or when isPlayablePuzzle rejects the built
        // state, as when the engine refused a fighter.
        playable_ = playable && sk::isPlayablePuzzle(&puzzle, engine_->state);
    }

    // Plays the steps with the demonstration at 10 frames a second; then, as
    // a player who gives up, ends the remaining turns. The final verdict.
    PuzzleVerdict play(const std::vector<sk::PuzzleAction>& steps)
    {
        PuzzleSolutionPlayer player;
        // Mirrors the spell slot the screen would have selected: -1 for none. A Show sets it and a
        // sent cast clears it.
        int selected = -1;
        // At 0.1 s a frame, 2000 frames allow 200 s. The loop also stops on a verdict or once
        // every step has been issued.
        for (int frame = 0; frame < 2000 && verdict() == PuzzleVerdict::Playing && player.next < steps.size();
             ++frame) {
            const int current = engine_->state.currentFighterId();
            const sk::battle::Fighter* f = engine_->state.findFighter(current);
            // The player only counts down while a team 1 fighter is acting, so it waits out the
            // other side's turns.
            const bool ready = f != nullptr && f->team == 1;
            const PuzzleSolutionCommand command = player.step(0.1f, steps, ready, current, selected);
            if (command.kind == PuzzleSolutionCommand::Show) {
                selected = command.slot;
                ++shown;
            } else if (command.kind == PuzzleSolutionCommand::Send) {
                run(command);
                if (command.code == "CL") {
                    selected = -1;
                }
            }
        }
        // Up to 16 turn ends for whoever is acting. If no verdict comes by then, play returns
        // Playing.
        for (int guard = 0; guard < 16 && verdict() == PuzzleVerdict::Playing; ++guard) {
            engine_->endTurn(engine_->state.currentFighterId(), 0);
        }
        return verdict();
    }

    PuzzleVerdict verdict() const { return sk::judgePuzzle(engine_->state, playable_); }

    // shown counts Show commands, and refused counts commands the engine rejected.
    int shown = 0;
    int refused = 0;

private:
    void run(const PuzzleSolutionCommand& command)
    {
        const int who = engine_->state.currentFighterId();
        sk::battle::CommandResult result;
        // Cm carries a path of [x, y] pairs, and CL carries a slot and a target x and y. Every
        // other code ends the current turn.
        if (command.code == "Cm") {
            std::vector<Cell> path;
            for (const auto& cell : command.body["path"]) {
                path.emplace_back(cell[0].get<int>(), cell[1].get<int>());
            }
            result = engine_->move(who, path, 0);
        } else if (command.code == "CL") {
            result = engine_->cast(who, command.body["slot"].get<int>(),
                                   Cell(command.body["x"].get<int>(), command.body["y"].get<int>()), 0);
        } else {
            result = engine_->endTurn(who, 0);
        }
        refused += result.ok ? 0 : 1;
        // The engine's events are taken and dropped after each command.
        engine_->takeEvents();
    }

    const PuzzleDef& puzzle_;
    sk::battle::BattleMap map_;
    std::unique_ptr<sk::battle::BattleEngine> engine_;
    bool playable_ = false;
};

// The number of CAST steps, which is how many Show commands a demonstration must give.
int castCount(const std::vector<sk::PuzzleAction>& steps)
{
    int casts = 0;
    for (const sk::PuzzleAction& step : steps) {
        casts += step.kind == sk::PuzzleAction::CAST ? 1 : 0;
    }
    return casts;
}

TEST(PuzzleDemonstration, everyShippedPuzzleIsSolvedByItsSolutionAndNotByItsTrap)
{
    const std::vector<PuzzleDef>& catalogue = sk::puzzleCatalogue();
    ASSERT_GE(catalogue.size(), 8u);
    for (const PuzzleDef& puzzle : catalogue) {
        SCOPED_TRACE(puzzle.id);
        PuzzleRun solution(puzzle);
        EXPECT_EQ(solution.play(puzzle.solution), PuzzleVerdict::Solved);
        EXPECT_EQ(solution.refused, 0);
        // Each cast is shown exactly once before it is sent.
        EXPECT_EQ(solution.shown, castCount(puzzle.solution)) << "each cast is shown before it is sent";
        if (!puzzle.trap.empty()) {
            PuzzleRun trap(puzzle);
            EXPECT_EQ(trap.play(puzzle.trap), PuzzleVerdict::Failed);
        }
        PuzzleRun idle(puzzle);
        // With no steps, only the turn-ending loop runs, and running out of turns must fail the
        // puzzle.
        EXPECT_EQ(idle.play({}), PuzzleVerdict::Failed) << "ending the turns fails it";
    }
}

// Timing trace: 0.5 s of ready time gives nothing, and 5 s while not ready does not count. A
// further 0.25 s brings the ready time to 0.75 s, past the 0.7 s wait, so the cast is shown.
TEST(PuzzleDemonstration, waitsSevenTenthsIdleThenShowsTheCastBeforeSendingIt)
{
    std::vector<sk::PuzzleAction> steps(2);
    steps[0].fighter = 0;
    steps[0].kind = sk::PuzzleAction::CAST;
    steps[0].spell = 2;
    steps[0].x = 5;
    steps[0].y = 6;
    steps[1].fighter = 1;
    steps[1].kind = sk::PuzzleAction::NONE;
    PuzzleSolutionPlayer player;
    EXPECT_EQ(player.step(0.5f, steps, true, 0, -1).kind, PuzzleSolutionCommand::None);
    EXPECT_EQ(player.step(5.f, steps, false, 0, -1).kind, PuzzleSolutionCommand::None) << "not while busy";
    const PuzzleSolutionCommand show = player.step(0.25f, steps, true, 0, -1);
    ASSERT_EQ(show.kind, PuzzleSolutionCommand::Show);
    EXPECT_EQ(show.slot, 2);
    EXPECT_EQ(show.target, Cell(5, 6));
    // After the Show, 0.6 s is not enough; another 0.1 s makes 0.7 s and the cast is sent.
    EXPECT_EQ(player.step(0.6f, steps, true, 0, 2).kind, PuzzleSolutionCommand::None);
    const PuzzleSolutionCommand cast = player.step(0.1f, steps, true, 0, 2);
    ASSERT_EQ(cast.kind, PuzzleSolutionCommand::Send);
    EXPECT_EQ(cast.code, "CL");
    EXPECT_EQ(cast.body.dump(), R"({"slot":2,"x":5,"y":6})");
    // Step 1 belongs to fighter 1 while fighter 0 is acting, so nothing is issued.
    EXPECT_EQ(player.step(1.f, steps, true, 0, -1).kind, PuzzleSolutionCommand::None)
        << "the next step waits for its fighter's turn";
    // A NONE step becomes an end-of-turn command "Ct" with an empty body.
    const PuzzleSolutionCommand end = player.step(1.f, steps, true, 1, -1);
    EXPECT_EQ(end.code, "Ct");
    EXPECT_EQ(end.body.dump(), "{}");
    EXPECT_EQ(player.step(1.f, steps, true, 1, -1).kind, PuzzleSolutionCommand::None) << "no step left";
}

TEST(PuzzleVerdicts, anIndexOutOfRangeOrAnUnplayablePuzzleIsNeverSolvedNorRecorded)
{
    const std::vector<PuzzleDef>& catalogue = sk::puzzleCatalogue();
    // Both ends are bounds-checked: -1 and size() give null, and 0 gives the first puzzle.
    EXPECT_EQ(sk::puzzleAt(catalogue, -1), nullptr);
    EXPECT_EQ(sk::puzzleAt(catalogue, static_cast<int>(catalogue.size())), nullptr);
    EXPECT_EQ(sk::puzzleAt(catalogue, 0), &catalogue.front());

    // The empty puzzle of a bad index: no fighter at all, which the rules of
    // a real puzzle would call solved or failed.
    const PuzzleDef empty;
    const BattleState nothing;
    EXPECT_FALSE(sk::isPlayablePuzzle(nullptr, nothing));
    EXPECT_FALSE(sk::isPlayablePuzzle(&empty, nothing));
    // An unplayable state with no fighters stays Playing rather than being judged solved or
    // failed.
    EXPECT_EQ(sk::judgePuzzle(nothing, false), PuzzleVerdict::Playing);

    // A puzzle whose enemy the engine refused (an unknown class): only the
    // player's fighter is left, and playing on never counts as a success.
    PuzzleDef broken = catalogue.front();
    // Class 999 on team 2 makes the engine refuse the enemies. The solution then runs, and after
    // the 16 turn ends the verdict must still be Playing.
    for (sk::PuzzleFighter& fighter : broken.fighters) {
        if (fighter.team == 2) {
            fighter.classId = 999;
        }
    }
    PuzzleRun run(broken);
    EXPECT_EQ(run.play(broken.solution), PuzzleVerdict::Playing);

    sktest::TempFolder folder;
    ClientSettings settings(folder.file("client.json"));
    EXPECT_FALSE(sk::recordSolvedPuzzle(settings, empty));
    EXPECT_TRUE(settings.puzzles.empty());
    // Recording the empty puzzle writes nothing, so the file never gains a "puzzles" key.
    EXPECT_EQ(sktest::readFile(folder.file("client.json")).find("puzzles"), std::string::npos);
}

// A solved puzzle and the settings file it is recorded in.
class SolvedPuzzle : public ::testing::Test {
protected:
    SolvedPuzzle() { puzzle.id = "premier_eclair"; }

    sktest::TempFolder folder;
    const std::string path = folder.file("client.json");
    ClientSettings settings{path};
    PuzzleDef puzzle;
};

TEST_F(SolvedPuzzle, aSolvedPuzzleIsSavedOnceAtomically)
{
    EXPECT_TRUE(sk::recordSolvedPuzzle(settings, puzzle));
    EXPECT_NE(sktest::readFile(path).find("\"premier_eclair\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << "no temporary file left behind";

    // Solved again: nothing is written (the file keeps a marker put there).
    sktest::writeFile(path, sktest::readFile(path) + " ");
    const std::string before = sktest::readFile(path);
    EXPECT_FALSE(sk::recordSolvedPuzzle(settings, puzzle));
    EXPECT_EQ(sktest::readFile(path), before);
    // A fresh read of the file still lists the puzzle exactly once.
    ClientSettings reread(path);
    EXPECT_EQ(reread.puzzles.count("premier_eclair"), 1u);
}

TEST_F(SolvedPuzzle, aSolvedPuzzleWhoseSaveFailedIsSavedAgainWhenSolvedAgain)
{
    // With the file blocked, the record returns a value whose failure text matches what
    // BlockedFile expects from the settings.
    sktest::BlockedFile blocked(path);
    const auto failed = sk::recordSolvedPuzzle(settings, puzzle);
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->failureText(), blocked.settingsFailureText());
    // The puzzle is still marked solved in memory, which is what lets the later call retry the
    // save.
    EXPECT_EQ(settings.puzzles.count("premier_eclair"), 1u) << "solved all the same in this run";

    blocked.unblock();
    // Once the file is unblocked, solving again retries the save and reports success.
    const auto saved = sk::recordSolvedPuzzle(settings, puzzle);
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(*saved);
    EXPECT_EQ(ClientSettings(path).puzzles.count("premier_eclair"), 1u);
    // Saved and solved already: the result is empty, meaning nothing was written.
    EXPECT_FALSE(sk::recordSolvedPuzzle(settings, puzzle)) << "written: nothing more to do";
}

TEST(PuzzlePanel, textsAndButtonsFollowTheVerdict)
{
    PuzzleDef puzzle;
    puzzle.id = "p";
    puzzle.title = "Le duel";
    puzzle.goal = "Battez-le.";
    puzzle.hint = "Visez bien.";
    const std::string minimum = "\nDans les énigmes, les sorts font leurs dégâts minimum (premier chiffre de l'aperçu).";
    struct Case {
        PuzzleVerdict verdict;
        int index;
        bool hint;
        std::string title;
        std::string text;
        bool hintButton;
        std::string restart;
        bool next;
    };
    // The cases cover a playing puzzle with the hint hidden or shown, success with or without a
    // next puzzle (index 1 or 2 of 3), and failure with or without the hint.
    const Case cases[] = {
        {PuzzleVerdict::Playing, 0, false, "Énigme 1/3 - Le duel", "Battez-le." + minimum, true, "Recommencer", false},
        {PuzzleVerdict::Playing, 1, true, "Énigme 2/3 - Le duel", "Battez-le." + minimum + "\nIndice : Visez bien.", false, "Recommencer", false},
        {PuzzleVerdict::Solved, 1, true, "Réussi ! - Le duel", "Bravo ! Passez à l'énigme suivante, ou rejouez celle-ci.", false, "Recommencer", true},
        {PuzzleVerdict::Solved, 2, false, "Réussi ! - Le duel", "Bravo, vous avez résolu la dernière énigme !", false, "Recommencer", false},
        {PuzzleVerdict::Failed, 0, false, "Raté - Le duel", "Vos tours sont finis et l'objectif n'est pas atteint. Réessayez !", true, "Réessayer", false},
        {PuzzleVerdict::Failed, 0, true, "Raté - Le duel", "Vos tours sont finis et l'objectif n'est pas atteint. Réessayez !\nIndice : Visez bien.", false, "Réessayer", false},
    };
    for (const Case& c : cases) {
        const sk::PuzzlePanelText panel = sk::puzzlePanelText(c.verdict, c.index, 3, puzzle, c.hint, true);
        EXPECT_EQ(panel.title, c.title);
        EXPECT_EQ(panel.text, c.text) << c.title;
        EXPECT_EQ(panel.hintVisible, c.hintButton) << c.title;
        EXPECT_EQ(panel.restartLabel, c.restart) << c.title;
        EXPECT_EQ(panel.nextVisible, c.next) << c.title;
    }
    // Index 41 of 8 is out of range: the title says the puzzle is missing and no button shows.
    const sk::PuzzlePanelText missing = sk::puzzlePanelText(PuzzleVerdict::Playing, 41, 8, PuzzleDef(), false, false);
    EXPECT_EQ(missing.title, "Énigme introuvable");
    EXPECT_FALSE(missing.hintVisible || missing.restartVisible || missing.nextVisible);
}

TEST(PuzzlePanel, widthFollowsTheView)
{
    EXPECT_EQ(sk::puzzlePanelWidth(1920.f), 780.f);
    EXPECT_EQ(sk::puzzlePanelWidth(1200.f), 520.f);
    EXPECT_EQ(sk::puzzlePanelWidth(1400.f), 660.f);
    // Widths between 1200 and 1920 grow with the view, from 520 at 1200 to 780 at 1920, and
    // narrower views keep 520.
    EXPECT_EQ(sk::puzzlePanelWidth(600.f), 520.f);

    // Centred when that clears the turn order; else moved left of it.
    EXPECT_EQ(sk::panelXBesideTurnOrder(1920.f, 780.f, 1525.f), 570.f);
    // Traces: (1920 - 780) / 2 = 570 ends at 1350, clear of 1525, so the panel stays centred. At
    // 1280, centring gives 370 and ends at 910, past 885, so x = 885 - 10 - 540 = 335. At 800, 405
    // - 10 - 520 = -125 is held at 10.
    EXPECT_EQ(sk::panelXBesideTurnOrder(1280.f, 540.f, 885.f), 335.f);
    EXPECT_EQ(sk::panelXBesideTurnOrder(800.f, 520.f, 405.f), 10.f);
}

TEST(PuzzleList, buttonsNumberThePuzzlesAndMarkTheSolvedOnes)
{
    std::vector<PuzzleDef> catalogue(3);
    catalogue[0].id = "a";
    catalogue[0].title = "Premier éclair";
    catalogue[1].id = "b";
    catalogue[1].title = "Dos au mur";
    catalogue[2].id = "c";
    catalogue[2].title = "Braises";
    // "zz" matches no puzzle and is ignored; only "b" is marked solved.
    const sk::PuzzleListLayout layout = sk::puzzleListLayout(catalogue, {"b", "zz"}, 40.f);
    ASSERT_EQ(layout.entries.size(), 3u);
    EXPECT_EQ(layout.entries[0].text, "1.  Premier éclair");
    EXPECT_EQ(layout.entries[1].text, "2.  Dos au mur   -   réussie");
    EXPECT_EQ(layout.entries[2].text, "3.  Braises");
    EXPECT_FALSE(layout.entries[0].solved);
    EXPECT_TRUE(layout.entries[1].solved);
    // Rows start 30 below the 40-pixel intro and step by 58, so the third row sits at 70 + 2 × 58.
    // "Retour" comes 10 below the three rows (3 × 58 = 174), and the panel ends 64 below that.
    EXPECT_EQ(layout.entries[0].y, 70.f);
    EXPECT_EQ(layout.entries[2].y, 70.f + 116.f);
    EXPECT_EQ(layout.backY, 40.f + 30.f + 174.f + 10.f);
    EXPECT_EQ(layout.panelHeight, layout.backY + 64.f);

    const sk::PuzzleListLayout none = sk::puzzleListLayout({}, {}, 40.f);
    const sk::PuzzleListLayout one = sk::puzzleListLayout({catalogue[0]}, {}, 40.f);
    EXPECT_TRUE(none.entries.empty());
    EXPECT_EQ(none.messageY, 70.f);
    // 98 = 30 + 58 + 10, the same room as a single row.
    EXPECT_EQ(none.backY, 40.f + 98.f);
    EXPECT_EQ(none.backY, one.backY) << "an empty list keeps the room of one button";

    // The panel's top never goes above 120, even when the panel is taller than the window.
    EXPECT_EQ(sk::puzzleListPanelY(300.f, 500.f), 120.f) << "a short window keeps the top at 120";
    EXPECT_EQ(sk::puzzleListPanelY(1000.f, 400.f), 340.f);
    // At 640 pixels wide the 720-pixel panel cannot fit, so its x goes negative.
    EXPECT_LT(sk::puzzleListPanelX(640.f), 0.f);
}

} // namespace
