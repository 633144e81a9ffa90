#include "BattleEngineLib/content/JsonText.h"

#include <string>

namespace sk {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The offset just past the string whose opening quote is at `quote`.
std::size_t skipString(std::string_view text, std::size_t quote)
{
    std::size_t at = quote + 1;
    while (at < text.size() && text[at] != '"') {
        at += text[at] == '\\' ? 2 : 1;
    }
    return at + 1;
}

// The offset just past the comment that starts at `slash`, or `slash` + 1
// when no comment starts there. The parser also ends a line comment at a
// carriage return or a NUL byte.
std::size_t skipComment(std::string_view text, std::size_t slash)
{
    if (slash + 1 >= text.size()) {
        return slash + 1;
    }
    if (text[slash + 1] == '/') {
        const std::size_t end = text.find_first_of(std::string_view("\n\r\0", 3), slash + 2);
        return end == kNone ? text.size() : end + 1;
    }
    if (text[slash + 1] == '*') {
        const std::size_t end = text.find("*/", slash + 2);
        return end == kNone ? text.size() : end + 2;
    }
    return slash + 1;
}

} // namespace

std::size_t jsonNestingPassedAt(std::string_view text, std::size_t maxDepth, bool comments)
{
    std::size_t depth = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        switch (text[at]) {
        case '"':
            at = skipString(text, at);
            continue;
        case '/':
            if (comments) {
                at = skipComment(text, at);
                continue;
            }
            break;
        case '[':
        case '{':
            if (++depth > maxDepth) {
                return at;
            }
            break;
        case ']':
        case '}':
            // More closings than openings is not JSON; the parser says so.
            depth -= depth > 0 ? 1 : 0;
            break;
        default:
            break;
        }
        ++at;
    }
    return kNone;
}

nlohmann::json parseJsonText(std::string_view text, bool comments)
{
    if (jsonNestingPassedAt(text, kMaxJsonDepth, comments) != kNone) {
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false, comments);
}

nlohmann::json parseJsonTextOrThrow(std::string_view text, bool comments)
{
    const std::size_t passed = jsonNestingPassedAt(text, kMaxJsonDepth, comments);
    if (passed != kNone) {
        throw nlohmann::json::parse_error::create(
            101, passed + 1, "imbrication de plus de " + std::to_string(kMaxJsonDepth) + " niveaux", nullptr);
    }
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, comments);
}

} // namespace sk
