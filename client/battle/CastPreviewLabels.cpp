/*
 * Builds the coloured lines of a cast preview and moves map texts so they stay readable.
 * castPreviewLabels turns one preview entry into label lines. mapTextShift tries positions for a
 * text block against the window edges, the HUD panels and the fighters' plates. hudPanelsOverMap
 * gathers the visible HUD rectangles that mapTextShift keeps off.
 */
#include "client/battle/CastPreviewLabels.h"

#include "client/battle/BattleHud.h"
#include "client/shell/TextFunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sk {

namespace {

// Room kept between a map text and the window's edge or a panel.
constexpr float kEdgeRoom = 4.f;
// Gap left between a moved box and the panel or plate it is placed beside.
constexpr float kPanelRoom = 6.f;

float right(const sf::FloatRect& r)
{
    return r.left + r.width;
}

float bottom(const sf::FloatRect& r)
{
    return r.top + r.height;
}

// The inequalities are strict, so rectangles that only touch along an edge do not meet: one at
// left 0 with width 10 and another at left 10 do not overlap.
bool meet(const sf::FloatRect& a, const sf::FloatRect& b)
{
    return a.left < right(b) && b.left < right(a) && a.top < bottom(b) && b.top < bottom(a);
}

} // namespace

// Argument order does not matter: (7, 3) and (3, 7) both read "3 à 7", and (5, 5) reads "5".
sf::String formatRange(int a, int b)
{
    const int lo = std::min(a, b);
    const int hi = std::max(a, b);
    if (lo == hi)
        return toSfString(lo);
    return toSfString(lo) + toSfString(" à ") + toSfString(hi);
}

std::vector<CastPreviewLabel> castPreviewLabels(const battle::CastPreviewEntry& entry, bool isBlock)
{
    std::vector<CastPreviewLabel> labels;
    // A sure fall takes the place of a possible one, so at most one fall label is added, always
    // first.
    if (entry.surelyFalls)
        labels.push_back({toSfString(isBlock ? "Détruit !" : "KO !"), sf::Color(255, 215, 60), 19});
    else if (entry.mayFall)
        labels.push_back({toSfString(isBlock ? "Détruit possible" : "KO possible"), sf::Color(255, 175, 60), 19});
    // Damage is shown net of what the shield absorbs. Damage 10..14 with 3..5 absorbed reads "-7 à
    // 9 PV" and then "Bouclier -3 à 5". The " PV" suffix appears only when a shield is involved.
    const int lo = entry.damageMin - entry.absorbedMin;
    const int hi = entry.damageMax - entry.absorbedMax;
    // The damage line is shown if either end of the range is positive.
    if (std::max(lo, hi) > 0) {
        labels.push_back({toSfString("-") + formatRange(lo, hi) + toSfString(entry.absorbedMax > 0 ? " PV" : ""),
                          sf::Color(255, 95, 80), 19});
    }
    if (entry.absorbedMax > 0)
        labels.push_back({toSfString("Bouclier -") + formatRange(entry.absorbedMin, entry.absorbedMax),
                          sf::Color(120, 185, 255), 19});
    if (entry.healMax > 0)
        labels.push_back({toSfString("+") + formatRange(entry.healMin, entry.healMax), sf::Color(110, 255, 110), 19});
    if (entry.shieldMax > 0)
        labels.push_back({toSfString("Bouclier +") + formatRange(entry.shieldMin, entry.shieldMax),
                          sf::Color(150, 210, 255), 19});
    const std::size_t lines = std::min(entry.lines.size(), kMaxPreviewTextLines);
    for (std::size_t i = 0; i < lines; ++i)
        labels.push_back({toSfString(entry.lines[i]), sf::Color(235, 235, 235), 15});
    return labels;
}

sf::Vector2f mapTextShift(const sf::FloatRect& box, sf::Vector2f window, const std::vector<sf::FloatRect>& panels,
                          const std::vector<sf::FloatRect>& plates)
{
    // The room is the window shrunk by kEdgeRoom on each side. The 0.01 margin lets a box that
    // sits exactly on an edge pass despite float rounding.
    const sf::FloatRect room(kEdgeRoom, kEdgeRoom, window.x - 2.f * kEdgeRoom, window.y - 2.f * kEdgeRoom);
    const auto inRoom = [&](const sf::FloatRect& r) {
        return r.left >= room.left - 0.01f && r.top >= room.top - 0.01f && right(r) <= right(room) + 0.01f &&
               bottom(r) <= bottom(room) + 0.01f;
    };
    const auto clearOf = [](const sf::FloatRect& r, const std::vector<sf::FloatRect>& parts) {
        return std::none_of(parts.begin(), parts.end(), [&](const sf::FloatRect& part) {
            // Parts with no width or height never block.
            return part.width > 0.f && part.height > 0.f && meet(r, part);
        });
    };
    if (inRoom(box) && clearOf(box, panels) && clearOf(box, plates)) {
        return {};
    }
    // The places worth trying: against each edge of the window and each side of each panel and plate, on either
    // axis.
    std::vector<float> lefts{box.left, room.left, right(room) - box.width};
    std::vector<float> tops{box.top, room.top, bottom(room) - box.height};
    for (const std::vector<sf::FloatRect>* parts : {&panels, &plates}) {
        for (const sf::FloatRect& part : *parts) {
            lefts.push_back(part.left - kPanelRoom - box.width);
            lefts.push_back(right(part) + kPanelRoom);
            tops.push_back(part.top - kPanelRoom - box.height);
            tops.push_back(bottom(part) + kPanelRoom);
        }
    }
    // Picks the candidate with the shortest straight-line move that stays in the room and off the
    // panels, and also off the plates when offPlates is set. Because the comparison is strict, the
    // first candidate found wins a tie.
    const auto nearest = [&](bool offPlates, sf::Vector2f& shift) {
        float bestMove = std::numeric_limits<float>::max();
        for (const float top : tops) {
            for (const float left : lefts) {
                const sf::FloatRect r(left, top, box.width, box.height);
                const float move = std::hypot(left - box.left, top - box.top);
                if (move < bestMove && inRoom(r) && clearOf(r, panels) && (!offPlates || clearOf(r, plates))) {
                    bestMove = move;
                    shift = {left - box.left, top - box.top};
                }
            }
        }
        return bestMove < std::numeric_limits<float>::max();
    };
    // A panel is never covered where the window has room; a plate only where nothing else is left.
    sf::Vector2f shift;
    if (nearest(true, shift) || nearest(false, shift)) {
        return shift;
    }
    // Last resort: clamp the box into the room. When the box is wider than the room, the max wins
    // and the box is placed at the room's left edge.
    const float left = std::max(room.left, std::min(box.left, right(room) - box.width));
    const float top = std::max(room.top, std::min(box.top, bottom(room) - box.height));
    return {left - box.left, top - box.top};
}

std::vector<sf::FloatRect> hudPanelsOverMap(const BattleHud& hud)
{
    std::vector<sf::FloatRect> panels;
    // Widgets that are null or hidden add nothing. Each rectangle is built from the widget's
    // absolute position and its size.
    const auto add = [&](const auto& widget) {
        if (widget != nullptr && widget->isVisible()) {
            panels.emplace_back(widget->getAbsolutePosition(), widget->getSize());
        }
    };
    add(hud.fighterPanel());
    add(hud.headerLabel());
    add(hud.turnOrderPanel());
    add(hud.combatLog());
    for (const BattleHud::SpellSlot& slot : hud.spellSlots()) {
        add(slot.picture);
    }
    add(hud.endTurnButton());
    add(hud.emotesButton());
    add(hud.helpButton());
    add(hud.readyButton());
    add(hud.leaveButton());
    add(hud.surrenderButton());
    add(hud.controlsHintLabel());
    add(hud.endPanel());
    // A panel of the screen's own (a puzzle's goal, a tutorial step, the effects gallery's caption) is read too.
    if (hud.screenPanel().width > 0.f && hud.screenPanel().height > 0.f) {
        panels.push_back(hud.screenPanel());
    }
    return panels;
}

} // namespace sk
