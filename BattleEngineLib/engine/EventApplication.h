#pragma once

#include "BattleEngineLib/model/BattleState.h"

#include <nlohmann/json.hpp>

#include <string>

namespace sk::battle {

// Applies every event of a batch ({"seq", "ev"}) to the mirror, all or nothing:
// the events are applied to a copy, which replaces the mirror only when every
// one of them applied. On failure the mirror is left exactly as it was, false
// is returned and `error` (when given) receives the JSON library's message, so
// the caller can ask for a full snapshot instead. The batch number is not
// checked here.
bool applyBatch(BattleState& mirror, const nlohmann::json& batch, std::string* error);

// The same for a bare list of events.
bool applyEvents(BattleState& mirror, const nlohmann::json& events, std::string* error);

// The same, also refusing the list when any event carries a cell outside the
// map (its own cells, a path, closed cells, or the orbs, wall blocks and glyph
// it brings): no true fight has one, and every picture and walk placed from it
// would leave the map.
bool applyEvents(BattleState& mirror, const BattleMap& map, const nlohmann::json& events, std::string* error);

} // namespace sk::battle
