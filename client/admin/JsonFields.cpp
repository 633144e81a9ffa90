/*
 * Implements the strict key readers on one lookup helper, absent, which treats a missing and a
 * null key alike and otherwise hands back a pointer to the value. wrongKind writes the French
 * reason and returns false, so each reader can return its result directly. readInt goes through
 * readNumber, and jsonText wraps readText for callers that want an exception instead of a flag.
 */
#include "client/admin/JsonFields.h"

#include "client/shell/TextFunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace sk::jsonfields {

namespace {

// True means "keep the default"; `value` is written only when this returns false.
bool absent(const nlohmann::json& object, const char* key, const nlohmann::json*& value) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return true;
    }
    value = &*found;
    return false;
}

bool wrongKind(const char* key, const char* expected, std::string& error) {
    error = std::string("\"") + key + "\" n'est pas " + expected;
    return false;
}

} // namespace

bool readText(const nlohmann::json& object, const char* key, std::string& out, std::string& error) {
    const nlohmann::json* value = nullptr;
    if (absent(object, key, value)) {
        return true;
    }
    if (!value->is_string()) {
        return wrongKind(key, "un texte", error);
    }
    // get_ref reads the stored string without conversion; is_string was checked, so the kind
    // matches.
    out = value->get_ref<const std::string&>();
    return true;
}

bool readInt(const nlohmann::json& object, const char* key, int& out, std::string& error) {
    double number = 0;
    bool present = false;
    if (!readNumber(object, key, number, present, error)) {
        return false;
    }
    if (present) {
        // Clamping before the truncation keeps the cast defined: 3e10 becomes 2147483647, and -2.7
        // truncates toward zero to -2.
        constexpr double low = std::numeric_limits<int>::min();
        constexpr double high = std::numeric_limits<int>::max();
        out = static_cast<int>(std::trunc(std::clamp(number, low, high)));
    }
    return true;
}

bool readNumber(const nlohmann::json& object, const char* key, double& out, bool& present, std::string& error) {
    // Reset first, so a caller reusing one flag across keys never sees the previous key's
    // presence.
    present = false;
    const nlohmann::json* value = nullptr;
    if (absent(object, key, value)) {
        return true;
    }
    if (!value->is_number()) {
        return wrongKind(key, "un nombre", error);
    }
    const double number = value->get<double>();
    // NaN and infinities are refused here, so readInt's clamp and the callers' arithmetic only
    // ever see finite values.
    if (!std::isfinite(number)) {
        return wrongKind(key, "un nombre fini", error);
    }
    out = number;
    present = true;
    return true;
}

bool readBool(const nlohmann::json& object, const char* key, bool& out, std::string& error) {
    const nlohmann::json* value = nullptr;
    if (absent(object, key, value)) {
        return true;
    }
    if (!value->is_boolean()) {
        return wrongKind(key, "un booleen", error);
    }
    out = value->get<bool>();
    return true;
}

bool readTextList(const nlohmann::json& object, const char* key, std::vector<std::string>& out, std::string& error) {
    out.clear();
    const nlohmann::json* value = nullptr;
    if (absent(object, key, value)) {
        return true;
    }
    if (!value->is_array()) {
        return wrongKind(key, "une liste", error);
    }
    for (const auto& element : *value) {
        if (!element.is_string()) {
            // Cleared again so that a half-filled list is never left behind on failure.
            out.clear();
            return wrongKind(key, "une liste de textes", error);
        }
        out.push_back(element.get<std::string>());
    }
    return true;
}

} // namespace sk::jsonfields

namespace sk {

sf::String jsonText(const nlohmann::json& object, const char* key) {
    std::string text;
    std::string error;
    // find on a non-object finds nothing, so readText alone would return an empty text; this check
    // makes a non-object throw instead.
    if (!object.is_object()) {
        throw std::runtime_error("objet attendu");
    }
    if (!jsonfields::readText(object, key, text, error)) {
        throw std::runtime_error(error);
    }
    return toSfString(text);
}

} // namespace sk
