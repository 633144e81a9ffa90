#include "BattleEngineLib/rules/SpellRules.h"

#include "BattleEngineLib/rules/Geometry.h"
#include "BattleEngineLib/rules/GridDistance.h"
#include "BattleEngineLib/rules/SightWalk.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <limits>

namespace sk::battle {

namespace {

using Wide = std::int64_t;

int saturate(Wide value) {
    return static_cast<int>(std::clamp<Wide>(value, std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max()));
}

// The refusal, if any, of what stands on a target cell in range and in sight:
// the spell's target kind, then casts per target. `occupant` and `block` are
// state.fighterAt(target) and state.blockAt(target), looked up by the caller.
std::string_view occupantRefusal(const BattleState& state, const BattleMap& map, const Fighter& caster,
                                 const SpellDef& spell, Cell target, const Fighter* occupant, const Block* block) {
    const bool self = occupant != nullptr && occupant->id == caster.id;
    const bool ally = occupant != nullptr && !self && occupant->team == caster.team;
    const bool enemy = occupant != nullptr && occupant->team != caster.team;
    // With no block on the cell, BattleState::isOpen comes down to the last two;
    // asked only by the target kinds that need it.
    auto free = [&] {
        return occupant == nullptr && block == nullptr && map.isWalkable(target) && !state.isClosed(target);
    };
    const bool breakableWall = block != nullptr && spell.hasDirectDamage();

    switch (spell.target) {
    case SpellTarget::ANY:
        break;
    case SpellTarget::FREE_CELL:
        if (!free()) {
            return castRefusal::kNeedFreeCell;
        }
        break;
    case SpellTarget::FREE_CELL_OR_ALLY:
        if (!free() && !ally) {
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

// The cast-target check with the caster's upper range bound already known.
// Returns a refusal from castRefusal, or the empty view.
std::string_view targetRefusal(const BattleState& state, const BattleMap& map, const Fighter& caster,
                               const SpellDef& spell, int upperBound, Cell target) {
    if (!map.contains(target)) {
        return castRefusal::kOutsideMap;
    }
    if (!isInRange(map, caster.cell, spell, upperBound, target)) {
        return castRefusal::kOutOfRange;
    }
    if (spell.lineOfSight && !state.hasLineOfSight(map, caster.cell, target)) {
        return castRefusal::kNoLineOfSight;
    }
    return occupantRefusal(state, map, caster, spell, target, state.fighterAt(target), state.blockAt(target));
}

// Map cells on which some fighter or block stands, so that the many empty cells
// of a validTargets call skip the lookups in the state's lists.
std::vector<std::uint8_t> standingMarks(const BattleState& state, const BattleMap& map) {
    std::vector<std::uint8_t> marks(static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height), 0);
    auto mark = [&](Cell cell) {
        if (map.contains(cell)) {
            marks[static_cast<std::size_t>(cell.x) +
                  static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(map.width)] = 1;
        }
    };
    for (const Fighter& fighter : state.fighters) {
        mark(fighter.cell);
    }
    for (const Block& block : state.blocks) {
        mark(block.cell);
    }
    return marks;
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
    return std::string(targetRefusal(state, map, caster, spell, bound, target));
}

std::vector<Cell> validTargets(const BattleState& state, const BattleMap& map, const GameData& data,
                               const Fighter& caster, const SpellDef& spell) {
    std::vector<Cell> cells = rangeCells(state, map, data, caster, spell);
    if (cells.empty()) {
        return cells;
    }
    // Every cell of rangeCells is inside the map and in range, so only the
    // occupant and the line of sight are left to check. The occupant test is far
    // cheaper, so it goes first; the refusal order only matters for the message.
    const std::vector<std::uint8_t> standing = standingMarks(state, map);
    // On a cell where nobody stands only the free-cell kinds look at the cell
    // itself; every other kind gives one answer for all of them.
    const bool emptyByCell = spell.target == SpellTarget::FREE_CELL || spell.target == SpellTarget::FREE_CELL_OR_ALLY;
    const bool emptyAccepted =
        occupantRefusal(state, map, caster, spell, caster.cell, nullptr, nullptr).empty();
    std::erase_if(cells, [&](Cell cell) {
        const std::size_t index =
            static_cast<std::size_t>(cell.x) + static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(map.width);
        if (standing[index] == 0 && !emptyByCell) {
            return !emptyAccepted;
        }
        const bool someone = standing[index] != 0;
        const Fighter* occupant = someone ? state.fighterAt(cell) : nullptr;
        const Block* block = someone ? state.blockAt(cell) : nullptr;
        return !occupantRefusal(state, map, caster, spell, cell, occupant, block).empty();
    });
    if (!spell.lineOfSight || cells.empty()) {
        return cells;
    }
    // A sweep settles every cell of the square around the caster that holds the
    // targets left, at a few nanoseconds a cell; walking rays costs some ten
    // times more a target but only for the targets asked.
    std::int32_t reach = 0;
    for (Cell cell : cells) {
        reach = std::max({reach, saturate(std::abs(Wide{cell.x} - caster.cell.x)),
                          saturate(std::abs(Wide{cell.y} - caster.cell.y))});
    }
    auto sideWithin = [&](Wide centre, Wide limit) {
        return std::max<Wide>(std::min(centre + reach, limit - 1) - std::max(centre - reach, Wide{0}) + 1, 0);
    };
    const Wide sweptCells = sideWithin(caster.cell.x, map.width) * sideWithin(caster.cell.y, map.height);
    constexpr Wide kRayCostInCells = 8;
    const SightGrid grid(state, map);
    SightFan fan(grid, caster.cell, reach,
                 static_cast<Wide>(cells.size()) * kRayCostInCells < sweptCells ? SightFan::Settle::Rays
                                                                                 : SightFan::Settle::Sweep);
    std::erase_if(cells, [&](Cell cell) { return !fan.sees(cell); });
    return cells;
}

void addUnique(std::vector<std::string>& list, const std::string& text) {
    if (std::find(list.begin(), list.end(), text) == list.end()) {
        list.push_back(text);
    }
}

}  // namespace sk::battle
