/*
 * Turns JSON values into 32-bit integers, doubles and floats. Values are clamped before any cast,
 * so outside numbers never reach an out-of-range conversion. Booleans become 1 or 0. Any other
 * non-number goes to throwJsonTypeError, which raises the library's type error 302.
 */
#include "BattleEngineLib/data/JsonNumbers.h"

#include <cmath>
#include <limits>
#include <string>

namespace sk::battle {

namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

}  // namespace

void throwJsonTypeError(const nlohmann::json& value, const char* expected)
{
    // Passing &value attaches the offending value to the exception as its context.
    throw nlohmann::json::type_error::create(
        302, std::string("type must be ") + expected + ", but is " + value.type_name(), &value);
}

std::int32_t clampToInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    // Truncation happens before the range checks: 3.9 gives 3 and -3.9 gives -3. The comparisons
    // run in double so the final cast stays in range: 3e9 gives 2147483647, and infinities take
    // the same clamps.
    const double cut = std::trunc(value);
    if (cut <= static_cast<double>(kIntMin)) {
        return kIntMin;
    }
    if (cut >= static_cast<double>(kIntMax)) {
        return kIntMax;
    }
    return static_cast<std::int32_t>(cut);
}

std::int32_t jsonToInt(const nlohmann::json& value)
{
    if (value.is_boolean()) {
        return value.get<bool>() ? 1 : 0;
    }
    // This is tested before is_number_integer, which the library also reports true for unsigned
    // numbers. Only the upper bound can be crossed: 4000000000 gives 2147483647.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(kIntMax) ? kIntMax : static_cast<std::int32_t>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < kIntMin) {
            return kIntMin;
        }
        if (number > kIntMax) {
            return kIntMax;
        }
        return static_cast<std::int32_t>(number);
    }
    if (value.is_number_float()) {
        return clampToInt(value.get<double>());
    }
    throwJsonTypeError(value, "number");
}

double jsonToDouble(const nlohmann::json& value)
{
    if (value.is_boolean()) {
        return value.get<bool>() ? 1.0 : 0.0;
    }
    if (!value.is_number()) {
        throwJsonTypeError(value, "number");
    }
    const double number = value.get<double>();
    if (std::isnan(number)) {
        return 0.0;
    }
    constexpr double kMax = std::numeric_limits<double>::max();
    // Clamping turns infinities into the largest finite double of the same sign.
    return number > kMax ? kMax : (number < -kMax ? -kMax : number);
}

float jsonToFloat(const nlohmann::json& value)
{
    const double number = jsonToDouble(value);
    constexpr double kMax = std::numeric_limits<float>::max();
    // Doubles beyond float range become the largest finite float, so 1e40 gives about 3.4e38
    // instead of infinity. Values inside the range are rounded by the cast.
    return static_cast<float>(number > kMax ? kMax : (number < -kMax ? -kMax : number));
}

}  // namespace sk::battle
