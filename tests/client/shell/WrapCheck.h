#pragma once

// French wrapping in every label of a screen state: a line never starts with
// "!", "?", ":", ";" or "»" that a space set apart from its word, and never
// ends with "«" and its space. The lines are laid out by the widgets' own text
// layout, with the label's font, size and width.

#include "ScreenLayoutCheck.h"

#include <vector>

namespace ui {
class Gui;
class Label;
}

namespace sktest {

// The fault of one label, empty when it has none; `what` names it.
std::vector<LayoutFault> frenchBreakFaults(const ui::Label& label, const std::string& what);

// The faults of every shown label in `gui`.
std::vector<LayoutFault> frenchBreakFaults(ui::Gui& gui);

} // namespace sktest
