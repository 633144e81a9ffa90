#pragma once

#include <nlohmann/json.hpp>

#include <SFML/System/String.hpp>

#include <string>
#include <vector>

// Strict readers for the keys of the server's list answers. A missing (or null) key
// leaves the default; a present key of another kind is an error, named in `error`,
// and the reader returns false without throwing. Numbers are clamped to the int
// range and must be finite, so no server value can reach an undefined conversion.
namespace sk::jsonfields {

bool readText(const nlohmann::json& object, const char* key, std::string& out, std::string& error);
bool readInt(const nlohmann::json& object, const char* key, int& out, std::string& error);
bool readNumber(const nlohmann::json& object, const char* key, double& out, bool& present, std::string& error);
bool readBool(const nlohmann::json& object, const char* key, bool& out, std::string& error);
// An array of strings; absent or null is the empty list.
bool readTextList(const nlohmann::json& object, const char* key, std::vector<std::string>& out, std::string& error);

} // namespace sk::jsonfields

namespace sk {

// The display text of a string key: decoded from UTF-8, empty when the key is absent.
// A value of another kind throws, so the handler that reads it fails as a whole.
sf::String jsonText(const nlohmann::json& object, const char* key);

} // namespace sk

using sk::jsonText;
