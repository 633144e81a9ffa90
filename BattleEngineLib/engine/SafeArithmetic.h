#pragma once

#include <cstdint>
#include <limits>

// Times and counters of a state may come from a server snapshot or from game
// data that nothing bounds, so the engine's arithmetic on them saturates
// instead of overflowing.

namespace sk::battle {

inline std::int64_t saturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

inline std::int64_t saturatingSub(std::int64_t a, std::int64_t b)
{
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return difference;
}

// Whole seconds of the game data as milliseconds; always fits 64 bits.
inline std::int64_t secondsToMs(std::int32_t seconds)
{
    return static_cast<std::int64_t>(seconds) * 1000;
}

inline std::int32_t clampToInt32(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// value + delta, held inside the 32-bit range (a turn count lowered below
// INT_MIN stays there).
inline std::int32_t saturatingAdd32(std::int32_t value, std::int32_t delta)
{
    return clampToInt32(static_cast<std::int64_t>(value) + delta);
}

}  // namespace sk::battle
