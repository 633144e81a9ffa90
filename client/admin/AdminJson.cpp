/*
 * Reads typed values out of parsed JSON for the admin client. Each getter looks its key up through
 * find, which yields nothing both for a missing key and for a value that is not an object, and
 * then returns the caller's fallback. A key that is present but holds the wrong type, an
 * out-of-range number or too long a list throws std::runtime_error naming the key. The file also
 * converts text to UTF-8 and parses digit-only input fields.
 */
#include "client/admin/AdminJson.h"

#include "client/ui/String.h"

#include <limits>
#include <stdexcept>

namespace sk {

namespace {

// Builds the message from the key and the expected kind, and always throws, so callers need no
// return after it.
[[noreturn]] void refuse(const char* key, const char* expected) {
    throw std::runtime_error(std::string("cle \"") + key + "\" : " + expected + " attendu");
}

const nlohmann::json* find(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

} // namespace

void requireObject(const nlohmann::json& value, const char* what) {
    if (!value.is_object()) {
        throw std::runtime_error(std::string(what) + " : objet attendu");
    }
}

std::string jsonString(const nlohmann::json& object, const char* key, const std::string& fallback) {
    const nlohmann::json* value = find(object, key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_string()) {
        refuse(key, "texte");
    }
    return value->get<std::string>();
}

// Both signed and unsigned numbers are read at 64-bit width before the range check, so 3000000000
// is refused rather than wrapped. Floats, strings and null reach the last refusal.
int jsonInt(const nlohmann::json& object, const char* key, int fallback) {
    const nlohmann::json* value = find(object, key);
    if (value == nullptr) {
        return fallback;
    }
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            refuse(key, "entier");
        }
        return static_cast<int>(number);
    }
    if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            refuse(key, "entier");
        }
        return static_cast<int>(number);
    }
    refuse(key, "entier");
}

bool jsonBool(const nlohmann::json& object, const char* key, bool fallback) {
    const nlohmann::json* value = find(object, key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        refuse(key, "booleen");
    }
    return value->get<bool>();
}

// A missing key returns a function-static empty array, so the returned reference stays valid after
// the call. With cap 10, a list of 11 elements throws.
const nlohmann::json& jsonArray(const nlohmann::json& object, const char* key, std::size_t cap) {
    static const nlohmann::json empty = nlohmann::json::array();
    const nlohmann::json* value = find(object, key);
    if (value == nullptr) {
        return empty;
    }
    if (!value->is_array()) {
        refuse(key, "liste");
    }
    if (value->size() > cap) {
        throw std::runtime_error(std::string("cle \"") + key + "\" : plus de " + std::to_string(cap) +
                                 " elements");
    }
    return *value;
}

// Same rules as jsonArray: a missing key gives a static empty object, and a present non-object
// throws.
const nlohmann::json& jsonObject(const nlohmann::json& object, const char* key) {
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json* value = find(object, key);
    if (value == nullptr) {
        return empty;
    }
    if (!value->is_object()) {
        refuse(key, "objet");
    }
    return *value;
}

std::string toUtf8(const sf::String& text) {
    return ui::toUtf8(text);
}

// Only ASCII digits are accepted, so a sign, a space or a decimal point gives nullopt. Checking
// against high on every digit also keeps the long long from overflowing: with high 99, "123"
// reaches 1, then 12, then 123 and stops. Empty text yields 0, which passes only when low <= 0.
std::optional<int> parseFieldNumber(const sf::String& text, int low, int high) {
    long long value = 0;
    for (const char32_t c : text) {
        if (c < U'0' || c > U'9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<long long>(c - U'0');
        if (value > high) {
            return std::nullopt;
        }
    }
    if (value < low) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

} // namespace sk
