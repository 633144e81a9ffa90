/*
 * Converts between UTF-8 bytes and sf::String. The decoding is done by hand so that each malformed
 * sequence becomes one U+FFFD.
 */
#include "client/ui/String.h"

namespace ui {

sf::String fromUtf8(const std::string& utf8)
{
    constexpr char32_t replacement = 0xFFFD;
    std::basic_string<sf::Uint32> out;
    // There is at most one code point per byte.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            // A stray continuation byte or an invalid lead byte takes one replacement on its own.
            out.push_back(replacement);
            ++i;
            continue;
        }
        bool valid = true;
        std::size_t j = 1;
        for (; valid && j <= static_cast<std::size_t>(extra); ++j) {
            if (i + j >= utf8.size()) {
                valid = false;
                break;
            }
            const auto next = static_cast<unsigned char>(utf8[i + j]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are malformed too.
        static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (valid && (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            valid = false;
        if (!valid) {
            out.push_back(replacement);
            // j stops at the first bad byte, which is then read again as a new lead: for E2 41
            // only the lead is replaced. After a failed overlong or surrogate check, j is extra +
            // 1, so C0 80 yields a single replacement.
            i += j; // skip the lead byte and the continuation bytes read so far
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return sf::String(out);
}

std::string toUtf8(const sf::String& text)
{
    const auto bytes = text.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}

} // namespace ui
