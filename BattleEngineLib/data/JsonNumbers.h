#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace sk::battle {

// Conversions of JSON values read from outside text. A number outside the
// target type's range is clamped to it (never converted out of range), a
// fraction is cut toward zero for integers, true and false count as 1 and 0.
// Any other JSON type throws the JSON library's type error.

std::int32_t jsonToInt(const nlohmann::json& value);
double jsonToDouble(const nlohmann::json& value);
float jsonToFloat(const nlohmann::json& value);

// Clamps a double to the 32-bit integer range after cutting its fraction; NaN
// gives 0.
std::int32_t clampToInt(double value);

// The JSON library's own error for a value of the wrong type ("type must be
// <expected>, but is <actual>").
[[noreturn]] void throwJsonTypeError(const nlohmann::json& value, const char* expected);

}  // namespace sk::battle
