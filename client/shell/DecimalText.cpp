/*
 * Reads numbers leniently from text. Every integer reader goes through `scanInteger`, which reads
 * a sign and digits, saturates at the long long limits and reports how many characters it used.
 * The public integer functions only clamp that to int, skip leading blanks or advance a caller's
 * position. `leadingNumber` checks a plain decimal prefix itself before handing it to strtod, then
 * clamps the result to ±1e18.
 */
#include "client/shell/DecimalText.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace sk {

namespace {

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

constexpr double kNumberLimit = 1e18;

// The clamped value of the sign and digits at the start of the text; `length`
// is how many characters they take, 0 when there are no digits.
long long scanInteger(std::string_view text, std::size_t& length) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t digitsStart = i;
    // Accumulate as a negative value: its range is one larger, so LLONG_MIN fits.
    long long value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const int digit = text[i] - '0';
        if (value < (LLONG_MIN + digit) / 10) {
            value = LLONG_MIN;
            while (i < text.size() && isDigit(text[i])) {
                ++i;
            }
            break;
        }
        value = value * 10 - digit;
    }
    // The length includes the sign, so `readDecimalField` moves past it, but a sign without digits
    // counts as 0 and leaves `pos` where it was.
    length = i > digitsStart ? i : 0;
    if (negative) {
        return value;
    }
    // Negating LLONG_MIN would overflow, so a positive overflow saturates at LLONG_MAX.
    return value == LLONG_MIN ? LLONG_MAX : -value;
}

int clampToInt(long long value) {
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

} // namespace

long long leadingInteger(std::string_view text) {
    std::size_t length = 0;
    return scanInteger(text, length);
}

int leadingInt(std::string_view text) {
    return clampToInt(leadingInteger(text));
}

int leadingIntAfterBlanks(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])) != 0) {
        ++start;
    }
    return leadingInt(text.substr(start));
}

int readDecimalField(std::string_view text, std::size_t& pos, bool* hadDigits) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos])) != 0) {
        ++pos;
    }
    std::size_t length = 0;
    // std::min keeps the start within the text, because string_view::substr throws when it starts
    // past the end.
    const long long value = scanInteger(text.substr(std::min(pos, text.size())), length);
    if (hadDigits != nullptr) {
        *hadDigits = length > 0;
    }
    if (length == 0) {
        return 0;
    }
    pos += length;
    return clampToInt(value);
}

int readDecimalField(std::string_view text) {
    std::size_t pos = 0;
    return readDecimalField(text, pos);
}

double leadingNumber(std::string_view text) {
    // strtod alone would also accept "inf", "nan" and hexadecimal forms; only
    // plain decimal text is a number here.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    // ".5" is accepted, while "." alone or "e5" returns 0.0.
    const bool digitFirst = i < text.size() && isDigit(text[i]);
    const bool pointThenDigit = i + 1 < text.size() && text[i] == '.' && isDigit(text[i + 1]);
    if (!digitFirst && !pointThenDigit) {
        return 0.0;
    }
    std::size_t end = i;
    // "1.5e-3x" stops at 'x'; a sign counts only right after an exponent letter. strtod then stops
    // at any malformed tail, such as the second point of "1..2".
    while (end < text.size() && (isDigit(text[end]) || text[end] == '.' || text[end] == 'e' || text[end] == 'E' ||
                                 ((text[end] == '+' || text[end] == '-') && (text[end - 1] == 'e' || text[end - 1] == 'E')))) {
        ++end;
    }
    const std::string copy(text.substr(0, end));
    const double value = std::strtod(copy.c_str(), nullptr);
    if (std::isnan(value)) {
        return 0.0;
    }
    // "1e400" overflows to infinity in strtod and is clamped here to 1e18.
    if (value > kNumberLimit) {
        return kNumberLimit;
    }
    if (value < -kNumberLimit) {
        return -kNumberLimit;
    }
    return value;
}

} // namespace sk
