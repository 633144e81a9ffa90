#pragma once

// The parts of a fight's display that a player sees, read from the GUI as rectangles, for the layout checks.

#include "client/battle/BattleHud.h"
#include "client/battle/HelpPanel.h"
#include "client/battle/OptionsPanel.h"
#include "client/ui/Gui.h"
#include "support/LayoutRects.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace hudtest {

// A part of the display as a player sees it: a spell slot is its picture with the labels drawn on it.
struct Part {
    std::string name;
    sf::FloatRect place;
    // One of the overlays a fight opens over everything on purpose, which may cover the other parts:
    //   the end-of-fight panel: the fight is over, its table and its buttons are all there is left to read;
    //   the ping wheel: opened under the mouse for one choice, closed by any click;
    //   the surrender box: a question to answer before anything else;
    //   the help and options panels: opened by the player over the fight and closed by the player.
    bool overlay = false;
};

inline sf::FloatRect unite(const sf::FloatRect& a, const sf::FloatRect& b)
{
    const float left = std::min(a.left, b.left);
    const float top = std::min(a.top, b.top);
    return {left, top, std::max(a.left + a.width, b.left + b.width) - left,
            std::max(a.top + a.height, b.top + b.height) - top};
}

inline std::vector<Part> shownParts(BattleHud& hud, const ui::Gui& gui)
{
    std::vector<std::pair<ui::Widget::Ptr, std::string>> names = {
        {hud.turnOrderPanel(), "turn order"},     {hud.headerLabel(), "header"},
        {hud.zoneLabel(), "zone line"},           {hud.toastLabel(), "toast"},
        {hud.hintLabel(), "hint line"},           {hud.fighterPanel(), "fighter panel"},
        {hud.combatLog(), "combat log"},          {hud.endTurnButton(), "Passer le tour"},
        {hud.emotesButton(), "Émotes"},           {hud.helpButton(), "?"},
        {hud.emotePanel(), "emote panel"},        {hud.readyButton(), "Prêt !"},
        {hud.matchTitleLabel(), "match title"},   {hud.leaveButton(), "Quitter"},
        {hud.surrenderButton(), "Abandonner"},    {hud.surrenderBannerLabel(), "surrender banner"},
        {hud.controlsHintLabel(), "mouse hints"},
    };
    for (std::size_t i = 0; i < hud.spellSlots().size(); ++i) {
        const BattleHud::SpellSlot& slot = hud.spellSlots()[i];
        const std::string name = "spell slot " + std::to_string(i + 1);
        for (const ui::Widget::Ptr& widget :
             {ui::Widget::Ptr(slot.picture), ui::Widget::Ptr(slot.cost), ui::Widget::Ptr(slot.cooldown),
              ui::Widget::Ptr(slot.shortcut)})
            names.emplace_back(widget, name);
    }
    const std::vector<std::pair<ui::Widget::Ptr, std::string>> overlays = {
        {hud.endPanel(), "end panel"},
        {hud.pingWheel(), "ping wheel"},
        {hud.surrenderBox(), "surrender box"},
        {hud.helpPanel().panel(), "help panel"},
        {hud.optionsPanel().panel(), "options panel"},
    };

    std::vector<Part> parts;
    for (const ui::Widget::Ptr& widget : gui.getWidgets()) {
        const sf::FloatRect place = sktest::rectOf(*widget);
        if (!widget->isVisible() || place.width <= 0 || place.height <= 0)
            continue;
        Part part{"unnamed widget " + sktest::describe(place), place};
        for (const auto& [known, name] : names)
            if (known == widget)
                part.name = name;
        for (const auto& [known, name] : overlays) {
            if (known == widget) {
                part.name = name;
                part.overlay = true;
            }
        }
        const auto same = std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.name == part.name; });
        if (same != parts.end())
            same->place = unite(same->place, place);
        else
            parts.push_back(part);
    }
    return parts;
}

inline std::string describeParts(const std::vector<Part>& parts)
{
    std::string text;
    for (const Part& part : parts)
        text += "\n  " + part.name + " " + sktest::describe(part.place);
    return text;
}

} // namespace hudtest
