// The first lessons of the tutorial played through real X input against the
// skarnel program: the test finds cells on screen with the program's own
// projection and camera fit, clicks and types, and follows the program's
// "Étape réussie" lines.

#include "support/ProgramJourney.h"
#include "support/ScreenSigns.h"
#include "BattleEngineLib/data/GameDataStore.h"
#include "client/offline/TutorialScreen.h"
#include "client/render/Camera.h"
#include "client/render/IsoProjection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr unsigned kWidth = 1280;
constexpr unsigned kHeight = 720;

// The tutorial's map and fighters as the program builds them, without a window.
class TutorialLayout : public sk::TutorialScreen {
public:
    TutorialLayout() : TutorialScreen(nullptr, Origin::Menu, 0, Headless{}) {}

    // Where a cell's centre lands in the window once the battle screen has
    // fitted its camera and the tutorial has zoomed in.
    sf::Vector2i screenPoint(sk::battle::Cell cell) const
    {
        sk::Camera camera;
        camera.fitMap(battleMap.width, battleMap.height, {kWidth, kHeight}, 1.0f);
        camera.setZoom(camera.zoom * 1.12f);
        camera.centerOn(static_cast<float>(battleMap.width - 1) / 2.f - 1.2f,
                        static_cast<float>(battleMap.height - 1) / 2.f - 1.2f);
        const sf::Vector2f map = sk::isoProject(static_cast<float>(cell.x), static_cast<float>(cell.y));
        return {static_cast<int>((map.x - camera.center.x) / camera.zoom + kWidth / 2.f),
                static_cast<int>((map.y - camera.center.y) / camera.zoom + kHeight / 2.f)};
    }

    sk::battle::Cell firstStartCell() const { return battleMap.startCells[1].front(); }
    sk::battle::Cell dummyCell() const { return authoritative.findFighter(dummyId)->cell; }

    // A walkable special cell well inside the battle area (clear of the step
    // panel at the top and the HUD at the bottom).
    bool specialCell(sk::battle::Cell& found) const
    {
        for (int x = 0; x < battleMap.width; ++x) {
            for (int y = 0; y < battleMap.height; ++y) {
                const sk::battle::Cell cell(x, y);
                const bool special = battleMap.cellDamage(cell) > 0 || battleMap.cellHeal(cell) > 0 ||
                                     battleMap.blocksSight(cell);
                const sf::Vector2i point = screenPoint(cell);
                if (battleMap.isWalkable(cell) && special && point.x > 200 && point.x < 1080 && point.y > 260 &&
                    point.y < 540 && !(cell == dummyCell())) {
                    found = cell;
                    return true;
                }
            }
        }
        return false;
    }
};

class TutorialProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!sktest::ProgramJourney::possible()) {
            GTEST_SKIP() << "no display or no xdotool";
        }
    }

    // Acts until the program logs `line`. Every act here may safely come twice
    // (a cell clicked again, a pointer moved again, the spell key pressed again
    // before its target is clicked): an act that arrives while the tutorial
    // cannot take it yet, such as a move during the dummy's turn, is simply
    // made again, for as long as the journey's patience allows.
    bool actUntilLogged(const std::function<bool()>& act, const std::string& line)
    {
        constexpr double kRetrySeconds = 5.0;
        const int attempts = static_cast<int>(sktest::ProgramJourney::kPatience / kRetrySeconds);
        return sktest::ProgramJourney::actUntil(act, [&] { return journey.programSaid(line, 0.0); }, attempts,
                                                kRetrySeconds);
    }

    bool clickAt(sf::Vector2i point) { return journey.click(point.x, point.y); }
    bool hoverAt(sf::Vector2i point) { return journey.hover(point.x, point.y); }

    // First member: the screen exists before the fixture starts anything on it.
    sktest::ProgramJourney journey;
};

// The player clicks a start cell and "Prêt !", walks to (4, 4), hovers a
// special cell, picks Charge with its key and clicks the dummy: each lesson is
// logged as done, in order. Nothing is sent before the tutorial's step panel
// is on the screen.
TEST_F(TutorialProgram, movingHoveringSelectingAndCastingPassTheFirstLessons)
{
    sk::GameDataStore::instance().ensureLoaded();
    const TutorialLayout layout;
    sk::battle::Cell special;
    ASSERT_TRUE(layout.specialCell(special)) << "no special cell on screen";
    ASSERT_FALSE(layout.battleMap.startCells[1].empty());

    ASSERT_TRUE(journey.start({"--tutorial"}));
    ASSERT_TRUE(journey.pictureShows(sf::Vector2u(kWidth, kHeight), sktest::showsTutorial))
        << "the tutorial's step panel never showed\n" << journey.report();
    // "Prêt !" is centred at the bottom of the HUD, 220 x 60 pixels, 90 above the edge.
    const sf::Vector2i ready(static_cast<int>(kWidth) / 2, static_cast<int>(kHeight) - 60);
    const sf::Vector2i dummy = layout.screenPoint(layout.dummyCell());
    ASSERT_TRUE(actUntilLogged([&] { return clickAt(layout.screenPoint(layout.firstStartCell())) && clickAt(ready); },
                               "Étape réussie : Placement"))
        << "the placement lesson was never passed\n" << journey.report();
    ASSERT_TRUE(actUntilLogged([&] { return clickAt(layout.screenPoint({4, 4})); }, "Étape réussie : Déplacement"))
        << "the move lesson was never passed\n" << journey.report();
    ASSERT_TRUE(
        actUntilLogged([&] { return hoverAt(layout.screenPoint(special)); }, "Étape réussie : Cases spéciales"))
        << "the special cells lesson was never passed\n" << journey.report();
    ASSERT_TRUE(actUntilLogged([&] { return journey.key("2"); }, "Étape réussie : Sorts"))
        << "the spells lesson was never passed\n" << journey.report();
    // The key again first: a click that missed its target leaves no spell chosen.
    ASSERT_TRUE(actUntilLogged([&] { return journey.key("2") && hoverAt(dummy) && clickAt(dummy); },
                               "Étape réussie : Attaque"))
        << "the attack lesson was never passed\n" << journey.report();

    const std::vector<std::string> steps = journey.outputStartingWith("Étape réussie : ");
    const std::vector<std::string> expected = {"Étape réussie : Placement", "Étape réussie : Déplacement",
                                               "Étape réussie : Cases spéciales", "Étape réussie : Sorts",
                                               "Étape réussie : Attaque"};
    EXPECT_EQ(steps, expected);
}

} // namespace
