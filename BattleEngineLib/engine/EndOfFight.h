#pragma once

#include "BattleEngineLib/model/BattleState.h"

#include <string>
#include <vector>

namespace sk::battle {

// Ids of the achievements the fighter earned in the (ended) fight, in the
// order of the achievement table (model/Badge.h).
std::vector<std::string> computeBadges(const BattleState& state, const Fighter& fighter);

}  // namespace sk::battle
