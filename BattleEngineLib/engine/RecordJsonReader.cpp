/*
 * Reads the JSON records written by RecordJson back into engine types, and holds the jsonfield
 * helpers that the snapshot reader shares. Each field helper looks the key up with find and
 * returns the caller's fallback when the key is absent. A value of the wrong JSON type throws the
 * library's type error. Numbers pass through jsonToInt or toInt64 so that out-of-range values
 * clamp. The record readers are built only from these helpers, so a missing key always yields the
 * default chosen here.
 */
#include "BattleEngineLib/engine/RecordJsonReader.h"

#include "BattleEngineLib/data/JsonNumbers.h"
#include "BattleEngineLib/data/StatNames.h"

#include <cmath>
#include <limits>

namespace sk::battle {

using nlohmann::json;

namespace jsonfield {

// On a non-object value get_ref throws the library's type error, which gives every caller a type
// check without testing first.
const json* find(const json& object, std::string_view key)
{
    const auto& members = object.get_ref<const json::object_t&>();
    const auto found = members.find(key);
    return found == members.end() ? nullptr : &found->second;
}

const json& require(const json& object, std::string_view key)
{
    const json* value = find(object, key);
    if (value == nullptr) {
        // Id 403 is the library's own code for a missing key, so a caller catching out_of_range
        // sees the same error as a failed at().
        throw json::out_of_range::create(403, "key '" + std::string(key) + "' not found", &object);
    }
    return *value;
}

void requireObject(const json& value)
{
    if (!value.is_object()) {
        throwJsonTypeError(value, "object");
    }
}

std::int64_t toInt64(const json& value)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        // Unsigned values above INT64_MAX clamp to it; e.g. 18446744073709551615 reads as
        // 9223372036854775807.
        return number > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        // Floats are truncated toward zero first, so 2.9 gives 2 and -2.9 gives -2; NaN gives 0.
        const double number = std::trunc(value.get<double>());
        if (std::isnan(number)) {
            return 0;
        }
        // 2^63 is exactly representable; anything at or beyond it saturates.
        if (number >= 9223372036854775808.0) {
            return kMax;
        }
        // -2^63 is exactly INT64_MIN, so this test sends it and anything smaller to kMin, and the
        // cast below sees only values strictly inside the range.
        if (number <= -9223372036854775808.0) {
            return kMin;
        }
        return static_cast<std::int64_t>(number);
    }
    // Any other JSON type is left to jsonToInt.
    return jsonToInt(value);
}

std::int32_t intOr(const json& object, std::string_view key, std::int32_t fallback)
{
    const json* value = find(object, key);
    // A present key always goes through jsonToInt, so an explicit null is not treated as absent
    // here, unlike in recordList.
    return value == nullptr ? fallback : jsonToInt(*value);
}

std::int64_t int64Or(const json& object, std::string_view key, std::int64_t fallback)
{
    const json* value = find(object, key);
    return value == nullptr ? fallback : toInt64(*value);
}

bool boolOr(const json& object, std::string_view key, bool fallback)
{
    const json* value = find(object, key);
    if (value == nullptr) {
        return fallback;
    }
    // Numbers are not converted: 0 or 1 for a flag is a type error, not false or true.
    if (!value->is_boolean()) {
        throwJsonTypeError(*value, "boolean");
    }
    return value->get<bool>();
}

std::string textOr(const json& object, std::string_view key, std::string_view fallback)
{
    const json* value = find(object, key);
    if (value == nullptr) {
        return std::string(fallback);
    }
    if (!value->is_string()) {
        throwJsonTypeError(*value, "string");
    }
    return value->get_ref<const std::string&>();
}

namespace {

const json::array_t& listOf(const json& value)
{
    if (!value.is_array()) {
        throwJsonTypeError(value, "array");
    }
    return value.get_ref<const json::array_t&>();
}

} // namespace

std::vector<std::int32_t> intListOr(const json& object, std::string_view key)
{
    std::vector<std::int32_t> list;
    // An absent key gives an empty list, but a present null is not an array and throws through
    // listOf.
    if (const json* value = find(object, key)) {
        const auto& elements = listOf(*value);
        list.reserve(elements.size());
        for (const json& element : elements) {
            list.push_back(jsonToInt(element));
        }
    }
    return list;
}

std::vector<std::string> textListOr(const json& object, std::string_view key)
{
    std::vector<std::string> list;
    if (const json* value = find(object, key)) {
        const auto& elements = listOf(*value);
        list.reserve(elements.size());
        for (const json& element : elements) {
            // One non-string element rejects the whole list rather than being skipped, unlike the
            // badges in recordFromJson.
            if (!element.is_string()) {
                throwJsonTypeError(element, "string");
            }
            list.push_back(element.get_ref<const std::string&>());
        }
    }
    return list;
}

const json::array_t& recordList(const json& object, std::string_view key)
{
    static const json::array_t none;
    const json* value = find(object, key);
    if (value == nullptr || value->is_null()) {
        return none;
    }
    return listOf(*value);
}

} // namespace jsonfield

using namespace jsonfield;

Cell cellFromJson(const json& value)
{
    if (!value.is_array()) {
        throwJsonTypeError(value, "array");
    }
    // at() bounds-checks, so a list shorter than two throws the library's out-of-range error; any
    // extra elements are ignored.
    return Cell(jsonToInt(value.at(0)), jsonToInt(value.at(1)));
}

ActiveEffect activeEffectFromJson(const json& value)
{
    requireObject(value);
    ActiveEffect effect;
    effect.uid = intOr(value, "uid", 0);
    // An absent kind defaults to STAT_MOD, and so does any unrecognised name, matching the
    // writer's default in activeEffectKindName.
    const std::string kind = textOr(value, "kind", "STAT_MOD");
    if (kind == "SHIELD") {
        effect.kind = EffectType::SHIELD;
    } else if (kind == "DOT") {
        effect.kind = EffectType::DOT;
    } else if (kind == "HOT") {
        effect.kind = EffectType::HOT;
    } else if (kind == "STATE") {
        effect.kind = EffectType::STATE;
    } else {
        effect.kind = EffectType::STAT_MOD;
    }
    int stat = static_cast<int>(Stat::POWER);
    // The stat starts at POWER, which stands when the key is absent; the return value of
    // statFromName is not checked here.
    statFromName(textOr(value, "stat", "POWER"), stat);
    effect.stat = static_cast<Stat>(stat);
    effect.value = intOr(value, "value", 0);
    effect.min = intOr(value, "min", 0);
    effect.max = intOr(value, "max", 0);
    effect.turns = intOr(value, "turns", 0);
    effect.skip = boolOr(value, "skip", false);
    effect.name = textOr(value, "name", "");
    effect.spell = textOr(value, "spell", "");
    effect.caster = intOr(value, "caster", -1);
    effect.positive = boolOr(value, "positive", false);
    effect.state = textOr(value, "state", "");
    return effect;
}

Glyph glyphFromJson(const json& value)
{
    requireObject(value);
    Glyph glyph;
    glyph.uid = intOr(value, "uid", 0);
    glyph.caster = intOr(value, "caster", -1);
    glyph.team = intOr(value, "team", 0);
    glyph.spell = textOr(value, "spell", "");
    glyph.name = textOr(value, "name", "");
    glyph.turns = intOr(value, "turns", 0);
    const auto& cells = recordList(value, "cells");
    glyph.cells.reserve(cells.size());
    for (const json& cell : cells) {
        glyph.cells.push_back(cellFromJson(cell));
    }
    return glyph;
}

Block blockFromJson(const json& value)
{
    requireObject(value);
    Block block;
    block.uid = intOr(value, "uid", 0);
    block.group = intOr(value, "group", 0);
    block.caster = intOr(value, "caster", -1);
    block.team = intOr(value, "team", 0);
    block.spell = textOr(value, "spell", "");
    block.name = textOr(value, "name", "");
    block.cell = Cell(intOr(value, "x", 0), intOr(value, "y", 0));
    block.hp = intOr(value, "hp", 0);
    // maxHp is read after hp so that its default can be the hit points just read; e.g. {"hp": 40}
    // gives hp 40 and maxHp 40.
    block.maxHp = intOr(value, "maxHp", block.hp);
    block.turns = intOr(value, "turns", 0);
    block.move = boolOr(value, "move", true);
    block.sight = boolOr(value, "sight", true);
    return block;
}

Orb orbFromJson(const json& value)
{
    requireObject(value);
    Orb orb;
    orb.uid = intOr(value, "uid", 0);
    orb.kind = textOr(value, "kind", "");
    orb.cell = Cell(intOr(value, "x", 0), intOr(value, "y", 0));
    return orb;
}

RecordAndBadges recordFromJson(const json& value)
{
    requireObject(value);
    RecordAndBadges out;
    FightRecord& record = out.record;
    record.dealt = intOr(value, "dealt", 0);
    record.taken = intOr(value, "taken", 0);
    record.healed = intOr(value, "healed", 0);
    record.shielded = intOr(value, "shielded", 0);
    record.kills = intOr(value, "kills", 0);
    record.casts = intOr(value, "casts", 0);
    record.combos = intOr(value, "combos", 0);
    record.zonePoints = intOr(value, "zonePoints", 0);
    for (const json& badge : recordList(value, "badges")) {
        // A badges value that is not a list still throws through recordList; only its non-string
        // elements are dropped.
        if (badge.is_string()) {
            out.badges.push_back(badge.get_ref<const std::string&>());
        }
    }
    return out;
}

std::map<std::string, std::int32_t> intMapFromJson(const json& value)
{
    std::map<std::string, std::int32_t> table;
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            // Items come in the object's sorted key order, so end() is the right hint for each
            // insertion.
            table.emplace_hint(table.end(), key, jsonToInt(member));
        }
    }
    return table;
}

EndReason endReasonFromName(std::string_view name)
{
    // NONE is not listed here and is reached only as the fallback.
    constexpr EndReason kNamed[] = {EndReason::KO,    EndReason::ROUND_LIMIT, EndReason::FORFEIT,
                                    EndReason::ADMIN, EndReason::OBJECTIVE,   EndReason::SURRENDER};
    for (EndReason reason : kNamed) {
        if (endReasonName(reason) == name) {
            return reason;
        }
    }
    return EndReason::NONE;
}

} // namespace sk::battle
