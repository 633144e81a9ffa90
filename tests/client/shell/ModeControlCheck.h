#pragma once

// What a fight shows by its screen's mode, from the first frame on: one who
// watches (a spectator, an administrator, a replay, the director) sees none
// of a player's controls (the spell slots with their numbers, "Passer le
// tour", "Émotes" and its panel, "Prêt !", "Abandonner"), and a player sees
// none of the watcher's look (the match title, the centred "Quitter" of the
// title mode).

#include "ScreenLayoutCheck.h"

#include <vector>

namespace sk {
class Screen;
}

namespace sktest {

std::vector<LayoutFault> modeControlFaults(sk::Screen* screen);

} // namespace sktest
