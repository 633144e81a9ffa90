/*
 * Zone membership is a linear scan of the cell list; score reads and additions touch the scores
 * array only for teams 1 and 2.
 */
#include "BattleEngineLib/model/Zone.h"

#include <algorithm>

namespace sk::battle {

bool Zone::contains(Cell cell) const
{
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

std::int32_t Zone::scoreOf(std::int32_t team) const
{
    return isTeamNumber(team) ? scores[static_cast<std::size_t>(team)] : 0;
}

void Zone::addScore(std::int32_t team, std::int32_t amount)
{
    if (isTeamNumber(team)) {
        scores[static_cast<std::size_t>(team)] += amount;
    }
}

} // namespace sk::battle
