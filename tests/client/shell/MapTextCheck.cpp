/*
 * Finds layout faults in what a fight draws on its map rather than as widgets. For a battle screen
 * with a heads-up display, it asks the screen for its map texts in window coordinates. Each cast
 * preview and ping caption is then checked against the window, against every heads-up panel over
 * the map, and against other fighters' plates. When the screen's own panel shows, each living
 * fighter's plate is projected through the camera and reported if the panel covers it. Any other
 * screen, or a battle without a display, yields no faults.
 */
#include "MapTextCheck.h"

#include "client/offline/FramingSupport.h"

#include "client/battle/BattleScreen.h"
#include "client/battle/CastPreviewLabels.h"
#include "client/offline/FxGalleryScreen.h"
#include "client/offline/PuzzleScreen.h"
#include "client/offline/TutorialScreen.h"
#include "client/ui/String.h"



namespace sktest {

namespace {

// Picks the panel a screen lays over the fight itself: a tutorial's step panel, a puzzle's panel
// or the gallery's info label. Any other screen gets nullptr, which skips the own-panel check
// further down.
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
    // The screen tells where it draws its map texts, moved as the drawing moves them.
    const std::vector<sk::MapText> texts = battle->mapTextsInWindow(size);
    for (const sk::MapText& text : texts) {
        // Plates are what the other texts must stay off, so they are not checked as texts
        // themselves.
        if (text.kind == sk::MapText::Kind::Plate) {
            continue;
        }
        const std::string name = std::string(text.kind == sk::MapText::Kind::CastPreview ? "cast preview" : "ping caption") +
                                 " \"" + ui::toUtf8(text.text) + "\"";
        const sf::FloatRect& shown = text.rect;
        if (!inside(shown, window)) {
            faults.push_back({"map text past the window", name + " " + describe(shown)});
        }
        for (const framing::Area& area : panels) {
            if (overlap(shown, area.rect)) {
                faults.push_back({"map text under a panel",
                                  name + " " + describe(shown) + " under " + area.name + " " + describe(area.rect)});
            }
        }
        // Beside its own fighter a text may touch that fighter's plate; another fighter's it leaves readable.
        for (const sk::MapText& plate : texts) {
            if (plate.kind == sk::MapText::Kind::Plate && plate.fighterId != text.fighterId &&
                overlap(shown, plate.rect)) {
                faults.push_back({"map text over a plate", name + " " + describe(shown) + " over the plate of " +
                                                               ui::toUtf8(plate.text) + " " + describe(plate.rect)});
            }
        }
    }
    if (panel != nullptr && shows(*panel)) {
        const sf::FloatRect covering = outerRect(*panel);
        for (const auto& [id, model] : battle->models) {
            const sk::battle::Fighter* fighter = battle->displayed.findFighter(id);
            // Fighters without a model, absent from the displayed fight, or dead have no plate to
            // cover, so they are skipped.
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
