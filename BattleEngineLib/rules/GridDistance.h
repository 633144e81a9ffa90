#pragma once

#include "BattleEngineLib/model/Cell.h"

#include <algorithm>
#include <cstdint>

namespace sk::battle {

// Distances between cells, in 64 bits so that any two int coordinates give an
// exact answer. Movement, range, auras and tackles use the Manhattan distance;
// the growth of the centre cells the Chebyshev distance.

constexpr std::int64_t manhattanDistance(Cell a, Cell b) {
    const std::int64_t dx = std::int64_t{a.x} - b.x;
    const std::int64_t dy = std::int64_t{a.y} - b.y;
    return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
}

constexpr std::int64_t chebyshevDistance(Cell a, Cell b) {
    const std::int64_t dx = std::int64_t{a.x} - b.x;
    const std::int64_t dy = std::int64_t{a.y} - b.y;
    return std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
}

}  // namespace sk::battle
