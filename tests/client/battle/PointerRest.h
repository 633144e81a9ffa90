#pragma once

// Resting the pointer on a fight's window without moving the real one: the fight's renderer reads the place given
// here as it reads the window system's, with the focus on. And what the fight shows in answer to the pointer: the
// hovered cell and fighter, the hint line and the fighter panel.

#include "client/battle/BattleHud.h"
#include "client/battle/BattleScreen.h"
#include "client/render/IsoProjection.h"
#include "client/render/IsometricRenderer.h"
#include "client/ui/String.h"

#include "BattleEngineLib/content/Map.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <cmath>
#include <optional>
#include <string>

namespace pointertest {

// From now on the pointer rests at `pixel` of the fight's window, which has the focus.
inline void restPointer(sk::BattleScreen& fight, sf::Vector2i pixel)
{
    fight.renderer->pointerSource = [pixel] { return sk::IsometricRenderer::Pointer{pixel, true}; };
}

// The map cell under `pixel` as the next frame's input picks it, through the view the window has now; none off the
// map or outside the window.
inline std::optional<sk::battle::Cell> cellUnder(const sk::BattleScreen& fight, sf::Vector2i pixel)
{
    if (fight.window == nullptr || fight.map == nullptr)
        return std::nullopt;
    const sf::Vector2u size = fight.window->getSize();
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= static_cast<int>(size.x) || pixel.y >= static_cast<int>(size.y))
        return std::nullopt;
    const sf::Vector2i cell = sk::pickCell(fight.window->mapPixelToCoords(pixel));
    if (!sk::isCellOnMap(cell, fight.map->width, fight.map->height))
        return std::nullopt;
    return sk::battle::Cell(cell.x, cell.y);
}

// The point of `part` nearest its middle, on a grid of 4 pixels, that has a map cell beneath it; none when no cell
// of the map lies beneath the part.
inline std::optional<sf::Vector2i> pointOverMap(const sk::BattleScreen& fight, const sf::FloatRect& part)
{
    const sf::Vector2f middle(part.left + part.width / 2.f, part.top + part.height / 2.f);
    std::optional<sf::Vector2i> best;
    float bestDistance = 0.f;
    for (float y = std::ceil(part.top) + 1; y < part.top + part.height - 1; y += 4) {
        for (float x = std::ceil(part.left) + 1; x < part.left + part.width - 1; x += 4) {
            const sf::Vector2i point(static_cast<int>(x), static_cast<int>(y));
            const float distance = std::hypot(x - middle.x, y - middle.y);
            if ((!best || distance < bestDistance) && cellUnder(fight, point)) {
                best = point;
                bestDistance = distance;
            }
        }
    }
    return best;
}

// What the fight shows in answer to the pointer.
struct Answer {
    sk::battle::Cell cell{-1, -1};
    int fighterId = -1;
    std::string hint;
    std::string fighterPanel;
};

inline Answer answerOf(const sk::BattleScreen& fight)
{
    Answer answer{fight.hoveredCell, fight.hoveredFighterId, {}, {}};
    if (fight.hud != nullptr) {
        answer.hint = ui::toUtf8(fight.hud->hintLabel()->getText());
        answer.fighterPanel = ui::toUtf8(fight.hud->fighterLabel()->getText());
    }
    return answer;
}

inline std::string cellName(sk::battle::Cell cell)
{
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

// How `shown` differs from what the fight shows with the pointer on nothing (`none`); empty when it does not.
inline std::string answeredDifference(const Answer& shown, const Answer& none)
{
    std::string text;
    if (shown.cell.x >= 0 || shown.cell.y >= 0)
        text += "hovered cell " + cellName(shown.cell) + "; ";
    if (shown.fighterId >= 0)
        text += "hovered fighter " + std::to_string(shown.fighterId) + "; ";
    if (shown.hint != none.hint)
        text += "hint \"" + shown.hint + "\"; ";
    if (shown.fighterPanel != none.fighterPanel)
        text += "fighter panel \"" + shown.fighterPanel.substr(0, shown.fighterPanel.find('\n')) + "\"; ";
    return text.empty() ? text : text.substr(0, text.size() - 2);
}

} // namespace pointertest
