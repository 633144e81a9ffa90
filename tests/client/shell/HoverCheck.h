#pragma once

// The map answers only the pointer that rests on it: with the pointer on a
// part of a fight's display that stops a click (a panel, a turn-order card, a
// button, the log, the help, the options, the ping wheel, the end-of-fight
// panel, the screen's own panel) where a cell of the map lies beneath, the
// fight hovers no cell and no fighter, and its hint line and fighter panel
// read as with the pointer on nothing. The check rests the pointer on each
// such part in turn, as the fight's renderer reads it, runs the frames that
// take it in, and puts the fight back as it found it.

#include "ScreenLayoutCheck.h"

#include <vector>

namespace sktest {

class ScreenStage;

std::vector<LayoutFault> hoverFaults(ScreenStage& stage);

} // namespace sktest
