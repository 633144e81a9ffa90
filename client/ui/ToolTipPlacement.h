#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace ui {

// Room kept between a tool tip and the window's edges.
inline constexpr float toolTipMargin = 4.f;

// Where a tool tip of that size goes for a mouse resting at `mouse` in a window of that size: below and to the
// right of the pointer when it fits there, else on the other side of the mouse (left, above, or both), always
// wholly inside the window less its margins when it is no larger than that. The mouse's point stays outside the
// tip unless the tip is too large to leave it free on any side.
sf::FloatRect placeToolTip(sf::Vector2f mouse, sf::Vector2f size, sf::Vector2f window);

// The widest a tool tip may be in a window that wide.
float toolTipWidthLimit(float windowWidth);

} // namespace ui
