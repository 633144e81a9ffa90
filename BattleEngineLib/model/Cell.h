#pragma once

#include <compare>
#include <cstdint>

namespace sk::battle {

// A position on the map grid: x runs along a row, y from one row to the next.
// (-1, -1) marks a fighter that has not been placed yet.
struct Cell {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Cell() = default;
    constexpr Cell(std::int32_t cellX, std::int32_t cellY) : x(cellX), y(cellY) {}

    friend constexpr bool operator==(const Cell&, const Cell&) = default;
    // Ordered by x, then y, so cells can key ordered sets and maps.
    friend constexpr auto operator<=>(const Cell&, const Cell&) = default;
};

} // namespace sk::battle
