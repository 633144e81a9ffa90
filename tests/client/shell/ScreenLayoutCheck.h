#pragma once

// The layout rules every screen keeps, read from its widgets as laid out in a
// window (no pictures):
//   - every visible part lies wholly inside the window;
//   - no two visible parts overlap, but for the overlays opened over a fight
//     on purpose, which may lie over what was there before them;
//   - every text lies inside its own panel or box;
//   - inside a part, however deep in its panels, no two shown texts or
//     controls meet (where a scrolled area cuts them, as much as it shows),
//     but for the widgets that are one part by design;
//   - every control of an open panel can be clicked: it is inside the window
//     and inside its panel, and no part drawn above it covers it.
// A part is a widget at the top of the screen's layer, or a few of them that
// are one part by design (a spell slot's picture with its labels on it).
// Empty, hidden and fully transparent widgets do not count.

#include <SFML/System/Vector2.hpp>

#include <string>
#include <vector>

#include <SFML/Graphics/Rect.hpp>

namespace ui {
class Gui;
class Widget;
}

namespace sk {
class Screen;
}

namespace sktest {

// One broken rule: which, and the parts with their rectangles.
struct LayoutFault {
    const char* rule;
    std::string parts;
};

// The faults of the widgets of `screen` in its GUI, laid out in a window of
// `window` pixels.
std::vector<LayoutFault> layoutFaults(ui::Gui& gui, sk::Screen* screen, sf::Vector2u window);

// The overlays and the parts made of several widgets, with why each is so, for
// a reader of the check's report.
std::vector<std::string> layoutExceptions();

// Shared with the checks of what opens in a state.
// Whether the widget shows anything: visible, not fully transparent, not empty.
bool shows(const ui::Widget& widget);
// Whether the widget and every widget holding it are visible.
bool shownWithParents(const ui::Widget& widget);
// Where the widget lies, its borders included.
sf::FloatRect outerRect(const ui::Widget& widget);
// The widget as a reader of a failed row knows it: its kind, name and text, and
// its rectangle.
std::string named(const ui::Widget& widget, const sf::FloatRect& rect);

} // namespace sktest
