#pragma once

#include "BattleEngineLib/model/BattleState.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sk::battle {

// Readers of the records that snapshots and battle events share. They are
// lenient about absent keys (each takes its default) and fail only on a value
// of the wrong JSON type, with the JSON library's own error. Numbers are
// clamped to the target type, so a huge number never overflows.

// A fighter's record together with its achievement ids.
struct RecordAndBadges {
    FightRecord record;
    std::vector<std::string> badges;
};

// [x, y, ...]: the first two elements as ints. Not a list: type error; fewer
// than two elements: out-of-range error.
Cell cellFromJson(const nlohmann::json& value);
ActiveEffect activeEffectFromJson(const nlohmann::json& value);
// No effects and the target filter ENEMIES: neither travels.
Glyph glyphFromJson(const nlohmann::json& value);
// "maxHp" defaults to the hit points read; "move" and "sight" to true.
Block blockFromJson(const nlohmann::json& value);
Orb orbFromJson(const nlohmann::json& value);
// Badges that are not texts are skipped.
RecordAndBadges recordFromJson(const nlohmann::json& value);
// One entry per member of an object; empty for any other value.
std::map<std::string, std::int32_t> intMapFromJson(const nlohmann::json& value);
// Any text other than the six reason names gives NONE.
EndReason endReasonFromName(std::string_view name);

// Key readers shared by the snapshot reader and the event application. Each
// returns the fallback when the object has no such key.
namespace jsonfield {

// The member's value, or null when absent (the object must be an object).
const nlohmann::json* find(const nlohmann::json& object, std::string_view key);
// The member's value; the library's out-of-range error when absent.
const nlohmann::json& require(const nlohmann::json& object, std::string_view key);
// Type error unless the value is an object.
void requireObject(const nlohmann::json& value);

std::int32_t intOr(const nlohmann::json& object, std::string_view key, std::int32_t fallback);
std::int64_t int64Or(const nlohmann::json& object, std::string_view key, std::int64_t fallback);
bool boolOr(const nlohmann::json& object, std::string_view key, bool fallback);
std::string textOr(const nlohmann::json& object, std::string_view key, std::string_view fallback);
// A number clamped to the signed 64-bit range.
std::int64_t toInt64(const nlohmann::json& value);
// A list that must be a list when present.
std::vector<std::int32_t> intListOr(const nlohmann::json& object, std::string_view key);
std::vector<std::string> textListOr(const nlohmann::json& object, std::string_view key);
// The elements of a list of records or cells: absent or null gives none.
const nlohmann::json::array_t& recordList(const nlohmann::json& object, std::string_view key);

} // namespace jsonfield

} // namespace sk::battle
