#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace sk::battle {

// The enumerations of the game data. Values are stored as 32-bit integers; the
// texts in the tables below are the words written in the game-data document.

enum class EffectType : std::int32_t {
    DAMAGE = 0,
    HEAL = 1,
    LIFESTEAL = 2,
    SHIELD = 3,
    DOT = 4,
    HOT = 5,
    STAT_MOD = 6,
    PUSH = 7,
    PULL = 8,
    DASH = 9,
    TELEPORT = 10,
    DISPEL = 11,
    GLYPH = 12,
    STATE = 13,
    WALL = 14,
};

// Whom an effect touches.
enum class TargetFilter : std::int32_t { ENEMIES = 0, ALLIES = 1, ALL = 2, CASTER = 3 };

// What a DISPEL removes.
enum class DispelPolarity : std::int32_t { NEGATIVE = 0, POSITIVE = 1, ALL = 2 };

// Area of a spell, glyph or wall.
enum class Shape : std::int32_t {
    SINGLE = 0,
    CIRCLE = 1,
    CROSS = 2,
    SQUARE = 3,
    LINE = 4,
    PERPENDICULAR = 5,
    RING = 6,
};

// Where a spell may be cast.
enum class LaunchPattern : std::int32_t { CIRCLE = 0, LINE = 1, DIAGONAL = 2, STAR = 3, SELF = 4 };

// What the target cell of a spell must hold.
enum class SpellTarget : std::int32_t {
    ANY = 0,
    FREE_CELL = 1,
    FREE_CELL_OR_ALLY = 2,
    CHARACTER = 3,
    ENEMY = 4,
    ALLY = 5,
    ALLY_OR_SELF = 6,
};

enum class PassiveType : std::int32_t {
    NONE = 0,
    LOW_HP_DAMAGE = 1,
    DISTANCE_DAMAGE = 2,
    ON_CAST_POWER = 3,
    ALLY_AURA = 4,
};

// One row of an enumeration's text table.
struct EnumName {
    std::string_view text;
    std::int32_t value;
};

inline constexpr EnumName kEffectTypeNames[] = {
    {"DAMAGE", 0}, {"HEAL", 1},  {"LIFESTEAL", 2}, {"SHIELD", 3},   {"DOT", 4},
    {"HOT", 5},    {"STAT_MOD", 6}, {"PUSH", 7},   {"PULL", 8},     {"DASH", 9},
    {"TELEPORT", 10}, {"DISPEL", 11}, {"GLYPH", 12}, {"STATE", 13}, {"WALL", 14},
};

inline constexpr EnumName kTargetFilterNames[] = {
    {"ENEMIES", 0}, {"ALLIES", 1}, {"ALL", 2}, {"CASTER", 3},
};

inline constexpr EnumName kDispelPolarityNames[] = {
    {"NEGATIVE", 0}, {"POSITIVE", 1}, {"ALL", 2},
};

inline constexpr EnumName kShapeNames[] = {
    {"SINGLE", 0}, {"CIRCLE", 1}, {"CROSS", 2}, {"SQUARE", 3},
    {"LINE", 4},   {"PERPENDICULAR", 5}, {"RING", 6},
};

inline constexpr EnumName kLaunchPatternNames[] = {
    {"CIRCLE", 0}, {"LINE", 1}, {"DIAGONAL", 2}, {"STAR", 3}, {"SELF", 4},
};

inline constexpr EnumName kSpellTargetNames[] = {
    {"ANY", 0},   {"FREE_CELL", 1}, {"FREE_CELL_OR_ALLY", 2}, {"CHARACTER", 3},
    {"ENEMY", 4}, {"ALLY", 5},      {"ALLY_OR_SELF", 6},
};

inline constexpr EnumName kPassiveTypeNames[] = {
    {"NONE", 0}, {"LOW_HP_DAMAGE", 1}, {"DISTANCE_DAMAGE", 2}, {"ON_CAST_POWER", 3}, {"ALLY_AURA", 4},
};

// The text of a value in one of the tables above; empty when the table has no
// such value.
constexpr std::string_view enumText(std::span<const EnumName> table, std::int32_t value)
{
    for (const EnumName& row : table) {
        if (row.value == value) {
            return row.text;
        }
    }
    return {};
}

}  // namespace sk::battle
