#pragma once

// The tool tips of a screen state, each brought up as a player does it: the
// mouse rests on the middle of the widget that has one for longer than the tip
// waits. The GUI is fed the mouse's moves and its time by hand, so the real
// pointer plays no part. Every tip shown lies wholly inside the window and its
// text inside the tip.

#include "ScreenLayoutCheck.h"

#include <SFML/System/Vector2.hpp>

#include <vector>

namespace ui {
class Gui;
}

namespace sktest {

// The faults of every tip of the widgets in `gui`, in a window of `window`
// pixels. The mouse is taken out of the window again once done.
std::vector<LayoutFault> toolTipFaults(ui::Gui& gui, sf::Vector2u window);

} // namespace sktest
