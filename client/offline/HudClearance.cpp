#include "client/offline/HudClearance.h"

#include "client/battle/BattleHud.h"

#include <algorithm>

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

} // namespace

HudKeepClear hudKeepClear(const BattleHud* hud, float viewWidth)
{
    HudKeepClear clear;
    // Taken from the view rather than the panel, which only the HUD's next layout places.
    clear.turnOrderLeft = viewWidth - BattleHud::turnOrderWidth() - 15.f;
    if (hud == nullptr) {
        return clear;
    }
    if (hud->fighterPanel() != nullptr && hud->fighterPanel()->isVisible()) {
        clear.fighterPanel = sf::FloatRect(hud->fighterPanel()->getPosition(), hud->fighterPanel()->getSize());
    }
    if (hud->headerLabel() != nullptr && hud->headerLabel()->isVisible()) {
        clear.header = sf::FloatRect(hud->headerLabel()->getPosition(), hud->headerLabel()->getSize());
    }
    return clear;
}

sf::FloatRect placeClearOfHud(sf::Vector2f wanted, float width, float minWidth,
                              const std::function<float(float)>& heightFor, const HudKeepClear& hud)
{
    const float right = hud.turnOrderLeft - kGap;
    const auto belowHeader = [&](sf::FloatRect r) {
        if (hud.header.width > 0.f && overlaps(r, hud.header)) {
            r.top = bottom(hud.header) + 6.f;
        }
        return r;
    };

    const sf::FloatRect asked = belowHeader(sf::FloatRect(wanted.x, wanted.y, width, heightFor(width)));
    if (!overlaps(asked, hud.fighterPanel) && asked.left + asked.width <= right + 0.5f) {
        return asked;
    }
    const float gapLeft = hud.fighterPanel.left + hud.fighterPanel.width + kGap;
    const float gap = right - gapLeft;
    if (gap >= minWidth) {
        const float w = std::min(width, gap);
        return belowHeader(sf::FloatRect(gapLeft + (gap - w) * 0.5f, wanted.y, w, heightFor(w)));
    }
    const float left = std::max(hud.fighterPanel.left, kGap);
    const float w = std::max(std::min(width, right - left), 0.f);
    const float top = std::max({bottom(hud.fighterPanel), bottom(hud.header), wanted.y - kGap}) + kGap;
    return sf::FloatRect(left, top, w, heightFor(w));
}

} // namespace sk
