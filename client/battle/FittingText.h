#pragma once

#include "client/ui/Label.h"

#include <SFML/System/String.hpp>

namespace sk {

// Gives `label` the text `head` + `tail`, with as much of `head` as keeps the label within `width`, cut short by
// "…": a line of a panel too narrow for it ends inside the panel and still says what it begins with. A head made
// of entries joined by ", " loses whole entries first; a single entry too long for the width is cut where the
// width ends. The tail (a mark such as " (vous)") is always shown.
void setFittingText(ui::Label& label, const sf::String& head, const sf::String& tail, float width);

} // namespace sk
