#pragma once

#include "client/ui/Renderer.h"

#include <SFML/Graphics/Color.hpp>

namespace ui {

// The colours a control is drawn with in its current state, from its renderer and the theme: the hover and
// pressed surfaces derive from the resting one unless set, the text contrasts with the surface unless set, and
// a disabled control is faded.
struct ControlLook {
    sf::Color background;
    sf::Color border;
    sf::Color text;
    Borders borders;
};

struct ControlState {
    bool hovered = false;
    bool pressed = false;
    bool enabled = true;
    bool focused = false;
};

ControlLook controlLook(const WidgetRenderer& renderer, sf::Color defaultBackground, const ControlState& state);

} // namespace ui
