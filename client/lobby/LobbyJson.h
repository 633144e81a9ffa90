#pragma once

#include "BattleEngineLib/content/JsonText.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

// Members of the lobby's message bodies. A missing member takes its default; a
// member of the wrong type throws, so the connection logs the refusal of the line
// and the rest of the line is not handled.
namespace sk::lobbyjson {

inline nlohmann::json parseObject(const std::string& text) {
    nlohmann::json value = parseJsonText(text);
    if (!value.is_object()) {
        value = nlohmann::json();
    }
    return value;
}

inline int intMember(const nlohmann::json& object, const char* key, int fallback) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    if (!found->is_number_integer()) {
        throw std::runtime_error(std::string("\"") + key + "\" n'est pas un entier");
    }
    const auto value = found->get<long long>();
    if (value < -2147483647LL || value > 2147483647LL) {
        throw std::runtime_error(std::string("\"") + key + "\" hors limites");
    }
    return static_cast<int>(value);
}

inline bool boolMember(const nlohmann::json& object, const char* key, bool fallback) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    if (!found->is_boolean()) {
        throw std::runtime_error(std::string("\"") + key + "\" n'est pas un booléen");
    }
    return found->get<bool>();
}

inline std::string textMember(const nlohmann::json& object, const char* key, const std::string& fallback = {}) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return fallback;
    }
    if (!found->is_string()) {
        throw std::runtime_error(std::string("\"") + key + "\" n'est pas un texte");
    }
    return found->get<std::string>();
}

} // namespace sk::lobbyjson
