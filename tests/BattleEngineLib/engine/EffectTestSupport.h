#pragma once

// Builders for the cast and effect tests: effect and spell definitions made in
// code, game data holding them, and a small running fight around an engine.

#include "EngineTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace effecttest {

using namespace enginetest;
using sk::battle::ActiveEffect;
using sk::battle::AreaDef;
using sk::battle::Block;
using sk::battle::EffectDef;
using sk::battle::EffectType;
using sk::battle::Glyph;
using sk::battle::SpellDef;
using sk::battle::TargetFilter;

inline EffectDef effectOf(EffectType type, int min, int max, TargetFilter targets = TargetFilter::ENEMIES)
{
    EffectDef made;
    made.type = type;
    made.min = min;
    made.max = max;
    made.targets = targets;
    return made;
}

// A spell cast on any cell within [rangeMin, rangeMax] without line of sight,
// for 2 AP, over a single cell unless a zone is given.
inline SpellDef spellOf(const std::string& id, std::vector<EffectDef> effects, int rangeMin = 0, int rangeMax = 10,
                        AreaDef zone = {})
{
    SpellDef made;
    made.id = id;
    made.name = "Sort " + id;
    made.ap = 2;
    made.rangeMin = rangeMin;
    made.rangeMax = rangeMax;
    made.lineOfSight = false;
    made.zone = zone;
    made.effects = std::move(effects);
    return made;
}

// Classes 1 and 2 (team 1 and team 2 fighters of enginetest::fighter) both hold
// `spells`; class 1 has `passive`.
inline GameData dataWith(std::vector<SpellDef> spells, sk::battle::PassiveDef passive = {})
{
    GameData data;
    sk::battle::ClassDef one;
    one.id = 1;
    one.name = "Lame";
    one.stats = stats(100, 6, 3, 5);
    one.spells = spells;
    one.passive = std::move(passive);
    sk::battle::ClassDef two = one;
    two.id = 2;
    two.name = "Garde";
    two.passive = {};
    data.classes = {one, two};
    return data;
}

inline void setStat(Fighter& fighter, Stat stat, int value)
{
    fighter.stats[sk::battle::statIndex(stat)] = value;
}

inline ActiveEffect shieldOf(int uid, int value, int caster = 0)
{
    ActiveEffect made;
    made.uid = uid;
    made.caster = caster;
    made.spell = "test";
    made.kind = EffectType::SHIELD;
    made.value = value;
    made.turns = 2;
    made.positive = true;
    return made;
}

inline ActiveEffect stateOf(int uid, const std::string& name, int caster = 0)
{
    ActiveEffect made;
    made.uid = uid;
    made.caster = caster;
    made.spell = "test";
    made.kind = EffectType::STATE;
    made.state = name;
    made.name = name;
    made.turns = 2;
    return made;
}

inline Block blockOn(int uid, Cell cell, int hp, int caster = 1, bool move = true)
{
    Block made;
    made.uid = uid;
    made.group = uid;
    made.caster = caster;
    made.team = 2;
    made.spell = "mur";
    made.name = "Mur";
    made.cell = cell;
    made.hp = hp;
    made.maxHp = hp;
    made.turns = 3;
    made.move = move;
    made.sight = true;
    return made;
}

// A fight on an open map owning its game data: fighter 0 (team 1) plays first.
struct Fight {
    GameData data;
    std::unique_ptr<BattleEngine> engine;

    Fight(GameData gameData, std::vector<Fighter> fighters, BattleMap map = openMap(10, 10))
        : data(std::move(gameData))
    {
        std::vector<std::int32_t> order;
        for (const Fighter& one : fighters) {
            order.push_back(one.id);
        }
        engine = std::make_unique<BattleEngine>(&data, map, fightState(std::move(fighters), order), 1);
        engine->state.nextUid = 100;
    }

    BattleState& state() { return engine->state; }
    Fighter& at(int id) { return *engine->state.findFighter(id); }
    json take() { return events(*engine); }
};

}  // namespace effecttest
