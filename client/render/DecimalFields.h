#pragma once

#include <cstddef>
#include <string_view>

namespace sk {

// Reads one decimal integer of a sheet or atlas text at `pos`: blanks are
// skipped, then an optional sign and the digits that follow. `pos` ends after
// the last character read. Without digits the value is 0 and `hadDigits`
// (when given) is false; huge values are clamped to the int range.
int readDecimalField(std::string_view text, std::size_t& pos, bool* hadDigits = nullptr);

// The same from the start of the text.
int readDecimalField(std::string_view text);

} // namespace sk
