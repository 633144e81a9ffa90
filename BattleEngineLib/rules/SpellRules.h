#pragma once

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"
#include "BattleEngineLib/model/Cell.h"
#include "BattleEngineLib/model/Fighter.h"

#include <string>
#include <string_view>
#include <vector>

// The questions every caster asks before a spell leaves its hand. The members
// GameData::spellForSlot, SpellDef::hasDirectDamage, BattleState::effectiveStat,
// BattleState::maxRange and BattleState::hasLineOfSight are defined with these
// rules too.

namespace sk::battle {

// Refusal texts of the cast checks, as shown to the player.
namespace castRefusal {
inline constexpr std::string_view kNotEnoughAp = "Pas assez de PA.";
inline constexpr std::string_view kCastsPerTurnReached = "Nombre de lancers par tour atteint.";
inline constexpr std::string_view kOutsideMap = "Cible hors de la carte.";
inline constexpr std::string_view kOutOfRange = "Cible hors de portée.";
inline constexpr std::string_view kNoLineOfSight = "Pas de ligne de vue.";
inline constexpr std::string_view kNeedFreeCell = "La cellule doit être libre.";
inline constexpr std::string_view kNeedFreeCellOrAlly = "La cellule doit être libre ou occupée par un allié.";
inline constexpr std::string_view kNeedFighter = "Il faut cibler un combattant.";
inline constexpr std::string_view kNeedEnemy = "Il faut cibler un ennemi.";
inline constexpr std::string_view kNeedAlly = "Il faut cibler un allié.";
inline constexpr std::string_view kNeedAllyOrSelf = "Il faut cibler un allié ou soi-même.";
inline constexpr std::string_view kCastsPerTargetReached = "Nombre de lancers sur cette cible atteint.";
}  // namespace castRefusal

// The spells of slots 0 to 3 that exist, in slot order.
std::vector<const SpellDef*> loadoutSpells(const GameData& data, const Fighter& fighter);

// Empty when the fighter can pay for the spell now; else the refusal.
std::string checkCastCost(const Fighter& fighter, const SpellDef& spell);

// Empty when the cell is a valid target of the spell for this caster; else the
// first refusal in the fixed order (map, range, sight, occupant, casts per target).
std::string checkCastTarget(const BattleState& state, const BattleMap& map, const GameData& data,
                            const Fighter& caster, const SpellDef& spell, Cell target);

// The cells of rangeCells that checkCastTarget accepts, row by row.
std::vector<Cell> validTargets(const BattleState& state, const BattleMap& map, const GameData& data,
                               const Fighter& caster, const SpellDef& spell);

// Whether an effect's target filter admits the fighter, judged from `origin`
// (the caster, or a glyph's caster).
inline bool admitsTarget(TargetFilter filter, const Fighter& origin, const Fighter& target) {
    switch (filter) {
    case TargetFilter::ENEMIES:
        return target.team != origin.team;
    case TargetFilter::ALLIES:
        return target.team == origin.team;
    case TargetFilter::ALL:
        return true;
    case TargetFilter::CASTER:
        return target.id == origin.id;
    }
    return false;
}

// Appends `text` unless an equal entry is already there.
void addUnique(std::vector<std::string>& list, const std::string& text);

}  // namespace sk::battle
