#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sk::battle {

// A fighter characteristic. The order is fixed: it is the order of every stats
// array (fighters, classes, talents) and of the stat-name table.
enum class Stat : std::int32_t {
    MAX_HP = 0,
    AP = 1,
    MP = 2,
    INITIATIVE = 3,
    POWER = 4,
    RESISTANCE = 5,
    RANGE = 6,
    HEAL_BONUS = 7,
    LOCK = 8,
    DODGE = 9,
    EROSION = 10,
};

inline constexpr int kStatCount = 11;

// Eleven values indexed by Stat (use statIndex to index with a Stat).
using StatArray = std::array<std::int32_t, kStatCount>;

constexpr std::size_t statIndex(Stat stat) { return static_cast<std::size_t>(stat); }

} // namespace sk::battle
