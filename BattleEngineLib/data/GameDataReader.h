#pragma once

// The steps of the game-data reader (GameData::parse). Each builds one value
// from one JSON object and fails by throwing std::runtime_error with the
// French message of the failed rule, or the JSON library's own exception.

#include "BattleEngineLib/data/GameData.h"

#include <nlohmann/json.hpp>

#include <span>

namespace sk::battle {

// Glyph sub-effects nest at most this many levels below a spell's, talent's
// or glyph's top-level effect.
inline constexpr int kMaxGlyphDepth = 16;

// The value of the enumeration text at `key`, or `fallback` when absent.
std::int32_t parseEnumField(const nlohmann::json& object, const char* key, std::int32_t fallback,
                            std::span<const EnumName> table);

// The stat index named at `key`, or `fallback` when absent.
int parseStatField(const nlohmann::json& object, const char* key, int fallback);

// The shape named at `key`, SINGLE when absent.
Shape parseShapeField(const nlohmann::json& object, const char* key);

PassiveDef parsePassive(const nlohmann::json& object);
SpellDef parseSpell(const nlohmann::json& object);

// `depth` is 0 for a top-level effect and grows by one per glyph level.
EffectDef parseEffect(const nlohmann::json& object, int depth = 0);

// A whole document (the root object) into fresh data; `sourceText` is left
// empty.
GameData parseGameDataDocument(const nlohmann::json& root);

}  // namespace sk::battle
