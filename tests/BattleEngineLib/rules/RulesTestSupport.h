#pragma once

// Small builders for rules tests: states, fighters, spells and game data made
// in code, so each test shows the exact inputs it depends on.

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"
#include "BattleEngineLib/model/Cell.h"
#include "BattleEngineLib/model/Fighter.h"

#include <ostream>
#include <string>
#include <vector>

namespace sk::battle {
// Readable cell lists in assertion failures.
inline void PrintTo(const Cell& cell, std::ostream* out) {
    *out << "(" << cell.x << ", " << cell.y << ")";
}
}  // namespace sk::battle

namespace rulestest {

using sk::battle::BattleMap;
using sk::battle::BattleState;
using sk::battle::Cell;
using sk::battle::Fighter;
using sk::battle::GameData;
using sk::battle::SpellDef;

inline Fighter makeFighter(int id, int team, Cell cell, int classId = 1) {
    Fighter fighter;
    fighter.id = id;
    fighter.team = team;
    fighter.classId = classId;
    fighter.name = "F" + std::to_string(id);
    fighter.cell = cell;
    fighter.hp = 100;
    fighter.maxHp = 100;
    fighter.ap = 6;
    fighter.mp = 3;
    return fighter;
}

inline Fighter& addFighter(BattleState& state, int id, int team, Cell cell, int classId = 1) {
    state.fighters.push_back(makeFighter(id, team, cell, classId));
    return state.fighters.back();
}

inline sk::battle::Block makeBlock(Cell cell, bool move, bool sight, int team = 1) {
    sk::battle::Block block;
    block.uid = 100 + cell.x * 10 + cell.y;
    block.group = 1;
    block.team = team;
    block.spell = "wall";
    block.cell = cell;
    block.hp = 10;
    block.maxHp = 10;
    block.turns = 2;
    block.move = move;
    block.sight = sight;
    return block;
}

inline SpellDef makeSpell(const std::string& id, int rangeMin, int rangeMax,
                          sk::battle::LaunchPattern launch = sk::battle::LaunchPattern::CIRCLE,
                          sk::battle::SpellTarget target = sk::battle::SpellTarget::ANY) {
    SpellDef spell;
    spell.id = id;
    spell.name = id;
    spell.rangeMin = rangeMin;
    spell.rangeMax = rangeMax;
    spell.launch = launch;
    spell.target = target;
    return spell;
}

inline sk::battle::EffectDef damageEffect(sk::battle::TargetFilter targets = sk::battle::TargetFilter::ENEMIES) {
    sk::battle::EffectDef effect;
    effect.type = sk::battle::EffectType::DAMAGE;
    effect.targets = targets;
    effect.min = 5;
    effect.max = 8;
    return effect;
}

// Game data with one class (id 1) holding the given spells.
inline GameData dataWithClass(std::vector<SpellDef> spells, int classId = 1) {
    GameData data;
    sk::battle::ClassDef classDef;
    classDef.id = classId;
    classDef.name = "Classe " + std::to_string(classId);
    classDef.spells = std::move(spells);
    data.classes.push_back(std::move(classDef));
    return data;
}

// Map text rows: '.' walkable, '#' obstacle (blocks movement and sight), '~' hole
// (blocks movement only), 'o' pillar that only blocks sight.
inline BattleMap mapFromRows(const std::vector<std::string>& rows) {
    BattleMap map(rows.empty() ? 0 : static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            map.setCell(Cell(x, y), c == '.' || c == 'o', c == '#' || c == 'o');
        }
    }
    return map;
}

}  // namespace rulestest
