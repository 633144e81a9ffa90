/*
 * Checks the JSON kind of a value, then converts it with the battle::jsonToInt and
 * battle::jsonToFloat helpers. A mismatch is reported through battle::throwJsonTypeError, whose
 * arguments come in the opposite order.
 */
#include "BattleEngineLib/content/JsonRead.h"

#include "BattleEngineLib/data/JsonNumbers.h"

namespace sk {

void throwJsonTypeError(const char* wanted, const nlohmann::json& value)
{
    battle::throwJsonTypeError(value, wanted);
}

std::int32_t jsonInt32(const nlohmann::json& value, bool booleansAreNumbers)
{
    // Only booleans are checked here; every other kind goes straight to battle::jsonToInt.
    if (value.is_boolean() && !booleansAreNumbers) {
        throwJsonTypeError("number", value);
    }
    return battle::jsonToInt(value);
}

float jsonFloat(const nlohmann::json& value)
{
    if (!value.is_number()) {
        throwJsonTypeError("number", value);
    }
    return battle::jsonToFloat(value);
}

const nlohmann::json::array_t& jsonArray(const nlohmann::json& value)
{
    if (!value.is_array()) {
        throwJsonTypeError("array", value);
    }
    return value.get_ref<const nlohmann::json::array_t&>();
}

} // namespace sk
