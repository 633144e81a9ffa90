#pragma once

#include "client/ui/Panel.h"

namespace sk {

// The dark panel framed in gold that holds the rows of the offline menus (the
// training setup and the puzzle list); their layout gives its size.
ui::Panel::Ptr makeMenuPanel();

} // namespace sk
