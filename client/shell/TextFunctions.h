#pragma once

#include <SFML/System/String.hpp>

#include <string>
#include <vector>

namespace sk {

// UTF-8 text (game data, maps, server lines, our own strings) to display text,
// decoded exactly as sf::String::fromUtf8 does: a sequence cut short by the end of
// the text gives one code point 0 and ends the text.
sf::String toSfString(const std::string& text);
// The value in decimal.
sf::String toSfString(int value);

// The pieces between delimiters, in order; empty pieces are dropped.
std::vector<std::string> split(const std::string& text, char delimiter);

} // namespace sk
