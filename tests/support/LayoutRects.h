#pragma once

// Rectangle checks of the layout tests: where a widget lies on the window, and
// whether it stays inside an area or runs over another rectangle.

#include "client/ui/Gui.h"
#include "client/ui/Widget.h"

#include <SFML/Graphics/Rect.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace sktest {

inline sf::FloatRect rectOf(const ui::Widget& widget) {
    return sf::FloatRect(widget.getAbsolutePosition(), widget.getSize());
}

// Half a pixel of slack: positions are rounded to pixels when drawn.
inline bool inside(const sf::FloatRect& inner, const sf::FloatRect& outer) {
    const float slack = 0.5f;
    return inner.left >= outer.left - slack && inner.top >= outer.top - slack &&
           inner.left + inner.width <= outer.left + outer.width + slack &&
           inner.top + inner.height <= outer.top + outer.height + slack;
}

// Touching edges are not an overlap.
inline bool overlap(const sf::FloatRect& a, const sf::FloatRect& b) {
    const float slack = 0.5f;
    return a.left + a.width > b.left + slack && b.left + b.width > a.left + slack && a.top + a.height > b.top + slack &&
           b.top + b.height > a.top + slack;
}

inline std::string describe(const sf::FloatRect& r) {
    std::ostringstream out;
    out << "(" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

// The shown widgets at the top of the GUI that run over `area`, leaving out `ignored`; each as its rectangle, for
// the failure message.
inline std::vector<std::string> shownWidgetsOver(const ui::Gui& gui, const sf::FloatRect& area,
                                                 const std::vector<ui::Widget::Ptr>& ignored) {
    std::vector<std::string> found;
    for (const ui::Widget::Ptr& widget : gui.getWidgets()) {
        if (!widget->isVisible() || std::find(ignored.begin(), ignored.end(), widget) != ignored.end())
            continue;
        if (overlap(rectOf(*widget), area))
            found.push_back(describe(rectOf(*widget)));
    }
    return found;
}

} // namespace sktest
