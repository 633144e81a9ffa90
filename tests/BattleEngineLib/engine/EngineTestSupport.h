#pragma once

// Game data, maps and states made in code for the engine tests, so that each
// test shows the numbers it depends on, and helpers to read event batches and
// to check that a refused command left the engine untouched.

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/engine/BattleEngine.h"
#include "BattleEngineLib/engine/EventTestSupport.h"
#include "BattleEngineLib/engine/SnapshotText.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"
// Also gives readable cells in assertion messages, and mapFromRows.
#include "BattleEngineLib/rules/RulesTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>
#include <string>
#include <vector>

namespace enginetest {

using nlohmann::json;
using sk::battle::BattleEngine;
using sk::battle::BattleMap;
using sk::battle::BattleState;
using sk::battle::Cell;
using sk::battle::Fighter;
using sk::battle::GameData;
using sk::battle::Stat;

inline sk::battle::StatArray stats(int maxHp, int ap, int mp, int initiative)
{
    sk::battle::StatArray values{};
    values[sk::battle::statIndex(Stat::MAX_HP)] = maxHp;
    values[sk::battle::statIndex(Stat::AP)] = ap;
    values[sk::battle::statIndex(Stat::MP)] = mp;
    values[sk::battle::statIndex(Stat::INITIATIVE)] = initiative;
    return values;
}

inline sk::battle::SpellDef spell(const std::string& id, int ap, int initialCooldown = 0)
{
    sk::battle::SpellDef made;
    made.id = id;
    made.name = id;
    made.ap = ap;
    made.initialCooldown = initialCooldown;
    sk::battle::EffectDef hit;
    hit.type = sk::battle::EffectType::DAMAGE;
    hit.min = 10;
    hit.max = 10;
    made.effects.push_back(hit);
    return made;
}

inline sk::battle::OrbDef orb(const std::string& id, int heal, int ap, int shield, int turns)
{
    sk::battle::OrbDef made;
    made.id = id;
    made.name = "Orbe " + id;
    made.heal = heal;
    made.ap = ap;
    made.shield = shield;
    made.turns = turns;
    return made;
}

// Default rules (40 s turns, 30 s reserve, 30 s placement, sudden death from
// round 15 at 5 %, 30 rounds); class 1 "Lame" (110 hp, 6 AP, 3 MP, initiative
// 5, five spells, "bond" starting on cooldown 2) and class 2 "Garde" (100 hp,
// initiative 3); talents "robuste" (+20 hp), "vif" (+4 initiative), "rapide"
// (+1 MP for one turn), "egide" (a shield of 10 for 2 turns); orbs "soin" (heal 20), "action" (+2 AP), "bouclier"
// (shield 15 for 2 turns) and "complet" (heal 5, +1 AP, shield 4, 0 turns).
inline GameData engineData()
{
    GameData data;
    sk::battle::ClassDef blade;
    blade.id = 1;
    blade.name = "Lame";
    blade.stats = stats(110, 6, 3, 5);
    blade.spells = {spell("entaille", 3), spell("bond", 2, 2), spell("coup", 4), spell("garde", 2), spell("cri", 1)};
    sk::battle::ClassDef guard;
    guard.id = 2;
    guard.name = "Garde";
    guard.stats = stats(100, 6, 3, 3);
    guard.spells = {spell("frappe", 3), spell("rempart", 3)};
    data.classes = {blade, guard};

    sk::battle::TalentDef sturdy;
    sturdy.id = "robuste";
    sturdy.stats[sk::battle::statIndex(Stat::MAX_HP)] = 20;
    sk::battle::TalentDef quick;
    quick.id = "vif";
    quick.stats[sk::battle::statIndex(Stat::INITIATIVE)] = 4;
    sk::battle::TalentDef swift;
    swift.id = "rapide";
    sk::battle::EffectDef moreMp;
    moreMp.type = sk::battle::EffectType::STAT_MOD;
    moreMp.targets = sk::battle::TargetFilter::CASTER;
    moreMp.stat = Stat::MP;
    moreMp.min = 1;
    moreMp.max = 1;
    moreMp.duration = 1;
    moreMp.name = "Rapide";
    swift.effects.push_back(moreMp);
    sk::battle::TalentDef warded;
    warded.id = "egide";
    sk::battle::EffectDef shield;
    shield.type = sk::battle::EffectType::SHIELD;
    shield.targets = sk::battle::TargetFilter::CASTER;
    shield.min = 10;
    shield.max = 10;
    shield.duration = 2;
    shield.name = "Égide";
    warded.effects.push_back(shield);
    data.talents = {sturdy, quick, swift, warded};

    sk::battle::AppearanceDef look;
    look.id = "doree";
    data.appearances.push_back(look);

    data.bonuses.orbs = {orb("soin", 20, 0, 0, 0), orb("action", 0, 2, 0, 0), orb("bouclier", 0, 0, 15, 2),
                         orb("complet", 5, 1, 4, 0)};
    return data;
}

// An orb lying on the map.
inline sk::battle::Orb lyingOrb(int uid, const std::string& kind, Cell cell)
{
    sk::battle::Orb made;
    made.uid = uid;
    made.kind = kind;
    made.cell = cell;
    return made;
}

// A w x h map of walkable cells; team 1 starts on (0, 0) and (1, 0), team 2 on
// (w - 1, h - 1) and (w - 2, h - 1).
inline BattleMap openMap(int width, int height)
{
    BattleMap map(width, height);
    map.startCells[1] = {Cell(0, 0), Cell(1, 0)};
    map.startCells[2] = {Cell(width - 1, height - 1), Cell(width - 2, height - 1)};
    return map;
}

inline Fighter fighter(int id, int team, Cell cell, int hp = 100)
{
    Fighter made;
    made.id = id;
    made.team = team;
    made.classId = team == 1 ? 1 : 2;
    made.name = "F" + std::to_string(id);
    made.cell = cell;
    made.stats = stats(hp, 6, 3, 5);
    made.hp = hp;
    made.maxHp = hp;
    made.ap = 6;
    made.mp = 3;
    made.bank = 30'000;
    return made;
}

// A fight in round 1 whose first turn (order[0]) runs from 0 ms with a 40 s
// deadline, without any event pushed.
inline BattleState fightState(std::vector<Fighter> fighters, std::vector<std::int32_t> order)
{
    BattleState state;
    state.phase = sk::battle::Phase::FIGHT;
    state.round = 1;
    state.fighters = std::move(fighters);
    state.order = std::move(order);
    state.turnIndex = 0;
    state.turnStart = 0;
    state.deadline = 40'000;
    return state;
}

// The events of the next batch.
inline json events(BattleEngine& engine)
{
    return engine.takeEvents()["ev"];
}

// The "t" of each event, in order.
inline std::vector<std::string> kinds(const json& eventList)
{
    std::vector<std::string> names;
    for (const json& event : eventList) {
        names.push_back(event.value("t", std::string()));
    }
    return names;
}

// The first event of that kind, or null.
inline json firstOf(const json& eventList, const std::string& kind)
{
    for (const json& event : eventList) {
        if (event.value("t", std::string()) == kind) {
            return event;
        }
    }
    return nullptr;
}

// Everything a command could change: the snapshot, what it does not carry,
// the pending events and the generator.
struct EngineImage {
    std::string text;
    std::mt19937 rng;

    explicit EngineImage(const BattleEngine& engine)
    {
        json extra(json::value_t::object);
        extra["turnIndex"] = engine.state.turnIndex;
        extra["nextUid"] = engine.state.nextUid;
        extra["deadline"] = engine.state.deadline;
        extra["turnStart"] = engine.state.turnStart;
        extra["pending"] = engine.pending;
        extra["batchSeq"] = engine.batchSeq;
        for (const auto& [id, time] : engine.lastEmote) {
            extra["lastEmote"][std::to_string(id)] = time;
        }
        for (const Fighter& one : engine.state.fighters) {
            extra["perTarget"].push_back(sk::battle::eventtest::castsPerTargetJson(one));
            json skips = json::array();
            for (const sk::battle::ActiveEffect& effect : one.effects) {
                skips.push_back(effect.skip);
            }
            extra["skips"].push_back(skips);
        }
        text = sk::battle::dumpCompact(engine.snapshot(0, 0)) + sk::battle::dumpCompact(extra);
        rng = engine.rng;
    }
};

inline void expectUntouched(const EngineImage& before, const BattleEngine& engine)
{
    const EngineImage after(engine);
    EXPECT_EQ(before.text, after.text);
    EXPECT_TRUE(before.rng == after.rng) << "the generator was drawn from";
}

}  // namespace enginetest
