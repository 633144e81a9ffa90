#include "BattleEngineLib/content/JsonRead.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace sk {

namespace {

constexpr auto kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kIntMax = std::numeric_limits<std::int32_t>::max();

std::int32_t clampFloat(double number)
{
    if (std::isnan(number)) {
        return 0;
    }
    // Compare in double before converting: converting an out-of-range double
    // to an int is undefined.
    if (number >= static_cast<double>(kIntMax)) {
        return kIntMax;
    }
    if (number <= static_cast<double>(kIntMin)) {
        return kIntMin;
    }
    return static_cast<std::int32_t>(number);
}

} // namespace

void throwJsonTypeError(const char* wanted, const nlohmann::json& value)
{
    throw nlohmann::json::type_error::create(
        302, std::string("type must be ") + wanted + ", but is " + value.type_name(), &value);
}

std::int32_t jsonInt32(const nlohmann::json& value, bool booleansAreNumbers)
{
    switch (value.type()) {
    case nlohmann::json::value_t::number_integer: {
        const auto number = value.get<std::int64_t>();
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(number, kIntMin, kIntMax));
    }
    case nlohmann::json::value_t::number_unsigned: {
        const auto number = value.get<std::uint64_t>();
        return static_cast<std::int32_t>(std::min<std::uint64_t>(number, kIntMax));
    }
    case nlohmann::json::value_t::number_float:
        return clampFloat(value.get<double>());
    case nlohmann::json::value_t::boolean:
        if (booleansAreNumbers) {
            return value.get<bool>() ? 1 : 0;
        }
        break;
    default:
        break;
    }
    throwJsonTypeError("number", value);
}

float jsonFloat(const nlohmann::json& value)
{
    if (!value.is_number()) {
        throwJsonTypeError("number", value);
    }
    const double number = value.get<double>();
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(number, -kFloatMax, kFloatMax));
}

const nlohmann::json::array_t& jsonArray(const nlohmann::json& value)
{
    if (!value.is_array()) {
        throwJsonTypeError("array", value);
    }
    return value.get_ref<const nlohmann::json::array_t&>();
}

} // namespace sk
