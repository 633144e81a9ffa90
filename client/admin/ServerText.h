#pragma once

#include <SFML/System/String.hpp>

#include <cstddef>
#include <string>

namespace sk {

// Longest name or title shown from a server list; beyond it the text is cut and ends with "...".
inline constexpr std::size_t kMaxShownChars = 64;
// What fits the narrower table columns (fight and team names) at the lists' text size.
inline constexpr std::size_t kMaxNameChars = 24;
inline constexpr std::size_t kMaxTeamChars = 20;

// A text from the server made safe to show: decoded from UTF-8, line breaks and tabs
// turned into single spaces, other control and direction-override characters removed
// (they would break a table row or reorder its neighbours), outer spaces dropped, then
// cut to `maxChars` characters.
sf::String serverText(const std::string& utf8, std::size_t maxChars = kMaxShownChars);

// The same as UTF-8, for console lines.
std::string serverTextUtf8(const std::string& utf8, std::size_t maxChars = kMaxShownChars);

} // namespace sk
