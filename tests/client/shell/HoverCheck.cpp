#include "HoverCheck.h"

#include "ScreenStage.h"

#include "client/battle/PointerRest.h"
#include "support/LayoutRects.h"

#include "client/battle/BattleHud.h"
#include "client/battle/BattleScreen.h"
#include "client/render/IsometricRenderer.h"
#include "client/ui/Gui.h"
#include "client/ui/String.h"

#include <string>
#include <utility>

namespace sktest {

namespace {

constexpr const char* kRule = "the map answers a pointer over the HUD";

struct HudPart {
    std::string name;
    sf::FloatRect place;
};

// What a player sees of the display that stops a click: each shown widget at
// the top of the GUI that takes the mouse, and each turn-order card on its own.
std::vector<HudPart> clickStoppingParts(ui::Gui& gui, const BattleHud& hud)
{
    std::vector<HudPart> parts;
    for (const ui::Widget::Ptr& widget : gui.getWidgets()) {
        if (shows(*widget) && widget->isEnabled()) {
            const sf::FloatRect place = outerRect(*widget);
            parts.push_back({named(*widget, place), place});
        }
    }
    for (const BattleHud::TurnCard& card : hud.turnCards()) {
        if (shownWithParents(*card.card)) {
            const sf::FloatRect place = outerRect(*card.card);
            parts.push_back({"turn-order card \"" + ui::toUtf8(card.name->getText()) + "\" " + describe(place), place});
        }
    }
    return parts;
}

std::string pointName(sf::Vector2i point)
{
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

} // namespace

std::vector<LayoutFault> hoverFaults(ScreenStage& stage)
{
    std::vector<LayoutFault> faults;
    auto* fight = dynamic_cast<sk::BattleScreen*>(stage.screen());
    // The effects gallery aims its spells itself: the pointer is not asked then.
    if (fight == nullptr || fight->hud == nullptr || fight->renderer == nullptr || fight->window == nullptr ||
        !fight->pointerLeadsHover()) {
        return faults;
    }
    // What the check changes, put back once it is done: the later checks read the state as it was built.
    auto source = fight->renderer->pointerSource;
    const sk::battle::Cell hoveredCell = fight->hoveredCell;
    const int hoveredFighter = fight->hoveredFighterId;
    const sk::BattleScreen::PointerReport lastPointer = fight->lastPointer;

    // Two frames: the first reads the pointer as it draws, the second's update shows the answer.
    const auto restAt = [&](sf::Vector2i point) {
        pointertest::restPointer(*fight, point);
        stage.frames(2, 0.f);
        return stage.stillCurrent();
    };
    if (!restAt({-1, -1})) {
        faults.push_back({kRule, "the screen handed over while the pointer was outside the window"});
        return faults;
    }
    const pointertest::Answer none = pointertest::answerOf(*fight);
    for (const HudPart& part : clickStoppingParts(stage.gui(), *fight->hud)) {
        const std::optional<sf::Vector2i> point = pointertest::pointOverMap(*fight, part.place);
        if (!point) {
            continue;
        }
        const sk::battle::Cell beneath = *pointertest::cellUnder(*fight, *point);
        if (!restAt(*point)) {
            faults.push_back({kRule, "the screen handed over with the pointer on " + part.name});
            return faults;
        }
        const std::string answered = pointertest::answeredDifference(pointertest::answerOf(*fight), none);
        if (!answered.empty()) {
            faults.push_back({kRule, part.name + " at " + pointName(*point) + " over the cell " +
                                         pointertest::cellName(beneath) + ": " + answered});
        }
    }
    fight->renderer->pointerSource = std::move(source);
    fight->hoveredCell = hoveredCell;
    fight->hoveredFighterId = hoveredFighter;
    fight->lastPointer = lastPointer;
    return faults;
}

} // namespace sktest
