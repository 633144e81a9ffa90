#pragma once

// Where the renderer shows fighters and cells of an offline fight in the window, measured with its own geometry,
// and which parts of the HUD lie over the map: for the tests of what a puzzle or a lesson opens on.

#include "client/battle/BattleHud.h"
#include "client/battle/BattleScreen.h"
#include "client/battle/OptionsPanel.h"
#include "client/render/Camera.h"
#include "client/render/CharacterView.h"
#include "client/render/IsoProjection.h"
#include "client/render/Plate.h"
#include "client/ui/UiTestSupport.h"
#include "support/LayoutRects.h"
#include "support/ScratchSettings.h"

#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace framing {

// The program's own font, which the HUD, the screens' panels and the captions
// are drawn with; the tests' font where the assets have none.
inline const sf::Font& programFont()
{
    static const sf::Font loaded = [] {
        sf::Font font;
        if (!font.loadFromFile(sk::BattleScreen::kFontFile)) {
            return uitest::font();
        }
        return font;
    }();
    return loaded;
}

struct Size {
    unsigned w;
    unsigned h;
};

// A window size with a text size: the screen as one player sees it.
struct Look {
    Size size;
    int textScale;
};

// The window sizes players use most, each with every text size the options offer.
inline std::vector<Look> playerLooks()
{
    const Size sizes[] = {{1024, 768}, {1280, 720}, {1366, 768}, {1280, 1024}, {1600, 900}, {1920, 1080}};
    std::vector<Look> looks;
    for (const Size size : sizes) {
        for (const int scale : sk::OptionsPanel::kTextScales) {
            looks.push_back({size, scale});
        }
    }
    return looks;
}

inline std::string lookName(const Look& look)
{
    return std::to_string(look.size.w) + "x" + std::to_string(look.size.h) + " at " + std::to_string(look.textScale) +
           " %";
}

// The framing tests' ground: a display to measure text and pictures with, fresh
// settings without sound, and the text size put back after each test.
class FramingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(uitest::hasDisplay()) << "measuring text and pictures needs a display (run under Xvfb)";
        sktest::freshScratchSettings().soundActive = false;
    }

    void TearDown() override { ClientSettings::instance().textScale = 100; }
};

struct Area {
    std::string name;
    sf::FloatRect rect;
};

inline sf::FloatRect unite(const sf::FloatRect& a, const sf::FloatRect& b)
{
    const float left = std::min(a.left, b.left);
    const float top = std::min(a.top, b.top);
    const float right = std::max(a.left + a.width, b.left + b.width);
    const float bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

// Where a map rectangle shows in the window under the camera: the renderer's view is the window's size times the
// zoom, around the camera's centre.
inline sf::FloatRect toWindow(const sk::Camera& camera, Size size, const sf::FloatRect& map)
{
    const sf::Vector2f half(static_cast<float>(size.w) * 0.5f, static_cast<float>(size.h) * 0.5f);
    return {(map.left - camera.center.x) / camera.zoom + half.x, (map.top - camera.center.y) / camera.zoom + half.y,
            map.width / camera.zoom, map.height / camera.zoom};
}

// A cell's diamond, in map pixels.
inline sf::FloatRect cellOnMap(sk::battle::Cell cell)
{
    const sf::Vector2f centre = sk::isoProject(static_cast<float>(cell.x), static_cast<float>(cell.y));
    return {centre.x - sk::kCellPixelWidth * 0.5f, centre.y - sk::kCellPixelHeight * 0.5f, sk::kCellPixelWidth,
            sk::kCellPixelHeight};
}

// A fighter's name plate (name, life badge and hit points, action and movement badges), in map pixels, at a text
// scale: laid out by the renderer's own code, which measures the first idle frame at its size on the map whether or
// not it was ever drawn.
inline sf::FloatRect plateOnMap(sk::BaseCharacterModel& model, float textScale)
{
    sk::CharacterView view(model);
    view.update(0.f);
    sf::RenderTexture scratch;
    scratch.create(1, 1);
    sk::drawCharacterPlate(scratch, view, model, textScale);
    sf::FloatRect box = view.nameText.getGlobalBounds();
    for (const sf::FloatRect& part : {view.lifeBadge.getGlobalBounds(), view.apBadge.getGlobalBounds(),
                                      view.mpBadge.getGlobalBounds(), view.hpText.getGlobalBounds()}) {
        box = unite(box, part);
    }
    return box;
}

// A fighter's cell and name plate, in map pixels.
inline sf::FloatRect fighterOnMap(sk::BaseCharacterModel& model)
{
    const sf::Vector2f centre = sk::isoProject(model.positionX, model.positionY);
    return unite(sf::FloatRect(centre.x - 60.f, centre.y - 30.f, 120.f, 60.f), plateOnMap(model, 1.f));
}

// The drawn part of a fighter's body, in map pixels: the pixels of its idle frame that are not see-through, placed
// and scaled as the renderer draws a fighter standing on `cell`.
inline sf::FloatRect bodyOnMap(sk::BaseCharacterModel& model, sk::battle::Cell cell)
{
    sk::CharacterView view(model);
    view.update(0.f);
    sf::Sprite* frame = view.currentFrame();
    if (frame == nullptr || frame->getTexture() == nullptr) {
        return {};
    }
    static std::map<const sf::Texture*, sf::Image> pictures;
    auto found = pictures.find(frame->getTexture());
    if (found == pictures.end()) {
        found = pictures.emplace(frame->getTexture(), frame->getTexture()->copyToImage()).first;
    }
    const sf::Image& picture = found->second;
    const sf::IntRect rect = frame->getTextureRect();
    int left = rect.width;
    int top = rect.height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            if (picture.getPixel(static_cast<unsigned>(rect.left + x), static_cast<unsigned>(rect.top + y)).a >= 128) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        return {};
    }
    frame->setPosition(sk::characterPixel(static_cast<float>(cell.x), static_cast<float>(cell.y)));
    frame->setScale(frame->getScale().x < 0.f ? -0.4f : 0.4f, 0.4f);
    return frame->getTransform().transformRect(sf::FloatRect(static_cast<float>(left), static_cast<float>(top),
                                                             static_cast<float>(right - left + 1),
                                                             static_cast<float>(bottom - top + 1)));
}

// The HUD's parts that lie over the map, and the screen's own panel.
inline std::vector<Area> panelsOverTheMap(const BattleHud& hud, const ui::Widget::Ptr& screenPanel)
{
    std::vector<Area> areas;
    const auto add = [&](const std::string& name, const ui::Widget::Ptr& widget) {
        if (widget != nullptr && widget->isVisible()) {
            areas.push_back({name, sktest::rectOf(*widget)});
        }
    };
    add("the screen's panel", screenPanel);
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
    add("the ready button", hud.readyButton());
    add("the emotes button", hud.emotesButton());
    add("the help button", hud.helpButton());
    add("the leave button", hud.leaveButton());
    add("the controls hint", hud.controlsHintLabel());
    add("the combat log", hud.combatLog());
    return areas;
}

} // namespace framing
