// Every shipped puzzle opens with its fighters in view: each fighter's cell and
// name plate, projected by the camera as the puzzle opens it and as "C"
// recentres it, lie inside the window and clear of the puzzle panel and of the
// HUD's panels, at the window sizes players use.

#include "BattleEngineLib/content/PuzzleCatalogue.h"
#include "client/battle/BattleHud.h"
#include "client/offline/PuzzleScreen.h"
#include "client/ui/Gui.h"
#include "client/ui/UiTestSupport.h"
#include "FramingSupport.h"
#include "support/LayoutRects.h"
#include "support/ScratchSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sktest::inside;
using sktest::overlap;
using sktest::rectOf;

using framing::Area;
using framing::fighterOnMap;
using framing::Size;
using framing::toWindow;
using sktest::describe;

const Size kSizes[] = {{1280, 720}, {1024, 768}};

// What the HUD and the puzzle panel show over the map as a puzzle opens.
std::vector<Area> coveredAreas(const sk::PuzzleScreen& screen, Size size)
{
    std::vector<Area> areas = framing::panelsOverTheMap(*screen.hud, screen.panel);
    // The log's corner, up to where the log goes when it rises above the spell
    // bar in narrower windows.
    const float h = static_cast<float>(size.h);
    areas.push_back({"the combat log's corner", {15.f, h - 342.f, 440.f, 327.f}});
    return areas;
}

class PuzzleFraming : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(uitest::hasDisplay()) << "measuring text and pictures needs a display (run under Xvfb)";
        sktest::freshScratchSettings().soundActive = false;
    }

    ui::Gui gui;
};

TEST_F(PuzzleFraming, everyFighterAndItsPlateShowClearOfThePanelsWhenAPuzzleOpensAndAfterRecentring)
{
    const std::vector<sk::PuzzleDef>& catalogue = sk::puzzleCatalogue();
    ASSERT_GE(catalogue.size(), 8u);
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        sk::PuzzleScreen screen(&gui, static_cast<int>(i), false, sk::PuzzleScreen::Headless{});
        ASSERT_TRUE(screen.playable) << catalogue[i].id;
        ASSERT_EQ(screen.models.size(), catalogue[i].fighters.size()) << catalogue[i].id;
        for (const ui::Widget::Ptr& widget : {ui::Widget::Ptr(screen.titleLabel), ui::Widget::Ptr(screen.textLabel),
                                              ui::Widget::Ptr(screen.hintButton), ui::Widget::Ptr(screen.restartButton),
                                              ui::Widget::Ptr(screen.nextButton), ui::Widget::Ptr(screen.listButton)}) {
            widget->setInheritedFont(uitest::font());
        }
        std::vector<std::pair<std::string, sf::FloatRect>> fighters;
        for (const auto& [id, model] : screen.models) {
            fighters.emplace_back(model->name, fighterOnMap(*model));
            EXPECT_GT(fighters.back().second.height, 120.f) << model->name << ": the plate stands above the cell";
        }
        for (const Size size : kSizes) {
            gui.setSize({static_cast<float>(size.w), static_cast<float>(size.h)});
            screen.hud = std::make_unique<BattleHud>(&gui, uitest::font());
            screen.prepareHud();
            screen.hud->update(screen.displayed, screen.gameData(), screen.myFighterId, screen.myFighterId, -1, true,
                               0.f);
            screen.hud->layout(size.w, size.h);
            screen.layoutPanel();
            const std::vector<Area> covered = coveredAreas(screen, size);
            const sf::FloatRect window(0.f, 0.f, static_cast<float>(size.w), static_cast<float>(size.h));

            for (const bool recentred : {false, true}) {
                sk::Camera camera;
                camera.fitMap(screen.battleMap.width, screen.battleMap.height, {size.w, size.h}, 1.f);
                if (!recentred) {
                    sk::PuzzleScreen::frameOpening(camera, screen.battleMap.width, screen.battleMap.height);
                }
                for (const auto& [name, onMap] : fighters) {
                    SCOPED_TRACE(catalogue[i].id + " " + std::to_string(size.w) + "x" + std::to_string(size.h) +
                                 (recentred ? " after C" : " opening") + ": " + name);
                    const sf::FloatRect shown = toWindow(camera, size, onMap);
                    EXPECT_TRUE(inside(shown, window)) << describe(shown);
                    for (const Area& area : covered) {
                        EXPECT_FALSE(overlap(shown, area.rect))
                            << describe(shown) << " under " << area.name << " " << describe(area.rect);
                    }
                }
            }
        }
    }
}

} // namespace
