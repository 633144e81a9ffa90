#include "client/shell/DecimalText.h"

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

} // namespace

long long leadingInteger(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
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
    if (negative) {
        return value;
    }
    return value == LLONG_MIN ? LLONG_MAX : -value;
}

int leadingInt(std::string_view text) {
    const long long value = leadingInteger(text);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

double leadingNumber(std::string_view text) {
    // strtod alone would also accept "inf", "nan" and hexadecimal forms; only
    // plain decimal text is a number here.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const bool digitFirst = i < text.size() && isDigit(text[i]);
    const bool pointThenDigit = i + 1 < text.size() && text[i] == '.' && isDigit(text[i + 1]);
    if (!digitFirst && !pointThenDigit) {
        return 0.0;
    }
    std::size_t end = i;
    while (end < text.size() && (isDigit(text[end]) || text[end] == '.' || text[end] == 'e' || text[end] == 'E' ||
                                 ((text[end] == '+' || text[end] == '-') && (text[end - 1] == 'e' || text[end - 1] == 'E')))) {
        ++end;
    }
    const std::string copy(text.substr(0, end));
    const double value = std::strtod(copy.c_str(), nullptr);
    if (std::isnan(value)) {
        return 0.0;
    }
    if (value > kNumberLimit) {
        return kNumberLimit;
    }
    if (value < -kNumberLimit) {
        return -kNumberLimit;
    }
    return value;
}

} // namespace sk
