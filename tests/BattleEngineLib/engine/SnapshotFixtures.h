/*
 * Builds battle states and a map for the snapshot tests. The effect and fighter helpers derive
 * every field from the ids, so no two fighters or effects look alike and none sit at their
 * defaults. midFight2v2 puts four fighters on two teams and adds a glyph, two walls, an orb, a
 * scored zone and a started ring. endedFight starts from that state and moves the remaining
 * members off their defaults. mapWithStarts gives start cells for both teams that include the
 * cells midFight2v2 puts its fighters on.
 */
#pragma once

// States for the snapshot and event tests and benchmarks: a mid-fight 2v2 and
// a finished fight in which every member that a snapshot carries is off its
// default.

#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"

#include <string>

namespace sk::battle::fixtures {

// Every field comes from uid and value. min and max bracket value, so 7 gives 5 and 10. skip is
// set for even uids and positive for multiples of 3, so uid 100 gets skip but not positive. Only
// STATE effects get a state name.
inline ActiveEffect effect(std::int32_t uid, EffectType kind, Stat stat, std::int32_t value, std::int32_t turns)
{
    ActiveEffect made;
    made.uid = uid;
    made.caster = 1;
    made.spell = "spell_" + std::to_string(uid);
    made.name = "Effet " + std::to_string(uid);
    made.kind = kind;
    made.stat = stat;
    made.value = value;
    made.min = value - 2;
    made.max = value + 3;
    made.turns = turns;
    made.skip = uid % 2 == 0;
    made.positive = uid % 3 == 0;
    if (kind == EffectType::STATE) {
        made.state = "Gelé";
    }
    return made;
}

// Stats are 10 * (index + 1) + id, so fighter 2 gets 12, 22, 32 and so on. The two effects get
// uids 100 + 10 * id and 101 + 10 * id, so fighters never share an effect uid.
inline Fighter fighter(std::int32_t id, std::int32_t team, Cell cell)
{
    Fighter made;
    made.id = id;
    made.team = team;
    made.classId = 3 + id;
    // The non-ASCII letters carry raw UTF-8 through the snapshot text.
    made.name = "Combattant " + std::to_string(id) + " Éloïse";
    made.cell = cell;
    for (int stat = 0; stat < kStatCount; ++stat) {
        made.stats[static_cast<std::size_t>(stat)] = 10 * (stat + 1) + id;
    }
    made.hp = 80 + id;
    made.maxHp = 95 + id;
    made.shield = 7;
    made.ap = 6;
    made.mp = 3;
    made.ready = true;
    made.bank = 30'000 + id;
    made.spells = {0, 2, 3, 5};
    made.talents = {"vigueur", "celerite"};
    made.appearance = "tenue_" + std::to_string(id);
    made.cooldowns = {{"boule_de_feu", 0}, {"eclair", 2}, {"soin", 1}, {"bouclier", 0}};
    made.castsThisTurn = {{"eclair", 1}};
    made.effects = {effect(100 + id * 10, EffectType::SHIELD, Stat::POWER, 7, 2),
                    effect(101 + id * 10, EffectType::STAT_MOD, Stat::RANGE, -1, 1)};
    made.record = FightRecord{40 + id, 12, 5, 7, 1, 4, 1, 2};
    return made;
}

// A 2v2 in round 4 of the fight, with glyphs, walls, orbs, zone and ring.
inline BattleState midFight2v2()
{
    BattleState state;
    state.phase = Phase::FIGHT;
    // The order interleaves the teams, so turnIndex 2 makes fighter 1 the active one.
    state.fighters = {fighter(0, 1, {2, 3}), fighter(1, 1, {3, 3}), fighter(2, 2, {9, 8}), fighter(3, 2, {10, 8})};
    state.order = {0, 2, 1, 3};
    state.turnIndex = 2;
    state.round = 4;

    Glyph glyph;
    glyph.uid = 40;
    glyph.caster = 1;
    glyph.team = 1;
    glyph.spell = "glyphe_ardent";
    glyph.name = "Glyphe ardent";
    // A plus shape centred on (6, 5) that overlaps the zone cells.
    glyph.cells = {{6, 5}, {5, 5}, {7, 5}, {6, 4}, {6, 6}};
    glyph.turns = 2;
    glyph.targets = TargetFilter::ALL;
    state.glyphs.push_back(glyph);

    // Two walls in group 49, uids 50 and 51, on (7, 2) and (8, 2), with hp 20 and 19; only the
    // first one blocks sight.
    for (std::int32_t i = 0; i < 2; ++i) {
        Block block;
        block.uid = 50 + i;
        block.group = 49;
        block.caster = 2;
        block.team = 2;
        block.spell = "muraille";
        block.name = "Muraille";
        block.cell = {7 + i, 2};
        block.hp = 20 - i;
        block.maxHp = 25;
        block.turns = 3;
        block.move = true;
        block.sight = i == 0;
        state.blocks.push_back(block);
    }
    state.orbsEnabled = true;
    state.orbs.push_back(Orb{60, "orb_pa", {6, 6}});
    state.zone.enabled = true;
    state.zone.cells = {{6, 5}, {6, 6}, {7, 5}, {7, 6}};
    state.zone.points = 5;
    // Indexed by team; snapshots carry only slots 1 and 2.
    state.zone.scores = {0, 2, 1};
    state.zone.holder = 1;
    state.shrinkStartRound = 3;
    state.ringStarted = true;
    state.ringLevel = 1;
    // Closes all of row 0 from column 0 to 13.
    for (std::int32_t x = 0; x < 14; ++x) {
        state.closeCell({x, 0});
    }
    // Snapshots do not carry this value; a reader comes back with 1.
    state.nextUid = 61;
    return state;
}

// A finished fight: every carried member off its default, including every
// effect kind, records, achievements, a fighter out of the fight and cells at
// the edges of the closable columns.
inline BattleState endedFight()
{
    // Starting from the mid-fight state keeps the shared members identical, so only the lines
    // below differ.
    BattleState state = midFight2v2();
    state.phase = Phase::ENDED;
    state.round = 9;
    state.winner = 2;
    state.reason = EndReason::OBJECTIVE;
    state.mvp = 3;
    state.firstBlood = 2;
    // deadline, turnStart, firstBlood, castsPerTarget and the effect bonus do not travel; the
    // format test checks that they come back at the reader's defaults.
    state.deadline = 123'456;
    state.turnStart = 100'000;
    // Column 63 is the highest column the format tests see kept; column 70 is dropped.
    state.closeCell({63, 1});
    state.ringLevel = 3;
    state.zone.scores = {0, 1, 5};
    state.zone.holder = 2;

    Fighter& fallen = state.fighters[0];
    fallen.alive = false;
    fallen.hp = 0;
    fallen.connected = false;
    fallen.piloted = true;
    // This value is beyond the 32-bit range, so it checks that the bank is carried as a 64-bit
    // number.
    fallen.bank = 9'000'000'000LL;
    fallen.castsPerTarget["eclair"][2] = 1;
    fallen.effects.push_back(effect(7, EffectType::DOT, Stat::POWER, 4, 2));
    fallen.effects.push_back(effect(8, EffectType::HOT, Stat::POWER, 5, 1));
    fallen.effects.push_back(effect(9, EffectType::STATE, Stat::POWER, 0, 1));
    fallen.effects.back().bonus = 15;
    // Badges are written inside each fighter's record.
    state.fighters[3].badges = {"double_ko", "zone_keeper", "lightning"};
    state.fighters[2].badges = {"first_blood"};
    return state;
}

inline BattleMap mapWithStarts()
{
    BattleMap map(16, 12);
    // Team 1 has three start cells, one more than it has fighters.
    map.startCells[1] = {{2, 3}, {3, 3}, {2, 4}};
    map.startCells[2] = {{9, 8}, {10, 8}};
    return map;
}

} // namespace sk::battle::fixtures
