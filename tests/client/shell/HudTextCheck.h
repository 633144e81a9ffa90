#pragma once

// What the heads-up display writes over the fight, read from its widgets and from the screen's own measure of the
// fighters' name plates:
//   - the surrender banner, the toast and the hint line lie over no fighter's name plate;
//   - the surrender request, which the player must answer in time, keeps the lines its text has and its size:
//     no band narrower than its widest line wraps it, where the window is wider than that line.

#include "ScreenLayoutCheck.h"

#include <SFML/System/Vector2.hpp>

#include <vector>

namespace sk {
class Screen;
}

namespace sktest {

std::vector<LayoutFault> hudTextFaults(sk::Screen* screen, sf::Vector2u window);

} // namespace sktest
