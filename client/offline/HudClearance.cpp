#include "client/offline/HudClearance.h"

#include "client/battle/BattleHud.h"
#include "client/render/Camera.h"
#include "client/render/IsoProjection.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace sk {

namespace {

constexpr float kGap = 10.f;

bool overlaps(const sf::FloatRect& a, const sf::FloatRect& b)
{
    return a.left + a.width > b.left && b.left + b.width > a.left && a.top + a.height > b.top &&
           b.top + b.height > a.top;
}

float bottom(const sf::FloatRect& r)
{
    return r.top + r.height;
}

float right(const sf::FloatRect& r)
{
    return r.left + r.width;
}

sf::FloatRect rectOf(const ui::Widget& widget)
{
    return sf::FloatRect(widget.getAbsolutePosition(), widget.getSize());
}

// The height of one line of a label's text, drawn with its outline.
float lineHeight(const ui::Widget& label)
{
    const sf::Font* font = label.getFont();
    const float size = static_cast<float>(label.getTextSize());
    const float spacing = font != nullptr ? font->getLineSpacing(label.getTextSize()) : size * 1.4f;
    return std::ceil(spacing + 2.f * label.getRenderer()->getTextOutlineThickness());
}

// The part of the combat log it keeps whatever panel hangs above it: the whole log where it sits in its corner,
// its least number of lines above the bottom where it rises above the help line and gives way at its top.
sf::FloatRect logKeptPlace(const BattleHud& hud, sf::Vector2f view)
{
    const ui::ChatBox& log = *hud.combatLog();
    const sf::FloatRect place = rectOf(log);
    if (bottom(place) >= view.y - 16.f) {
        return place;
    }
    const float height = std::min(hud.combatLogLeastHeight(), place.height);
    return sf::FloatRect(place.left, bottom(place) - height, place.width, height);
}

struct Candidate {
    sf::FloatRect rect;
    // The three places the panel has always had keep their own rule about the turn order's column.
    bool usual = false;
};

} // namespace

HudKeepClear hudKeepClear(const BattleHud* hud, sf::Vector2f view, bool withToasts)
{
    HudKeepClear clear;
    clear.view = view;
    // Taken from the view rather than the panel, which only the HUD's next layout places.
    clear.turnOrderLeft = view.x - BattleHud::turnOrderWidth() - 15.f;
    if (hud == nullptr) {
        return clear;
    }
    const auto shown = [](const auto& widget) { return widget != nullptr && widget->isVisible(); };
    if (shown(hud->fighterPanel())) {
        clear.fighterPanel = rectOf(*hud->fighterPanel());
    }
    if (shown(hud->headerLabel())) {
        clear.header = rectOf(*hud->headerLabel());
    }
    const auto keep = [&](const auto& widget) {
        if (shown(widget)) {
            clear.others.push_back(rectOf(*widget));
        }
    };
    keep(hud->turnOrderPanel());
    for (const BattleHud::SpellSlot& slot : hud->spellSlots()) {
        keep(slot.picture);
    }
    keep(hud->endTurnButton());
    keep(hud->emotesButton());
    keep(hud->helpButton());
    keep(hud->leaveButton());
    keep(hud->readyButton());
    keep(hud->surrenderButton());
    keep(hud->controlsHintLabel());
    keep(hud->endPanel());
    if (shown(hud->combatLog())) {
        clear.combatLog = rectOf(*hud->combatLog());
        clear.others.push_back(logKeptPlace(*hud, view));
    }
    // The help line speaks of the spell or cell under the mouse while the player has the bar to act with.
    const auto& slots = hud->spellSlots();
    const bool barShown = std::any_of(slots.begin(), slots.end(), [&](const auto& slot) { return shown(slot.picture); });
    if (hud->hintLabel() != nullptr && (barShown || !hud->hintLabel()->getText().isEmpty())) {
        clear.hintLine = sf::FloatRect(0.f, BattleHud::usualHintTop(view.y), view.x, lineHeight(*hud->hintLabel()));
    }
    if (withToasts && hud->toastLabel() != nullptr) {
        const ui::Label& toast = *hud->toastLabel();
        // The toasts' usual line, not where the last one went: a toast that found the panel there moves aside
        // on its own, and the panel must not follow it.
        clear.toastLine = sf::FloatRect(0.f, BattleHud::usualToastTop(view.y), view.x, lineHeight(toast));
    }
    return clear;
}

namespace {

// The search of placeClearOfHud, where a place must also cover none of `fighters`: nothing when none does.
std::optional<sf::FloatRect> searchPlace(sf::Vector2f wanted, float width, float minWidth,
                                         const std::function<float(float)>& heightFor, const HudKeepClear& hud,
                                         const std::vector<sf::FloatRect>& inView, bool toastsFirst, float narrowest,
                                         const std::vector<sf::FloatRect>& fighters,
                                         std::vector<sf::FloatRect>* clearOfHud = nullptr)
{
    const float orderEdge = hud.turnOrderLeft - kGap;
    const auto belowHeader = [&](sf::FloatRect r) {
        if (hud.header.width > 0.f && overlaps(r, hud.header)) {
            r.top = bottom(hud.header) + 6.f;
        }
        return r;
    };
    const auto sized = [&](float left, float top, float w) { return sf::FloatRect(left, top, w, heightFor(w)); };

    std::vector<Candidate> candidates;
    // The asked place, then between the fighter panel and the turn order, then under the fighter panel.
    candidates.push_back({belowHeader(sized(wanted.x, wanted.y, width)), true});
    const float gapLeft = right(hud.fighterPanel) + kGap;
    const float gap = orderEdge - gapLeft;
    if (gap >= minWidth) {
        const float w = std::min(width, gap);
        candidates.push_back({belowHeader(sized(gapLeft + (gap - w) * 0.5f, wanted.y, w)), true});
    }
    const float underLeft = std::max(hud.fighterPanel.left, kGap);
    const float underWidth = std::max(std::min(width, orderEdge - underLeft), 0.f);
    const float underTop = std::max({bottom(hud.fighterPanel), bottom(hud.header), wanted.y - kGap}) + kGap;
    const Candidate under{sized(underLeft, underTop, underWidth), true};
    candidates.push_back(under);

    // Then, from the top down, every place that starts just below a part of the HUD or ends just above one,
    // against the window's edges or a part's side.
    if (hud.view.x > 0.f && hud.view.y > 0.f) {
        std::vector<sf::FloatRect> parts = hud.others;
        parts.insert(parts.end(), fighters.begin(), fighters.end());
        parts.push_back(hud.fighterPanel);
        parts.push_back(hud.header);
        parts.push_back(hud.toastLine);
        parts.push_back(hud.hintLine);
        std::vector<float> widths{width, minWidth};
        if (narrowest > 0.f && narrowest < minWidth) {
            widths.push_back(narrowest);
        }
        for (const float w : widths) {
            const float h = heightFor(w);
            std::vector<float> tops{wanted.y};
            std::vector<float> lefts{underLeft, (hud.view.x - w) * 0.5f, hud.view.x - 15.f - w};
            for (const sf::FloatRect& part : parts) {
                if (part.width <= 0.f || part.height <= 0.f) {
                    continue;
                }
                tops.push_back(bottom(part) + kGap);
                tops.push_back(part.top - kGap - h);
                lefts.push_back(right(part) + kGap);
                lefts.push_back(part.left - kGap - w);
            }
            std::sort(tops.begin(), tops.end());
            for (const float top : tops) {
                for (const float left : lefts) {
                    candidates.push_back({sf::FloatRect(left, top, w, h), false});
                }
            }
        }
    }

    const sf::FloatRect window(0.f, 0.f, hud.view.x, hud.view.y);
    const auto fits = [&](const Candidate& c, bool keepToasts, bool keepInView, bool offFighters = true) {
        const sf::FloatRect& r = c.rect;
        if (r.width <= 0.f || overlaps(r, hud.fighterPanel) || overlaps(r, hud.header)) {
            return false;
        }
        if (c.usual ? right(r) > orderEdge + 0.5f
                    : (r.left < kGap - 0.5f || r.top < kGap - 0.5f || right(r) > window.width - kGap + 0.5f ||
                       bottom(r) > window.height - kGap + 0.5f)) {
            return false;
        }
        const auto covers = [&](const sf::FloatRect& area) { return overlaps(r, area); };
        return std::none_of(hud.others.begin(), hud.others.end(), covers) && !covers(hud.hintLine) &&
               (!offFighters || std::none_of(fighters.begin(), fighters.end(), covers)) &&
               !(keepToasts && covers(hud.toastLine)) &&
               (!keepInView || std::none_of(inView.begin(), inView.end(), covers));
    };
    // What to keep clear, pass after pass, from everything down to the HUD alone.
    const bool passes[4][2] = {{true, true}, {toastsFirst, !toastsFirst}, {!toastsFirst, toastsFirst}, {false, false}};
    for (const auto& pass : passes) {
        for (const Candidate& c : candidates) {
            if (fits(c, pass[0], pass[1])) {
                return c.rect;
            }
        }
    }
    if (!fighters.empty()) {
        if (clearOfHud != nullptr) {
            for (const Candidate& c : candidates) {
                if (fits(c, false, false, false)) {
                    clearOfHud->push_back(c.rect);
                }
            }
        }
        return std::nullopt;
    }
    return under.rect;
}

} // namespace

sf::FloatRect placeClearOfHud(sf::Vector2f wanted, float width, float minWidth,
                              const std::function<float(float)>& heightFor, const HudKeepClear& hud,
                              const std::vector<sf::FloatRect>& inView, bool toastsFirst, float narrowest)
{
    return *searchPlace(wanted, width, minWidth, heightFor, hud, inView, toastsFirst, narrowest, {});
}

std::vector<sf::FloatRect> partsOverTheMap(const HudKeepClear& hud)
{
    std::vector<sf::FloatRect> parts;
    for (const sf::FloatRect& part : hud.others) {
        if (part.width > 0.f) {
            parts.push_back(part);
        }
    }
    // A fighter under the combat log is hidden whatever the log gives way to a panel.
    for (const sf::FloatRect& part : {hud.fighterPanel, hud.header, hud.combatLog}) {
        if (part.width > 0.f) {
            parts.push_back(part);
        }
    }
    return parts;
}

namespace {

// The move of mapShiftOff, and how much of what it was asked for it gives: 0 everything (or nothing to do), 1 what
// the panel talks about clear of the HUD, 2 only the panel cleared, 3 nothing.
std::pair<sf::Vector2f, int> shiftOff(const sf::FloatRect& panel, const std::vector<sf::FloatRect>& fighters,
                                      const HudKeepClear& hud, const std::vector<sf::FloatRect>& inView,
                                      bool forHud = false)
{
    const sf::FloatRect window(0.f, 0.f, hud.view.x, hud.view.y);
    const std::vector<sf::FloatRect> parts = partsOverTheMap(hud);
    const auto moved = [](const sf::FloatRect& f, sf::Vector2f move) {
        return sf::FloatRect(f.left + move.x, f.top + move.y, f.width, f.height);
    };
    const auto outside = [&](const sf::FloatRect& r) {
        return r.left < 0.f || r.top < 0.f || right(r) > window.width || bottom(r) > window.height;
    };
    const auto underHud = [&](const sf::FloatRect& r) {
        return std::any_of(parts.begin(), parts.end(), [&](const sf::FloatRect& part) { return overlaps(r, part); });
    };
    // The map moves for a fighter or what the panel talks about under the panel, and where asked for, for what
    // the panel talks about hidden by the HUD or the window's edge.
    const bool covered =
        std::any_of(fighters.begin(), fighters.end(), [&](const sf::FloatRect& f) { return overlaps(f, panel); }) ||
        std::any_of(inView.begin(), inView.end(), [&](const sf::FloatRect& f) {
            return overlaps(f, panel) || (forHud && (outside(f) || underHud(f)));
        });
    if (!covered) {
        return {{}, 0};
    }
    // The moves tried, axis by axis: those that bring a fighter or a talked-about place just past an edge of
    // what hides it, from where it is and from where such a first move brings it.
    std::vector<float> xs{0.f};
    std::vector<float> ys{0.f};
    std::vector<sf::FloatRect> shown = fighters;
    shown.insert(shown.end(), inView.begin(), inView.end());
    std::vector<sf::FloatRect> hiders = parts;
    hiders.push_back(panel);
    const auto addMovesFrom = [&](sf::Vector2f from, std::vector<float>& toX, std::vector<float>& toY) {
        for (const sf::FloatRect& f : shown) {
            const sf::FloatRect at = moved(f, from);
            for (const sf::FloatRect& h : hiders) {
                if (overlaps(at, h)) {
                    toX.push_back(from.x + h.left - kGap - right(at));
                    toX.push_back(from.x + right(h) + kGap - at.left);
                    toY.push_back(from.y + h.top - kGap - bottom(at));
                    toY.push_back(from.y + bottom(h) + kGap - at.top);
                }
            }
            if (outside(at)) {
                toX.push_back(from.x + (at.left < 0.f ? -at.left : std::min(0.f, window.width - right(at))));
                toY.push_back(from.y + (at.top < 0.f ? -at.top : std::min(0.f, window.height - bottom(at))));
            }
        }
    };
    const auto dedupe = [](std::vector<float>& values) {
        for (float& v : values) {
            v = std::round(v);
        }
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
    };
    addMovesFrom({}, xs, ys);
    dedupe(xs);
    dedupe(ys);
    std::vector<float> moreX = xs;
    std::vector<float> moreY = ys;
    for (const float x : xs) {
        for (const float y : ys) {
            addMovesFrom({x, y}, moreX, moreY);
        }
    }
    dedupe(moreX);
    dedupe(moreY);
    const auto clearWith = [&](sf::Vector2f move, bool allOfHud, bool inViewOfHud) {
        const auto clearOf = [&](const std::vector<sf::FloatRect>& rects, bool ofHud) {
            return std::none_of(rects.begin(), rects.end(), [&](const sf::FloatRect& f) {
                const sf::FloatRect at = moved(f, move);
                return overlaps(at, panel) || outside(at) || (ofHud && underHud(at));
            });
        };
        return clearOf(fighters, allOfHud) && clearOf(inView, inViewOfHud);
    };
    // Every fighter clear of the HUD, else at least what the panel's text talks about, else only of the panel,
    // which hides more than the HUD's parts do.
    int rank = 0;
    for (const auto& [allOfHud, inViewOfHud] : {std::pair{true, true}, std::pair{false, true}, std::pair{false, false}}) {
        std::optional<sf::Vector2f> best;
        for (const float x : moreX) {
            for (const float y : moreY) {
                const sf::Vector2f move(x, y);
                if (clearWith(move, allOfHud, inViewOfHud) &&
                    (!best || std::hypot(move.x, move.y) < std::hypot(best->x, best->y))) {
                    best = move;
                }
            }
        }
        if (best) {
            return {*best, rank};
        }
        ++rank;
    }
    return {{}, rank};
}

} // namespace

sf::Vector2f mapShiftOff(const sf::FloatRect& panel, const std::vector<sf::FloatRect>& fighters,
                         const HudKeepClear& hud, const std::vector<sf::FloatRect>& inView)
{
    return shiftOff(panel, fighters, hud, inView).first;
}

sf::FloatRect placeOffFighters(sf::Vector2f wanted, float width, float minWidth,
                               const std::function<float(float)>& heightFor, const HudKeepClear& hud,
                               const std::vector<sf::FloatRect>& fighters, const std::vector<sf::FloatRect>& inView,
                               bool toastsFirst, float narrowest)
{
    std::vector<sf::FloatRect> clearOfHud;
    if (const auto clear = searchPlace(wanted, width, minWidth, heightFor, hud, inView, toastsFirst, narrowest,
                                       fighters, &clearOfHud)) {
        return *clear;
    }
    // The place the HUD gives first, unless another lets the map move further towards everything in sight.
    sf::FloatRect place = placeClearOfHud(wanted, width, minWidth, heightFor, hud, inView, toastsFirst, narrowest);
    clearOfHud.insert(clearOfHud.begin(), place);
    int bestRank = shiftOff(place, fighters, hud, inView).second;
    for (std::size_t i = 1; i < clearOfHud.size() && bestRank > 0; ++i) {
        if (std::find(clearOfHud.begin(), clearOfHud.begin() + static_cast<std::ptrdiff_t>(i), clearOfHud[i]) !=
            clearOfHud.begin() + static_cast<std::ptrdiff_t>(i)) {
            continue;
        }
        const int rank = shiftOff(clearOfHud[i], fighters, hud, inView).second;
        if (rank < bestRank) {
            bestRank = rank;
            place = clearOfHud[i];
        }
    }
    heightFor(place.width);
    return place;
}

bool settleScreenPanel(BattleHud* hud, Camera& camera, sf::Vector2f view, const sf::FloatRect& panel,
                       const std::vector<sf::FloatRect>& fighters, const std::vector<sf::FloatRect>& inView,
                       bool forHud)
{
    if (hud != nullptr) {
        hud->keepClearOfScreenPanel(panel);
    }
    // Measured once the HUD has made way for the panel: the combat log grows back where the panel leaves it room.
    const auto [shift, rank] = shiftOff(panel, fighters, hudKeepClear(hud, view, false), inView, forHud);
    // The target moves along, or a following camera would ease back to where it was.
    camera.center -= shift * camera.zoom;
    camera.target -= shift * camera.zoom;
    return rank == 0;
}

std::vector<sf::FloatRect> fightersShown(const Camera& camera, sf::Vector2f view, const battle::BattleState& state)
{
    return shownOnMap(camera, view, standingFighterCells(state), {});
}

sf::FloatRect placeBySummary(const sf::FloatRect& summary, float width, float narrowest,
                             const std::function<float(float)>& heightFor, const HudKeepClear& hud,
                             const std::vector<sf::FloatRect>& fighters)
{
    const sf::FloatRect room(kGap, kGap, hud.view.x - 2.f * kGap, hud.view.y - 2.f * kGap);
    const auto fits = [&](const sf::FloatRect& r) {
        const auto covers = [&](const sf::FloatRect& area) { return overlaps(r, area); };
        return r.left >= room.left - 0.5f && r.top >= room.top - 0.5f && right(r) <= right(room) + 0.5f &&
               bottom(r) <= bottom(room) + 0.5f && !covers(summary) && !covers(hud.fighterPanel) &&
               !covers(hud.header) && std::none_of(hud.others.begin(), hud.others.end(), covers);
    };
    std::vector<float> widths;
    for (float w = width; w > narrowest; w -= 40.f) {
        widths.push_back(w);
    }
    widths.push_back(std::min(width, narrowest));
    for (const bool offFighters : {true, false}) {
        for (const bool below : {true, false}) {
            for (const float w : widths) {
                const float h = heightFor(w);
                const float top = below ? bottom(summary) + kGap : summary.top - kGap - h;
                for (const float left : {summary.left + (summary.width - w) * 0.5f, hud.view.x - 15.f - w, 15.f}) {
                    const sf::FloatRect r(left, top, w, h);
                    const auto covers = [&](const sf::FloatRect& f) { return overlaps(r, f); };
                    if (fits(r) && !(offFighters && std::any_of(fighters.begin(), fighters.end(), covers))) {
                        return r;
                    }
                }
            }
        }
    }
    return {};
}

std::vector<sf::FloatRect> shownOnMap(const Camera& camera, sf::Vector2f view,
                                      const std::vector<battle::Cell>& fighters,
                                      const std::vector<battle::Cell>& cells)
{
    // A standing fighter's picture and the plate above it, and a cell's diamond, around the cell's centre in map
    // pixels, as the renderer draws them at the first text size.
    const sf::FloatRect fighterArea(-65.f, -150.f, 130.f, 180.f);
    const sf::FloatRect cellArea(-kCellPixelWidth * 0.5f, -kCellPixelHeight * 0.5f, kCellPixelWidth,
                                 kCellPixelHeight);
    std::vector<sf::FloatRect> shown;
    const auto add = [&](const battle::Cell& cell, const sf::FloatRect& area) {
        const sf::Vector2f centre = isoProject(static_cast<float>(cell.x), static_cast<float>(cell.y));
        shown.emplace_back((centre.x + area.left - camera.center.x) / camera.zoom + view.x * 0.5f,
                           (centre.y + area.top - camera.center.y) / camera.zoom + view.y * 0.5f,
                           area.width / camera.zoom, area.height / camera.zoom);
    };
    for (const battle::Cell& cell : fighters) {
        add(cell, fighterArea);
    }
    for (const battle::Cell& cell : cells) {
        add(cell, cellArea);
    }
    return shown;
}

std::vector<battle::Cell> standingFighterCells(const battle::BattleState& state)
{
    std::vector<battle::Cell> cells;
    for (const battle::Fighter& fighter : state.fighters) {
        if (fighter.alive) {
            cells.push_back(fighter.cell);
        }
    }
    return cells;
}

} // namespace sk
