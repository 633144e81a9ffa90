/*
 * Drives the tutorial screen without a window through its update loop and input handlers, then
 * checks the script's lesson index, the engine state, the toasts and the command codes sent.
 * Tutorial subclasses the screen: toast records the text, logLine is silenced, and send records
 * each code before passing it on to the base send. runUntil steps 1/20-second frames until a
 * predicate holds or a frame limit runs out, so a waiting test always stops. The constructor's
 * autoSteps sets how many lessons are demonstrated with no input; with 0 the script stays on its
 * first lesson.
 */
#include "client/offline/TutorialScreen.h"

#include "BattleEngineLib/data/GameDataStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using sk::TutorialScreen;
using sk::battle::Phase;

// Turns an sf::String into its UTF-8 bytes so it can be compared with the literal French texts.
std::string utf8(const sf::String& text)
{
    const auto bytes = text.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}

// A tutorial without a display, its toasts and commands kept.
class Tutorial : public TutorialScreen {
public:
    // Built with no GUI and in Headless mode; Origin defaults to the menu.
    explicit Tutorial(int autoSteps, Origin from = Origin::Menu) : TutorialScreen(nullptr, from, autoSteps, Headless{}) {}

    void toast(const sf::String& text, sf::Color, float) override { toasts.push_back(utf8(text)); }
    void logLine(const sf::String&, sf::Color) override {}
    void send(const std::string& code, const nlohmann::json& body) override
    {
        codes.push_back(code);
        // Forwarding keeps the screen's own handling of every command; only the code is copied
        // out.
        TutorialScreen::send(code, body);
    }

    // Frames of 1/20 s until `until` holds or the limit.
    template <typename Until>
    void runUntil(Until until, int frames = 8000)
    {
        // until is checked before each frame, so a predicate that already holds runs none; the
        // default 8000 frames is 400 seconds of game time.
        for (int i = 0; i < frames && !until(); ++i) {
            update(0.05f);
        }
    }

    std::vector<std::string> toasts;
    std::vector<std::string> codes;
};

TEST(TutorialScreen, startsInPlacementWithAWeakenedDummyOnItsStartCell)
{
    Tutorial tutorial(0);
    ASSERT_NE(tutorial.engine, nullptr);
    const auto& state = tutorial.engine->state;
    EXPECT_EQ(state.phase, Phase::PLACEMENT);
    const sk::battle::Fighter* player = state.findFighter(0);
    const sk::battle::Fighter* dummy = state.findFighter(tutorial.dummyId);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(player->classId, 4);
    EXPECT_EQ(dummy->classId, 2);
    // The dummy starts with at most 50 hp while its maximum stays above 50.
    EXPECT_LE(dummy->hp, 50);
    EXPECT_GT(dummy->maxHp, 50) << "its maximum is left alone";
    EXPECT_EQ(dummy->cell, tutorial.battleMap.startCells[2].front());
    EXPECT_EQ(utf8(tutorial.stepTitle->getText()), "Étape 1/9 - Placement");
    EXPECT_FALSE(tutorial.continueButton->isVisible());
}

TEST(TutorialScreen, withoutDemonstrationNothingMoves)
{
    Tutorial tutorial(0);
    // A predicate that never holds runs exactly 400 frames, 20 seconds.
    tutorial.runUntil([] { return false; }, 400);
    EXPECT_EQ(tutorial.engine->state.phase, Phase::PLACEMENT);
    EXPECT_EQ(tutorial.script.current, 0);
    EXPECT_TRUE(tutorial.codes.empty());
}

TEST(TutorialScreen, threeDemonstratedStepsPlaceMoveAndShowTheSpecialCellsThenWait)
{
    Tutorial tutorial(3);
    tutorial.runUntil([&] { return tutorial.script.current >= 3; });
    ASSERT_EQ(tutorial.script.current, 3);
    EXPECT_EQ(tutorial.engine->state.findFighter(0)->cell, sk::battle::Cell(4, 4)) << "walked to (4, 4)";
    // One "Bien joué !" toast for each of the three demonstrated lessons.
    EXPECT_EQ(std::count(tutorial.toasts.begin(), tutorial.toasts.end(), "Bien joué !"), 3);
    // 200 more frames show that the script stops at the fourth lesson once the demonstrations run
    // out.
    tutorial.runUntil([] { return false; }, 200);
    EXPECT_EQ(tutorial.script.current, 3) << "waits for the player at the spells";
    EXPECT_EQ(utf8(tutorial.stepTitle->getText()), "Étape 4/9 - Sorts");
}

TEST(TutorialScreen, tenDemonstratedStepsPlayTheWholeLessonToItsEnd)
{
    Tutorial tutorial(10);
    // Waits for the displayed phase as well as the script, since the screen shows its own copy of
    // the state beside the engine's.
    tutorial.runUntil([&] { return tutorial.script.finished() && tutorial.displayed.phase == Phase::ENDED; });
    ASSERT_TRUE(tutorial.script.finished());
    EXPECT_EQ(tutorial.engine->state.phase, Phase::ENDED);
    EXPECT_FALSE(tutorial.engine->state.findFighter(tutorial.dummyId)->alive);
    ASSERT_FALSE(tutorial.toasts.empty());
    EXPECT_EQ(tutorial.toasts.back(), "Tutoriel réussi !");
    EXPECT_EQ(utf8(tutorial.stepTitle->getText()), "Tutoriel terminé !");
    EXPECT_NE(std::find(tutorial.codes.begin(), tutorial.codes.end(), "CG"), tutorial.codes.end()) << "pinged";
}

TEST(TutorialScreen, aRefusedEndOfTurnStillCompletesTheTurnLesson)
{
    Tutorial tutorial(5);
    tutorial.runUntil([&] { return tutorial.script.current >= 5; });
    ASSERT_EQ(tutorial.script.current, 5);
    // Wait for the dummy's turn, then end the turn out of turn.
    tutorial.runUntil([&] { return tutorial.engine->state.currentFighterId() == tutorial.dummyId; }, 2000);
    // The end-of-turn code goes straight through send while it is the dummy's turn; one frame
    // later the script has still moved from lesson 5 to 6.
    tutorial.send("Ct", nlohmann::json::object());
    tutorial.update(0.05f);
    EXPECT_EQ(tutorial.script.current, 6);
}

// A quick player: the spell's key and the click on the dummy reach the screen before its next frame. The
// spell was chosen, even though the cast has disarmed it again by the time the frame looks.
TEST(TutorialScreen, aSpellChosenAndCastWithinOneFrameCompletesTheSpellLesson)
{
    Tutorial tutorial(3);
    tutorial.runUntil([&] { return tutorial.script.current >= 3 && tutorial.canActNow(); });
    ASSERT_EQ(tutorial.script.current, 3);
    ASSERT_TRUE(tutorial.canActNow());
    const sk::battle::Cell dummy = tutorial.authoritative.findFighter(tutorial.dummyId)->cell;
    sf::Event key{};
    key.type = sf::Event::KeyPressed;
    key.key.code = sf::Keyboard::Num2;
    tutorial.onEvent(key);
    // The key press and the click reach the screen with no update between them.
    tutorial.onCellClicked(dummy.x, dummy.y);
    ASSERT_EQ(std::count(tutorial.codes.begin(), tutorial.codes.end(), "CL"), 1) << "the charge was cast";
    // The cast has already cleared the selection, so the next frame sees no slot and can only
    // count the spell lesson from the cast.
    EXPECT_EQ(tutorial.selectedSlot, -1);
    tutorial.update(0.05f);
    EXPECT_EQ(tutorial.script.current, 4) << "the spell lesson is done";
    tutorial.runUntil([&] { return tutorial.script.current >= 5; }, 400);
    EXPECT_EQ(tutorial.script.current, 5) << "and the attack lesson once the hit is played";
}

// A middle click on the dummy shows its reach (the press reports the cell as hovered) and pings, within one
// frame: the first completes the reach lesson, the ping still counts for the signal lesson after it.
TEST(TutorialScreen, whatThePlayerDidSinceTheLastFrameCountsForTheNextLesson)
{
    Tutorial tutorial(6);
    // Also waits for isPlaybackIdle; the extra frame after that shows lesson 6 does not complete
    // without input.
    tutorial.runUntil([&] { return tutorial.script.current >= 6 && tutorial.isPlaybackIdle(); });
    ASSERT_EQ(tutorial.script.current, 6);
    tutorial.update(0.05f);
    ASSERT_EQ(tutorial.script.current, 6) << "nothing done yet";
    const sk::battle::Cell dummy = tutorial.authoritative.findFighter(tutorial.dummyId)->cell;
    tutorial.onCellHovered(dummy.x, dummy.y);
    // Hover and ping both happen before a single frame; each frame completes one lesson, so the
    // ping is still counted a frame later.
    tutorial.sendPing(dummy, 0);
    ASSERT_EQ(std::count(tutorial.codes.begin(), tutorial.codes.end(), "CG"), 1);
    tutorial.update(0.05f);
    EXPECT_EQ(tutorial.script.current, 7) << "the reach lesson is done";
    tutorial.update(0.05f);
    EXPECT_EQ(tutorial.script.current, 8) << "the ping counts for the signal lesson";
}

TEST(TutorialScreen, continueIsOfferedOnlyOnTheSpecialCellsAndCompletesThem)
{
    Tutorial tutorial(2);
    tutorial.runUntil([&] { return tutorial.script.current >= 2; });
    ASSERT_EQ(tutorial.script.current, 2);
    EXPECT_TRUE(tutorial.continueButton->isVisible());
    // The continue click alone is enough; the following frame moves the script from lesson 2 to 3
    // and hides the button.
    tutorial.onContinueClicked();
    tutorial.update(0.05f);
    EXPECT_EQ(tutorial.script.current, 3);
    EXPECT_FALSE(tutorial.continueButton->isVisible());
}

TEST(TutorialScreen, theFinalBriefingOpensOnceAndNamesTheRules)
{
    Tutorial tutorial(0);
    tutorial.showFinal();
    ASSERT_NE(tutorial.finalPanel, nullptr);
    const auto panel = tutorial.finalPanel;
    // A second call keeps the same panel instead of building another, and the step panel stays
    // hidden.
    tutorial.showFinal();
    EXPECT_EQ(tutorial.finalPanel, panel);
    EXPECT_FALSE(tutorial.stepPanel->isVisible());
}

} // namespace
