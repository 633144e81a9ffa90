#pragma once

// Game data, maps and states made in code for the bot tests, so that every
// test shows the spells, cells and hit points its numbers come from.

#include "BattleEngineLib/bots/BotDecision.h"
#include "BattleEngineLib/engine/BattleEngine.h"
#include "BattleEngineLib/engine/SnapshotText.h"
// Readable cells in assertion messages.
#include "BattleEngineLib/rules/RulesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bottest {

using namespace sk::battle;

inline constexpr int kMeleeClass = 1;
inline constexpr int kRangedClass = 2;
// A melee class whose strike feeds on the state "marque".
inline constexpr int kComboClass = 3;

inline EffectDef effect(EffectType type, TargetFilter targets, int min, int max, int duration = 0)
{
    EffectDef made;
    made.type = type;
    made.targets = targets;
    made.min = min;
    made.max = max;
    made.duration = duration;
    made.name = "Effet";
    return made;
}

inline SpellDef spell(const std::string& id, int ap, int rangeMin, int rangeMax, SpellTarget target,
                      std::vector<EffectDef> effects, AreaDef zone = {})
{
    SpellDef made;
    made.id = id;
    made.name = id;
    made.ap = ap;
    made.rangeMin = rangeMin;
    made.rangeMax = rangeMax;
    made.target = target;
    made.effects = std::move(effects);
    made.zone = zone;
    return made;
}

// A strike of `min` to `max` on one enemy, from 1 to `range` cells.
inline SpellDef strike(const std::string& id, int ap, int range, int min, int max)
{
    return spell(id, ap, 1, range, SpellTarget::ENEMY,
                 {effect(EffectType::DAMAGE, TargetFilter::ENEMIES, min, max)});
}

inline ClassDef makeClass(int id, std::vector<SpellDef> spells)
{
    ClassDef made;
    made.id = id;
    made.name = "Classe " + std::to_string(id);
    made.stats[statIndex(Stat::MAX_HP)] = 100;
    made.stats[statIndex(Stat::AP)] = 6;
    made.stats[statIndex(Stat::MP)] = 3;
    made.spells = std::move(spells);
    return made;
}

// Class 1 strikes at 1 cell, class 2 shoots at up to 6 cells, class 3 strikes
// at 1 cell with a combo of 50 % on "marque". Each class's own spells come
// first, so slot 0 is the class's attack unless the test gives others.
inline GameData botData(std::vector<SpellDef> meleeSpells = {}, std::vector<SpellDef> rangedSpells = {})
{
    GameData data;
    meleeSpells.insert(meleeSpells.begin(), strike("lame", 3, 1, 10, 10));
    rangedSpells.insert(rangedSpells.begin(), strike("arc", 3, 6, 10, 10));
    SpellDef combo = strike("estoc", 3, 1, 10, 10);
    combo.effects[0].combo.state = "marque";
    combo.effects[0].combo.percent = 50;
    combo.effects[0].combo.name = "Estoc";
    data.classes = {makeClass(kMeleeClass, meleeSpells), makeClass(kRangedClass, rangedSpells),
                    makeClass(kComboClass, {combo})};
    return data;
}

inline Fighter bot(int id, int team, Cell cell, int classId = kMeleeClass, int hp = 100)
{
    Fighter made;
    made.id = id;
    made.team = team;
    made.classId = classId;
    made.name = "B" + std::to_string(id);
    made.cell = cell;
    made.stats[statIndex(Stat::MAX_HP)] = hp;
    made.stats[statIndex(Stat::AP)] = 6;
    made.stats[statIndex(Stat::MP)] = 3;
    made.hp = hp;
    made.maxHp = hp;
    made.ap = 6;
    made.mp = 3;
    made.bank = 30'000;
    return made;
}

// A running fight whose turn is the first fighter's, the order being the
// fighters' order.
inline BattleState fight(std::vector<Fighter> fighters)
{
    BattleState state;
    state.phase = Phase::FIGHT;
    state.round = 1;
    for (const Fighter& one : fighters) {
        state.order.push_back(one.id);
    }
    state.fighters = std::move(fighters);
    state.deadline = 40'000;
    state.nextUid = 50;
    return state;
}

inline BattleMap openMap(int width, int height)
{
    BattleMap map(width, height);
    map.startCells[1] = {Cell(0, 0)};
    map.startCells[2] = {Cell(width - 1, height - 1)};
    return map;
}

inline ActiveEffect carried(int uid, const std::string& spellId, EffectType kind, bool positive,
                            const std::string& stateName = {})
{
    ActiveEffect made;
    made.uid = uid;
    made.spell = spellId;
    made.name = spellId;
    made.kind = kind;
    made.positive = positive;
    made.state = stateName;
    made.turns = 2;
    return made;
}

inline BotAction castOn(int slot, Cell cell)
{
    BotAction action;
    action.kind = BotAction::Kind::Cast;
    action.slot = slot;
    action.cell = cell;
    return action;
}

// Everything a decision could change in a state, as text.
inline std::string image(const BattleState& state, const BattleMap& map)
{
    return dumpCompact(state.toJson(map, 0, 0, 0)) + std::to_string(state.nextUid);
}

} // namespace bottest

namespace sk::battle {
inline void PrintTo(const BotAction& action, std::ostream* out)
{
    const char* kinds[] = {"Cast", "Move", "EndTurn"};
    *out << kinds[static_cast<int>(action.kind)] << " slot " << action.slot << " cell (" << action.cell.x << ", "
         << action.cell.y << ") path of " << action.path.size();
    if (!action.path.empty()) {
        *out << " to (" << action.path.back().x << ", " << action.path.back().y << ")";
    }
}
} // namespace sk::battle
