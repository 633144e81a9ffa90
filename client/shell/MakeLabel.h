#pragma once

#include "client/ui/Label.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/System/String.hpp>

// A label with its font, text, text size and colour set; it sizes itself to the
// text. The font is kept by address: the caller keeps it alive while the label may
// be shown.
ui::Label::Ptr makeLabel(const sf::Font& font, const sf::String& text, unsigned size, sf::Color color);

namespace sk {
using ::makeLabel;
}
