#pragma once

#include "BattleEngineLib/model/Cell.h"

#include <array>
#include <cstdint>
#include <vector>

namespace sk::battle {

// True for the two team numbers of a fight, 1 and 2.
constexpr bool isTeamNumber(std::int32_t team) { return team == 1 || team == 2; }

// The zone objective of a fight.
struct Zone {
    bool enabled = false;
    std::vector<Cell> cells;
    // Points to win; at least 1 once the engine enables the zone.
    std::int32_t points = 0;
    // Indexed by team number; index 0 is never used.
    std::array<std::int32_t, 3> scores{};
    // Team that scored in the latest round, 0 none.
    std::int32_t holder = 0;

    bool contains(Cell cell) const;

    // Score of team 1 or 2; 0 for any other number.
    std::int32_t scoreOf(std::int32_t team) const;
    // Adds to team 1's or 2's score; any other team number changes nothing.
    void addScore(std::int32_t team, std::int32_t amount);
};

} // namespace sk::battle
