#pragma once

// JSON texts nested to a chosen depth, for the readers that must refuse a text
// nested deeper than any real message or file (BattleEngineLib/content/JsonText.h).

#include "BattleEngineLib/content/JsonText.h"

#include <cstddef>
#include <string>

namespace sktest {

// `levels` arrays one inside the other: "[[[]]]" for 3.
inline std::string nestedArrays(std::size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// The object text with a first member "deep" whose arrays make the whole text
// nest exactly `depth` levels (the object itself is the first level).
inline std::string withDeepMember(const std::string& objectText, std::size_t depth) {
    const std::size_t brace = objectText.find('{');
    const std::size_t next = objectText.find_first_not_of(" \t\r\n", brace + 1);
    const bool empty = next != std::string::npos && objectText[next] == '}';
    std::string text = objectText;
    text.insert(brace + 1, "\"deep\":" + nestedArrays(depth - 1) + (empty ? "" : ","));
    return text;
}

// The two depths every reader is tried with: the deepest it reads, and far
// past it (as deep as a hostile line of under 1 MiB can be).
inline constexpr std::size_t kDeepestRead = sk::kMaxJsonDepth;
inline constexpr std::size_t kFarTooDeep = 170'000;

} // namespace sktest
