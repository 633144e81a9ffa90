// Every shipped puzzle opens with its fighters in view: each fighter's cell and
// name plate, projected by the camera as the puzzle opens it and as "C"
// recentres it, lie inside the window and clear of the puzzle panel and of the
// HUD's panels, at the window sizes players use.

#include "BattleEngineLib/content/PuzzleCatalogue.h"
#include "client/battle/BattleHud.h"
#include "client/offline/PuzzleScreen.h"
#include "client/render/CharacterView.h"
#include "client/render/IsoProjection.h"
#include "client/render/Plate.h"
#include "client/ui/Gui.h"
#include "client/ui/UiTestSupport.h"
#include "support/LayoutRects.h"
#include "support/ScratchSettings.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/RenderTexture.hpp>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sktest::inside;
using sktest::overlap;
using sktest::rectOf;

struct Size {
    unsigned w;
    unsigned h;
};

const Size kSizes[] = {{1280, 720}, {1024, 768}};

struct Area {
    std::string name;
    sf::FloatRect rect;
};

std::string describe(const sf::FloatRect& r)
{
    std::ostringstream out;
    out << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

sf::FloatRect unite(const sf::FloatRect& a, const sf::FloatRect& b)
{
    const float left = std::min(a.left, b.left);
    const float top = std::min(a.top, b.top);
    const float right = std::max(a.left + a.width, b.left + b.width);
    const float bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

// Where a map rectangle shows in the window under the camera: the renderer's
// view is the window's size times the zoom, around the camera's centre.
sf::FloatRect toWindow(const sk::Camera& camera, Size size, const sf::FloatRect& map)
{
    const sf::Vector2f half(static_cast<float>(size.w) * 0.5f, static_cast<float>(size.h) * 0.5f);
    return {(map.left - camera.center.x) / camera.zoom + half.x, (map.top - camera.center.y) / camera.zoom + half.y,
            map.width / camera.zoom, map.height / camera.zoom};
}

// A fighter's cell and name plate, in map pixels: the plate is laid out by
// the renderer's own code, over the first idle frame drawn at its size on the
// map, as a standing fighter is shown when the puzzle opens.
sf::FloatRect fighterOnMap(sk::BaseCharacterModel& model)
{
    sk::CharacterView view(model);
    view.update(0.f);
    sf::Sprite* frame = view.currentFrame();
    if (frame != nullptr) {
        frame->setScale(0.4f, 0.4f);
    }
    sf::RenderTexture scratch;
    scratch.create(1, 1);
    sk::drawCharacterPlate(scratch, view, model, 1.f);
    const sf::Vector2f centre = sk::isoProject(model.positionX, model.positionY);
    sf::FloatRect box(centre.x - 60.f, centre.y - 30.f, 120.f, 60.f);
    for (const sf::FloatRect& part :
         {view.nameText.getGlobalBounds(), view.lifeBadge.getGlobalBounds(), view.apBadge.getGlobalBounds(),
          view.mpBadge.getGlobalBounds(), view.hpText.getGlobalBounds()}) {
        box = unite(box, part);
    }
    return box;
}

// What the HUD and the puzzle panel show over the map as a puzzle opens.
std::vector<Area> coveredAreas(const sk::PuzzleScreen& screen, Size size)
{
    const BattleHud& hud = *screen.hud;
    std::vector<Area> areas;
    const auto add = [&](const std::string& name, const ui::Widget::Ptr& widget) {
        if (widget != nullptr && widget->isVisible()) {
            areas.push_back({name, rectOf(*widget)});
        }
    };
    add("the puzzle panel", screen.panel);
    add("the fighter panel", hud.fighterPanel());
    add("the turn header", hud.headerLabel());
    add("the turn order", hud.turnOrderPanel());
    for (const BattleHud::TurnCard& card : hud.turnCards()) {
        add("a turn card", card.card);
    }
    for (const BattleHud::SpellSlot& slot : hud.spellSlots()) {
        add("a spell slot", slot.picture);
    }
    add("the end-turn button", hud.endTurnButton());
    add("the emotes button", hud.emotesButton());
    add("the help button", hud.helpButton());
    add("the leave button", hud.leaveButton());
    add("the controls hint", hud.controlsHintLabel());
    add("the combat log", hud.combatLog());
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
