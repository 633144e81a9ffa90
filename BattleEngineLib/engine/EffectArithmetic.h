#pragma once

#include "BattleEngineLib/engine/SafeArithmetic.h"

#include <cmath>
#include <cstdint>
#include <limits>

// The two kinds of arithmetic of damage and healing. Rolls, stats and percents
// come from game data that nothing bounds, so every product is taken in 64 bits
// or in double precision and the result held inside the 32-bit range.

namespace sk::battle {

// An amount computed in double precision: halves away from zero, never below
// 0, at most the largest 32-bit value (a NaN counts as 0).
inline std::int32_t roundedAmount(double value)
{
    if (!(value > 0.0)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(std::lround(value));
}

// base x (bonus + 100) / 100 in integers, truncated toward zero (healing bonus).
inline std::int32_t raisedByPercent(std::int32_t base, std::int32_t bonusPercent)
{
    return clampToInt32(std::int64_t{base} * (std::int64_t{bonusPercent} + 100) / 100);
}

// amount x percent / 100 in integers, truncated toward zero (lifesteal share,
// erosion).
inline std::int32_t percentShare(std::int32_t amount, std::int32_t percent)
{
    return clampToInt32(std::int64_t{amount} * percent / 100);
}

}  // namespace sk::battle
