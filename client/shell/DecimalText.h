#pragma once

#include <cstddef>
#include <string_view>

namespace sk {

// Numbers typed by people (command line, "client.json" keys, server ports) are read
// leniently: an optional sign, then the leading decimal digits; anything after them
// is ignored and no digits at all read as 0. Values beyond the target type are
// clamped instead of overflowing, so callers can range-check them afterwards.
long long leadingInteger(std::string_view text);
int leadingInt(std::string_view text);
// The same after any leading blanks: what the C library's atoi reads, with
// out-of-range values clamped where atoi's result is undefined.
int leadingIntAfterBlanks(std::string_view text);

// Reads one decimal integer of a sheet or atlas text at `pos`: blanks are
// skipped, then an optional sign and the digits that follow. `pos` ends after
// the last character read. Without digits the value is 0 and `hadDigits`
// (when given) is false; huge values are clamped to the int range.
int readDecimalField(std::string_view text, std::size_t& pos, bool* hadDigits = nullptr);
// The same from the start of the text.
int readDecimalField(std::string_view text);

// The same for a decimal number with an optional fraction and exponent ("2.5",
// "-1e3"); "inf" and "nan" are not numbers here, and results beyond 1e18 in
// magnitude are clamped to it.
double leadingNumber(std::string_view text);

} // namespace sk
