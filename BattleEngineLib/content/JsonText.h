#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace sk {

// Every JSON text the program reads (server lines, settings, game data, maps,
// tilesets, puzzles, effect catalogues) is parsed here. The parser itself is
// not recursive, but copying, comparing or printing a value is: a text nested
// a few hundred thousand levels deep would overflow the stack later, far from
// the line that brought it. No real message or file comes near this depth.
inline constexpr std::size_t kMaxJsonDepth = 256;

// The offset of the first "[" or "{" that opens a level deeper than
// `maxDepth`, or std::string_view::npos when there is none. Brackets inside
// strings (and inside comments when `comments` is set) are not counted. A
// comment is taken to end wherever the parser could end it, so no reading of
// the text can hide a bracket that the parser will see.
std::size_t jsonNestingPassedAt(std::string_view text, std::size_t maxDepth, bool comments);

// The value of a whole JSON text; discarded (never thrown) when the text is
// not JSON or nests deeper than kMaxJsonDepth.
nlohmann::json parseJsonText(std::string_view text, bool comments = false);

// The same, raising the JSON library's parse error on a text that is not JSON
// or nests too deep, for the readers that report the library's message.
nlohmann::json parseJsonTextOrThrow(std::string_view text, bool comments = false);

} // namespace sk
