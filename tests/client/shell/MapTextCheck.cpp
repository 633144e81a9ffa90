#include "MapTextCheck.h"

#include "client/offline/FramingSupport.h"

#include "client/battle/BattleScreen.h"
#include "client/battle/CastPreviewLabels.h"
#include "client/offline/FxGalleryScreen.h"
#include "client/offline/PuzzleScreen.h"
#include "client/offline/TutorialScreen.h"
#include "client/ui/String.h"

#include <SFML/Graphics/Text.hpp>

#include <cmath>

namespace sktest {

namespace {

struct MapText {
    std::string text;
    // In map pixels.
    sf::FloatRect rect;
};

// The boxes of the cast preview's figures, in map pixels, as the screen draws
// them. A screen that tells them itself is asked.
template <typename S>
std::vector<MapText> castPreviewBoxes(S& screen)
{
    std::vector<MapText> boxes;
    if constexpr (requires { screen.castPreviewRects(); }) {
        for (const sf::FloatRect& rect : screen.castPreviewRects()) {
            boxes.push_back({"cast preview", rect});
        }
    } else {
        if (!screen.castPreview.valid) {
            return boxes;
        }
        sf::Text text;
        text.setFont(screen.font);
        text.setOutlineThickness(2);
        for (const sk::battle::CastPreviewEntry& entry : screen.castPreview.entries) {
            const sk::battle::Block* block =
                entry.blockUid >= 0 ? screen.authoritative.findBlock(entry.blockUid) : nullptr;
            sf::Vector2f at;
            if (block != nullptr) {
                at = {static_cast<float>(block->cell.x), static_cast<float>(block->cell.y)};
            } else {
                const auto model = screen.models.find(entry.fighterId);
                if (model == screen.models.end() || model->second == nullptr) {
                    continue;
                }
                at = {model->second->positionX, model->second->positionY};
            }
            const float left = (at.x - at.y) * 60 + 60 + 52;
            float top = (at.x + at.y) * 30 + 30 - 100;
            for (const sk::CastPreviewLabel& label : sk::castPreviewLabels(entry, block != nullptr)) {
                text.setString(label.text);
                text.setCharacterSize(label.size);
                const sf::FloatRect bounds = text.getLocalBounds();
                boxes.push_back({"cast preview \"" + ui::toUtf8(label.text) + "\"",
                                 {std::round(left - 7), std::round(top - 4), bounds.width + 14, bounds.height + 8}});
                top += bounds.height + 10;
            }
        }
    }
    return boxes;
}

// The boxes of the pings' captions, in map pixels, as the screen draws them.
template <typename S>
std::vector<MapText> pingBoxes(S& screen)
{
    std::vector<MapText> boxes;
    if constexpr (requires { screen.pingCaptionRects(); }) {
        for (const sf::FloatRect& rect : screen.pingCaptionRects()) {
            boxes.push_back({"ping caption", rect});
        }
    } else {
        static const char* const kCaptions[] = {"Ici !", "Attaquez !", "Repli !", "Danger !"};
        for (const auto& mark : screen.pingMarks) {
            const int kind = std::clamp(mark.kind, 0, 3);
            const sf::Text text(ui::fromUtf8(kCaptions[kind]), screen.font, 20);
            const float width = text.getLocalBounds().width + 58.0f;
            boxes.push_back({std::string("ping caption \"") + kCaptions[kind] + "\"",
                             {std::round(static_cast<float>(mark.x - mark.y) * 60.0f + 60.0f - width / 2.0f),
                              std::round(static_cast<float>(mark.x + mark.y) * 30.0f + 30.0f - 210.0f), width, 40.0f}});
        }
    }
    return boxes;
}

ui::Widget::Ptr ownPanel(sk::Screen* screen)
{
    if (auto* tutorial = dynamic_cast<sk::TutorialScreen*>(screen)) {
        return tutorial->stepPanel;
    }
    if (auto* puzzle = dynamic_cast<sk::PuzzleScreen*>(screen)) {
        return puzzle->panel;
    }
    if (auto* gallery = dynamic_cast<sk::FxGalleryScreen*>(screen)) {
        return gallery->infoLabel;
    }
    return nullptr;
}

} // namespace

std::vector<LayoutFault> mapTextFaults(sk::Screen* screen, sf::Vector2u size)
{
    std::vector<LayoutFault> faults;
    auto* battle = dynamic_cast<sk::BattleScreen*>(screen);
    if (battle == nullptr || battle->hud == nullptr) {
        return faults;
    }
    const framing::Size look{size.x, size.y};
    const sf::FloatRect window(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y));
    const ui::Widget::Ptr panel = ownPanel(screen);
    const std::vector<framing::Area> panels = framing::panelsOverTheMap(*battle->hud, panel);
    std::vector<MapText> texts = castPreviewBoxes(*battle);
    for (MapText& ping : pingBoxes(*battle)) {
        texts.push_back(std::move(ping));
    }
    for (const MapText& text : texts) {
        const sf::FloatRect shown = framing::toWindow(battle->camera, look, text.rect);
        if (!inside(shown, window)) {
            faults.push_back({"map text past the window", text.text + " " + describe(shown)});
        }
        for (const framing::Area& area : panels) {
            if (overlap(shown, area.rect)) {
                faults.push_back(
                    {"map text under a panel", text.text + " " + describe(shown) + " under " + area.name + " " +
                                                   describe(area.rect)});
            }
        }
    }
    if (panel != nullptr && shows(*panel)) {
        const sf::FloatRect covering = outerRect(*panel);
        for (const auto& [id, model] : battle->models) {
            const sk::battle::Fighter* fighter = battle->displayed.findFighter(id);
            if (model == nullptr || fighter == nullptr || !fighter->alive) {
                continue;
            }
            const sf::FloatRect plate = framing::toWindow(battle->camera, look, framing::fighterOnMap(*model));
            if (overlap(plate, covering)) {
                faults.push_back({"plate under the screen's panel", fighter->name + " " + describe(plate) +
                                                                        " under " + named(*panel, covering)});
            }
        }
    }
    return faults;
}

} // namespace sktest
