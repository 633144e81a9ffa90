#pragma once

#include <SFML/System/String.hpp>

#include <cstddef>
#include <string>

namespace sk {

// Longest name or title shown from a server list; beyond it the text is cut and ends with "...".
inline constexpr std::size_t kMaxShownChars = 64;

// A text from the server made safe to show: decoded from UTF-8, with control and
// direction-override characters removed (they would break a table row or reorder
// its neighbours), then cut to `maxChars` characters.
sf::String serverText(const std::string& utf8, std::size_t maxChars = kMaxShownChars);

// The same as UTF-8, for console lines.
std::string serverTextUtf8(const std::string& utf8, std::size_t maxChars = kMaxShownChars);

} // namespace sk
