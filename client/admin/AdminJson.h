#pragma once

#include "client/admin/JsonFields.h"

#include <SFML/System/String.hpp>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>

// Reading the administration answers of the server. A key that is missing takes
// its default; a key that is present with a value of another kind throws, and the
// connection's dispatcher logs that line as refused. The error texts name the key,
// never the value: a value may be a password.
namespace sk {

// Throws when `value` is not a JSON object.
void requireObject(const nlohmann::json& value, const char* what);

std::string jsonString(const nlohmann::json& object, const char* key, const std::string& fallback = {});
// Integers only, within the int range; a fraction or a bigger number is refused.
int jsonInt(const nlohmann::json& object, const char* key, int fallback = 0);
bool jsonBool(const nlohmann::json& object, const char* key, bool fallback);
// The array under `key` (an empty one when absent); throws when it is another kind
// or holds more than `cap` elements, so a runaway list never reaches a panel.
const nlohmann::json& jsonArray(const nlohmann::json& object, const char* key, std::size_t cap);
// The object under `key` (an empty one when absent).
const nlohmann::json& jsonObject(const nlohmann::json& object, const char* key);

// The text as UTF-8, for every typed text that goes to the server.
std::string toUtf8(const sf::String& text);

// A number typed in a digits-only field: the empty text reads 0. Anything else than
// digits, or a value outside [low, high], gives nothing (no overflow, no throw).
std::optional<int> parseFieldNumber(const sf::String& text, int low, int high);

} // namespace sk
