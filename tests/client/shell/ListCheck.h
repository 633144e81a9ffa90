#pragma once

// The lists of a screen state, read from their widgets as laid out:
//   - every column's header lies inside the list's visible width (where the
//     rows show, less the scroll bar when it shows);
//   - every selected row is in view: the program selects rows by itself (a
//     tournament, team or match just made, a list refilled), and a selection
//     out of sight is a choice the player cannot see;
//   - a list that hides rows grows into the free room below it: "free room"
//     is more than one row's height between the list's bottom and whatever
//     comes next under it (the next shown part that shares its columns, the
//     bottom of the panel holding it, or the window's bottom), with nothing
//     between;
//   - a list that hides rows shows at least three whole rows, even where the
//     screen has no room to spare: a shorter one is scrolled more than read.

#include "ScreenLayoutCheck.h"

#include <SFML/System/Vector2.hpp>

#include <vector>

namespace ui {
class Gui;
}

namespace sktest {

std::vector<LayoutFault> listFaults(ui::Gui& gui, sf::Vector2u window);

} // namespace sktest
