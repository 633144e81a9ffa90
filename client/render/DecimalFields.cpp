/*
 * Reads one signed decimal field from text and moves a shared cursor past it, so callers can read
 * several fields in a row; leadingInt turns the sign and digits into the value.
 */
#include "client/render/DecimalFields.h"

#include "client/shell/DecimalText.h"

#include <cctype>

namespace sk {

int readDecimalField(std::string_view text, std::size_t& pos, bool* hadDigits)
{
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])) != 0) {
        ++pos;
    }
    const std::size_t start = pos;
    std::size_t end = pos;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
        ++end;
    }
    const std::size_t digitsStart = end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) {
        ++end;
    }
    const bool digits = end > digitsStart;
    if (hadDigits != nullptr) {
        *hadDigits = digits;
    }
    // Blanks stay consumed even when no digits follow, but a lone sign does not: for "  +x", pos
    // ends at 2, not 3.
    if (!digits) {
        return 0;
    }
    pos = end;
    return leadingInt(text.substr(start, end - start));
}

int readDecimalField(std::string_view text)
{
    std::size_t pos = 0;
    return readDecimalField(text, pos);
}

} // namespace sk
