#pragma once

// JSON texts nested to a chosen depth, for the readers that must refuse a text
// nested deeper than any real message or file (BattleEngineLib/content/JsonText.h).

#include "BattleEngineLib/content/JsonText.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <exception>
#include <functional>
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

// One message reader of a screen: a fresh screen, a line handed to it as the
// connection hands it, and what the line changes there, as text.
struct DeepBodyReader {
    std::string code;
    // A JSON object body that changes the screen's state.
    std::string body;
    std::function<void()> open;
    std::function<void(const std::string& line)> deliver;
    std::function<std::string()> state;
};

// The body with a member nested to the limit is read as the body itself is;
// deeper, the line is refused and the screen keeps its state. A refusal may
// throw, as a refused member does: the connection logs it.
inline void expectDeepBodiesRefused(const DeepBodyReader& reader) {
    const auto stateAfter = [&reader](std::size_t depth, std::string& before) {
        reader.open();
        before = reader.state();
        try {
            reader.deliver(reader.code + withDeepMember(reader.body, depth));
        } catch (const std::exception&) {
        }
        return reader.state();
    };
    std::string before;
    const std::string read = stateAfter(2, before);
    ASSERT_NE(read, before) << reader.code << ": the body must change something";
    EXPECT_EQ(stateAfter(kDeepestRead, before), read) << reader.code << " nested " << kDeepestRead;
    for (const std::size_t depth : {kDeepestRead + 1, kFarTooDeep}) {
        EXPECT_EQ(stateAfter(depth, before), before) << reader.code << " nested " << depth;
    }
}

} // namespace sktest
