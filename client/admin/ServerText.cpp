/*
 * Cleans server texts for display by removing C0 and C1 control characters, line and paragraph
 * separators, bidirectional embedding, override and isolate marks, and the byte-order mark, then
 * capping the visible length.
 */
#include "client/admin/ServerText.h"

#include "client/shell/TextFunctions.h"

namespace sk {

namespace {

bool hidden(sf::Uint32 c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0xFEFF;
}

} // namespace

sf::String serverText(const std::string& utf8, std::size_t maxChars) {
    const sf::String decoded = toSfString(utf8);
    sf::String shown;
    std::size_t kept = 0;
    for (const sf::Uint32 c : decoded) {
        if (hidden(c)) {
            continue;
        }
        // The cut only happens when another visible character arrives after the limit. A text of
        // exactly `maxChars` visible characters is returned whole. For example, with a limit of
        // 64, a 70-character text gives its first 61 characters plus "...".
        if (kept == maxChars) {
            // Room for the ellipsis is taken from the text itself, so the result never
            // exceeds the limit.
            const std::size_t cut = maxChars >= 3 ? maxChars - 3 : 0;
            shown = shown.substring(0, cut) + sf::String("...");
            return shown;
        }
        shown += c;
        ++kept;
    }
    return shown;
}

std::string serverTextUtf8(const std::string& utf8, std::size_t maxChars) {
    const sf::String shown = serverText(utf8, maxChars);
    const auto bytes = shown.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}

} // namespace sk
