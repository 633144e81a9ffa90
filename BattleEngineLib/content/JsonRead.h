#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace sk {

// Strict readers for the map and tileset files. Numbers are clamped to the
// target type's range before conversion, so 1e10 or a long run of digits reads
// as the largest value instead of overflowing. A value of another JSON type
// raises the JSON library's own type error (its message is the error text).

// A number as a 32-bit int: integers clamped, floats truncated towards zero
// then clamped. Booleans read as 0 or 1 when `booleansAreNumbers`.
std::int32_t jsonInt32(const nlohmann::json& value, bool booleansAreNumbers);

// A number as a float, clamped to the float range.
float jsonFloat(const nlohmann::json& value);

// The elements of an array value.
const nlohmann::json::array_t& jsonArray(const nlohmann::json& value);

// Raises the library's type error "type must be <wanted>, but is <type>".
[[noreturn]] void throwJsonTypeError(const char* wanted, const nlohmann::json& value);

} // namespace sk
