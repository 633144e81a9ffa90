#include "BattleEngineLib/rules/SpellRules.h"

#include "BattleEngineLib/rules/Geometry.h"
#include "BattleEngineLib/rules/GridDistance.h"
#include "BattleEngineLib/rules/SightWalk.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace sk::battle {

namespace {

using Wide = std::int64_t;

int saturate(Wide value) {
    return static_cast<int>(std::clamp<Wide>(value, std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max()));
}

// The cast-target check with the caster's upper range bound already known, so
// that validTargets computes it once for the whole map, and with the sight
// blockers gathered in a grid when many targets are tested (null: ask the state).
// Returns a refusal from castRefusal, or the empty view.
std::string_view targetRefusal(const BattleState& state, const BattleMap& map, const Fighter& caster,
                               const SpellDef& spell, int upperBound, const SightGrid* sight, Cell target) {
    if (!map.contains(target)) {
        return castRefusal::kOutsideMap;
    }
    if (!isInRange(map, caster.cell, spell, upperBound, target)) {
        return castRefusal::kOutOfRange;
    }
    if (spell.lineOfSight) {
        const bool sees = sight != nullptr
                              ? walkLineOfSight(caster.cell, target, [&](Cell cell) { return sight->blocks(cell); })
                              : state.hasLineOfSight(map, caster.cell, target);
        if (!sees) {
            return castRefusal::kNoLineOfSight;
        }
    }

    const Fighter* occupant = state.fighterAt(target);
    const bool self = occupant != nullptr && occupant->id == caster.id;
    const bool ally = occupant != nullptr && !self && occupant->team == caster.team;
    const bool enemy = occupant != nullptr && occupant->team != caster.team;
    const Block* block = state.blockAt(target);
    const bool free = occupant == nullptr && block == nullptr && state.isOpen(map, target);
    const bool breakableWall = block != nullptr && spell.hasDirectDamage();

    switch (spell.target) {
    case SpellTarget::ANY:
        break;
    case SpellTarget::FREE_CELL:
        if (!free) {
            return castRefusal::kNeedFreeCell;
        }
        break;
    case SpellTarget::FREE_CELL_OR_ALLY:
        if (!free && !ally) {
            return castRefusal::kNeedFreeCellOrAlly;
        }
        break;
    case SpellTarget::CHARACTER:
        if (occupant == nullptr) {
            return castRefusal::kNeedFighter;
        }
        break;
    case SpellTarget::ENEMY:
        if (!enemy && !breakableWall) {
            return castRefusal::kNeedEnemy;
        }
        break;
    case SpellTarget::ALLY:
        if (!ally) {
            return castRefusal::kNeedAlly;
        }
        break;
    case SpellTarget::ALLY_OR_SELF:
        if (!ally && !self) {
            return castRefusal::kNeedAllyOrSelf;
        }
        break;
    }

    if (spell.castsPerTarget > 0 && occupant != nullptr) {
        const auto perSpell = caster.castsPerTarget.find(spell.id);
        if (perSpell != caster.castsPerTarget.end()) {
            const auto count = perSpell->second.find(occupant->id);
            if (count != perSpell->second.end() && count->second >= spell.castsPerTarget) {
                return castRefusal::kCastsPerTargetReached;
            }
        }
    }
    return {};
}

}  // namespace

const SpellDef* GameData::spellForSlot(const Fighter& fighter, int slot) const {
    const ClassDef* classDef = findClass(fighter.classId);
    if (classDef == nullptr || slot < 0) {
        return nullptr;
    }
    int index = slot;
    if (!fighter.spells.empty()) {
        if (static_cast<std::size_t>(slot) >= fighter.spells.size()) {
            return nullptr;
        }
        index = fighter.spells[static_cast<std::size_t>(slot)];
        if (index < 0) {
            return nullptr;
        }
    } else if (slot > 3) {
        return nullptr;
    }
    if (static_cast<std::size_t>(index) >= classDef->spells.size()) {
        return nullptr;
    }
    return &classDef->spells[static_cast<std::size_t>(index)];
}

std::vector<const SpellDef*> loadoutSpells(const GameData& data, const Fighter& fighter) {
    std::vector<const SpellDef*> spells;
    for (int slot = 0; slot < 4; ++slot) {
        if (const SpellDef* spell = data.spellForSlot(fighter, slot)) {
            spells.push_back(spell);
        }
    }
    return spells;
}

int BattleState::effectiveStat(const GameData& data, const Fighter& fighter, int stat) const {
    if (stat < 0 || stat >= kStatCount) {
        return 0;
    }
    Wide total = fighter.stats[static_cast<std::size_t>(stat)];
    for (const ActiveEffect& effect : fighter.effects) {
        if (effect.kind == EffectType::STAT_MOD && static_cast<int>(effect.stat) == stat) {
            total += effect.value;
        }
    }
    for (const Fighter& mate : fighters) {
        if (!mate.alive || mate.id == fighter.id || mate.team != fighter.team) {
            continue;
        }
        const ClassDef* mateClass = data.findClass(mate.classId);
        if (mateClass == nullptr) {
            continue;
        }
        const PassiveDef& passive = mateClass->passive;
        if (passive.type == PassiveType::ALLY_AURA && static_cast<int>(passive.stat) == stat &&
            manhattanDistance(mate.cell, fighter.cell) <= passive.distance) {
            total += passive.bonus;
        }
    }
    return saturate(total);
}

int BattleState::maxRange(const GameData& data, const Fighter& fighter, const SpellDef& spell) const {
    Wide bound = spell.rangeMax;
    if (spell.rangeModifiable) {
        bound += effectiveStat(data, fighter, static_cast<int>(Stat::RANGE));
    }
    return saturate(std::max<Wide>(bound, spell.rangeMin));
}

bool SpellDef::hasDirectDamage() const {
    return std::any_of(effects.begin(), effects.end(), [](const EffectDef& effect) {
        return (effect.type == EffectType::DAMAGE || effect.type == EffectType::LIFESTEAL) &&
               effect.targets != TargetFilter::CASTER;
    });
}

std::string checkCastCost(const Fighter& fighter, const SpellDef& spell) {
    if (fighter.ap < spell.ap) {
        return std::string(castRefusal::kNotEnoughAp);
    }
    const auto cooldown = fighter.cooldowns.find(spell.id);
    if (cooldown != fighter.cooldowns.end() && cooldown->second > 0) {
        return "Sort en cours de relance (" + std::to_string(cooldown->second) + " tour(s)).";
    }
    if (spell.castsPerTurn > 0) {
        const auto casts = fighter.castsThisTurn.find(spell.id);
        if (casts != fighter.castsThisTurn.end() && casts->second >= spell.castsPerTurn) {
            return std::string(castRefusal::kCastsPerTurnReached);
        }
    }
    return {};
}

std::string checkCastTarget(const BattleState& state, const BattleMap& map, const GameData& data,
                            const Fighter& caster, const SpellDef& spell, Cell target) {
    const int bound = state.maxRange(data, caster, spell);
    return std::string(targetRefusal(state, map, caster, spell, bound, nullptr, target));
}

std::vector<Cell> validTargets(const BattleState& state, const BattleMap& map, const GameData& data,
                               const Fighter& caster, const SpellDef& spell) {
    const int bound = state.maxRange(data, caster, spell);
    std::vector<Cell> cells = rangeCells(state, map, data, caster, spell);
    if (cells.empty()) {
        return cells;
    }
    std::optional<SightGrid> sight;
    if (spell.lineOfSight) {
        sight.emplace(state, map);
    }
    std::erase_if(cells, [&](Cell cell) {
        return !targetRefusal(state, map, caster, spell, bound, sight ? &*sight : nullptr, cell).empty();
    });
    return cells;
}

void addUnique(std::vector<std::string>& list, const std::string& text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) {
        list.push_back(text);
    }
}

}  // namespace sk::battle
