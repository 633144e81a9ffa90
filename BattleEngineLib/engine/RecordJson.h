#pragma once

#include "BattleEngineLib/model/BattleState.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace sk::battle {

// JSON forms of the records that snapshots and battle events share. Every
// object is the library's ordinary sorted object and always has all its keys.

// [x, y]
nlohmann::json cellToJson(Cell cell);
// Array of [x, y] pairs, in list order.
nlohmann::json cellListToJson(const std::vector<Cell>& cells);
// 24 keys: identity, base stats, numbers, flags, tables, effects and record.
nlohmann::json fighterToJson(const Fighter& fighter);
// 13 keys; kinds other than SHIELD, DOT, HOT and STATE are written "STAT_MOD".
// The caster's bonus is not carried.
nlohmann::json activeEffectToJson(const ActiveEffect& effect);
// 7 keys; the target filter and the effects are not carried.
nlohmann::json glyphToJson(const Glyph& glyph);
// 13 keys, the cell as "x" and "y".
nlohmann::json blockToJson(const Block& block);
// {"uid", "kind", "x", "y"}
nlohmann::json orbToJson(const Orb& orb);
// The eight counters and "badges".
nlohmann::json recordToJson(const FightRecord& record, const std::vector<std::string>& badges);
// One member per entry (cooldowns, casts this turn).
nlohmann::json intMapToJson(const std::map<std::string, std::int32_t>& table);
// Null for a disabled zone.
nlohmann::json zoneToJson(const Zone& zone);

// "STAT_MOD", "SHIELD", "DOT", "HOT" or "STATE" as written for an effect kind.
const char* activeEffectKindName(EffectType kind);

} // namespace sk::battle
