#pragma once

#include "BattleEngineLib/model/Cell.h"

#include <string_view>

namespace sk::battle {

class BattleEngine;

// The state that keeps a fighter in place against pushes, pulls and swaps.
inline constexpr std::string_view kUnmovableState = "unmovable";

// Order in which a push or a pull handles the fighters of its area: by the
// Manhattan distance from each fighter's current cell to `origin` (the
// caster's cell), farthest first for a push, nearest first for a pull. True
// when the first fighter goes strictly before the second, so a stable sort
// keeps the area order between equals.
bool pushPullTargetOrder(const BattleEngine& engine, Cell origin, bool push, int firstId, int secondId);

}  // namespace sk::battle
