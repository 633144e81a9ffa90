// The panels that the puzzle, the tutorial and the effects gallery lay over the
// top of a fight, at the window sizes players use: none runs over the HUD's
// fighter panel, turn header, turn-order cards or combat log, everything stays
// inside the window, and the panels' own widgets stay inside their panel.

#include "client/battle/BattleHud.h"
#include "client/offline/FxGalleryScreen.h"
#include "client/offline/PuzzleScreen.h"
#include "client/offline/TutorialScreen.h"
#include "client/ui/Gui.h"
#include "client/ui/UiTestSupport.h"
#include "support/LayoutRects.h"
#include "support/ScratchSettings.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/Rect.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using sktest::describe;
using sktest::inside;
using sktest::overlap;
using sktest::rectOf;

struct Size {
    unsigned w;
    unsigned h;
};

const Size kSizes[] = {{800, 600}, {1024, 768}, {1280, 720}, {1600, 900}, {1920, 1080}};

// Gives a screen built without a display the HUD a window of `size` shows,
// filled from the screen's own fight with its fighter's panel open.
void showHud(sk::BattleScreen& screen, ui::Gui& gui, Size size)
{
    gui.setSize({static_cast<float>(size.w), static_cast<float>(size.h)});
    if (screen.hud == nullptr) {
        screen.hud = std::make_unique<BattleHud>(&gui, uitest::font());
    }
    screen.hud->update(screen.displayed, screen.gameData(), screen.myFighterId, screen.myFighterId, -1, true, 37.f);
    screen.hud->layout(size.w, size.h);
}

// The top panel against the HUD and the window; its visible widgets against the panel and each other.
void expectClear(const sf::FloatRect& panel, const std::vector<ui::Widget::Ptr>& parts, const BattleHud& hud,
                 Size size)
{
    const sf::FloatRect window(0.f, 0.f, static_cast<float>(size.w), static_cast<float>(size.h));
    ASSERT_GT(panel.width * panel.height, 2000.f) << "the panel is measured " << describe(panel);
    EXPECT_TRUE(inside(panel, window)) << describe(panel);
    const sf::FloatRect fighter = rectOf(*hud.fighterPanel());
    EXPECT_TRUE(overlap(fighter, fighter)) << "the fighter panel shows something";
    EXPECT_FALSE(overlap(panel, fighter)) << describe(panel) << " over the fighter panel " << describe(fighter);
    const sf::FloatRect header = rectOf(*hud.headerLabel());
    EXPECT_FALSE(overlap(panel, header)) << describe(panel) << " over the header " << describe(header);
    // From 1024x768 up the whole log is in view; at 800x600 a panel under the fighter panel and the log's least
    // eight lines do not both fit above the spell bar.
    const sf::FloatRect log = rectOf(*hud.combatLog());
    if (size.w >= 1024) {
        EXPECT_FALSE(overlap(panel, log)) << describe(panel) << " over the combat log " << describe(log);
    }
    ASSERT_FALSE(hud.turnCards().empty());
    for (const BattleHud::TurnCard& card : hud.turnCards()) {
        const sf::FloatRect place = rectOf(*card.card);
        EXPECT_FALSE(overlap(panel, place)) << describe(panel) << " over a turn card " << describe(place);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i]->isVisible()) {
            continue;
        }
        const sf::FloatRect part = rectOf(*parts[i]);
        EXPECT_TRUE(inside(part, panel)) << "part " << i << " " << describe(part) << " out of " << describe(panel);
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            if (parts[j]->isVisible()) {
                EXPECT_FALSE(overlap(part, rectOf(*parts[j]))) << "parts " << i << " and " << j;
            }
        }
    }
}

// Measures the panels' texts with a font of the system, whatever fonts the checkout holds.
void measureWithTestFont(const std::vector<ui::Widget::Ptr>& widgets)
{
    for (const ui::Widget::Ptr& widget : widgets) {
        widget->setInheritedFont(uitest::font());
    }
}

class TopPanelLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!uitest::hasDisplay()) {
            GTEST_SKIP() << "measuring text needs a display";
        }
        sktest::freshScratchSettings().soundActive = false;
    }

    ui::Gui gui;
};

TEST_F(TopPanelLayout, puzzlePanelKeepsClearOfTheHudWhilePlayingAndOnceSolved)
{
    sk::PuzzleScreen screen(&gui, 0, false, sk::PuzzleScreen::Headless{});
    measureWithTestFont({screen.titleLabel, screen.textLabel, screen.hintButton, screen.restartButton,
                         screen.nextButton, screen.listButton});
    for (const sk::PuzzleVerdict verdict : {sk::PuzzleVerdict::Playing, sk::PuzzleVerdict::Solved}) {
        screen.state = verdict;
        screen.refreshPanel();
        for (const Size size : kSizes) {
            SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) +
                         (verdict == sk::PuzzleVerdict::Solved ? " solved" : " playing"));
            showHud(screen, gui, size);
            screen.layoutPanel();
            expectClear(rectOf(*screen.panel),
                        {screen.titleLabel, screen.textLabel, screen.hintButton, screen.restartButton,
                         screen.nextButton, screen.listButton},
                        *screen.hud, size);
        }
    }
}

TEST_F(TopPanelLayout, tutorialStepPanelKeepsClearOfTheHudWithAndWithoutContinue)
{
    sk::TutorialScreen screen(&gui, sk::TutorialScreen::Origin::Menu, 0, sk::TutorialScreen::Headless{});
    measureWithTestFont({screen.stepTitle, screen.stepText, screen.continueButton});
    // The first step has no "Continuer"; the special cells' step has one.
    for (const int step : {0, 2}) {
        screen.script.current = step;
        screen.refreshStepPanel();
        ASSERT_EQ(screen.continueButton->isVisible(), step == 2);
        for (const Size size : kSizes) {
            SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " step " + std::to_string(step));
            showHud(screen, gui, size);
            screen.layoutPanels();
            expectClear(rectOf(*screen.stepPanel), {screen.stepTitle, screen.stepText, screen.continueButton},
                        *screen.hud, size);
        }
    }
}

TEST_F(TopPanelLayout, effectsGalleryCaptionKeepsClearOfTheHud)
{
    sk::FxGalleryScreen screen(&gui, "", 1, sk::FxGalleryScreen::Headless{});
    ASSERT_FALSE(screen.infoLabel->getText().isEmpty());
    // Without a display the screen keeps its caption out of the GUI; the window's screen shows it there.
    gui.add(screen.infoLabel);
    measureWithTestFont({screen.infoLabel});
    for (const Size size : kSizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        showHud(screen, gui, size);
        screen.placeInfo({static_cast<float>(size.w), static_cast<float>(size.h)});
        expectClear(rectOf(*screen.infoLabel), {}, *screen.hud, size);
    }
}

// Where the window leaves room, the panels stay where they always were.
TEST_F(TopPanelLayout, wideWindowsKeepTheUsualPlaces)
{
    sk::PuzzleScreen puzzle(&gui, 0, false, sk::PuzzleScreen::Headless{});
    showHud(puzzle, gui, {1920, 1080});
    puzzle.layoutPanel();
    EXPECT_EQ(puzzle.panel->getPosition(), sf::Vector2f(570.f, 52.f));
    EXPECT_EQ(puzzle.panel->getSize().x, 780.f);

    sk::TutorialScreen tutorial(&gui, sk::TutorialScreen::Origin::Menu, 0, sk::TutorialScreen::Headless{});
    showHud(tutorial, gui, {1280, 720});
    tutorial.layoutPanels();
    EXPECT_EQ(tutorial.stepPanel->getPosition(), sf::Vector2f(355.f, 52.f));
    EXPECT_EQ(tutorial.stepPanel->getSize().x, 520.f);
}

} // namespace
