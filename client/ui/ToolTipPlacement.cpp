#include "client/ui/ToolTipPlacement.h"

#include <algorithm>

namespace ui {

namespace {

// The usual arrow pointer covers about this much to the right of and below its point.
constexpr float pointerWidth = 12.f;
constexpr float pointerHeight = 22.f;
// Between the point and a tip placed before or above it.
constexpr float gap = 4.f;

struct Span {
    float start = 0;
    bool clearOfMouse = false;
};

// One axis: after the pointer when the tip fits there, else before the mouse, else as near as the window allows.
Span placeOnAxis(float mouse, float length, float window, float after)
{
    const float low = toolTipMargin;
    const float high = window - toolTipMargin;
    if (mouse + after + length <= high)
        return {std::max(low, mouse + after), true};
    if (mouse - gap - length >= low)
        return {mouse - gap - length, true};
    return {std::max(low, std::min(mouse + after, high - length)), false};
}

} // namespace

sf::FloatRect placeToolTip(sf::Vector2f mouse, sf::Vector2f size, sf::Vector2f window)
{
    const Span x = placeOnAxis(mouse.x, size.x, window.x, pointerWidth);
    Span y = placeOnAxis(mouse.y, size.y, window.y, pointerHeight);
    // Too tall to stand above or below the mouse, the tip stands beside it, as high as the window lets it.
    if (!y.clearOfMouse && x.clearOfMouse)
        y.start = std::max(toolTipMargin, std::min(mouse.y, window.y - toolTipMargin - size.y));
    return {x.start, y.start, size.x, size.y};
}

float toolTipWidthLimit(float windowWidth)
{
    return std::max(0.f, windowWidth - 2 * toolTipMargin);
}

} // namespace ui
