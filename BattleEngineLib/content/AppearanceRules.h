#pragma once

// The rules of character appearances: the armour tint, the unlock test, the
// French text of an unlock condition and the list a player's progress unlocks.
// They are members of sk::battle::AppearanceDef and sk::battle::GameData
// (declared with the game data) and are defined in AppearanceRules.cpp.

#include "BattleEngineLib/data/GameData.h"

#include <cstdint>
#include <set>
#include <string>

namespace sk::battle {

// What a player has achieved, as the unlock conditions read it.
struct UnlockProgress {
    std::set<std::string> achievements; // achievement ids owned
    std::int32_t wins = 0;
    std::int32_t mvpTitles = 0;
    std::set<std::string> solvedPuzzles; // puzzle ids
};

} // namespace sk::battle
