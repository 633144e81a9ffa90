#pragma once

// What a fight draws on its map rather than as widgets, measured with the
// renderer's own geometry under the screen's camera:
//   - the figures of the cast preview beside each target and the caption of
//     each ping lie inside the window and under no panel of the heads-up
//     display, nor over another fighter's name plate;
//   - the screen's own panel (a lesson, a puzzle's goal, the effect on show)
//     covers no fighter's name plate.

#include "ScreenLayoutCheck.h"

#include <SFML/System/Vector2.hpp>

#include <vector>

namespace sk {
class Screen;
}

namespace sktest {

std::vector<LayoutFault> mapTextFaults(sk::Screen* screen, sf::Vector2u window);

} // namespace sktest
