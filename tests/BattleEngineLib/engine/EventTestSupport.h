/*
 * Builds one fixed four-fighter battle state and turns any state into text, so event tests can
 * compare states as strings. fullText joins two compact JSON texts: the state's snapshot on a
 * fresh 8 by 8 map, and an object with the turn index, next uid, deadline and each fighter's
 * per-target cast counts. smallFight fills effects, cooldowns, glyphs, blocks, orbs and zone
 * scores, each with its own uid, and uses effect to build the active effects.
 */
#pragma once

// A small fight for the event tests, and a text that shows every member of a
// state that events can change (the snapshot plus what it does not carry).

#include "BattleEngineLib/engine/SnapshotText.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"

#include <nlohmann/json.hpp>

#include <string>

namespace sk::battle::eventtest {

// The fighter's casts per spell and target, which no snapshot carries.
inline nlohmann::json castsPerTargetJson(const Fighter& fighter)
{
    // Starting from an explicit object means a fighter with no casts still gives {} rather than
    // null, so the "perTarget" array keeps one entry per fighter.
    nlohmann::json perTarget(nlohmann::json::value_t::object);
    for (const auto& [spell, targets] : fighter.castsPerTarget) {
        for (const auto& [target, count] : targets) {
            // Target ids become string keys because JSON object keys are strings; fighter 0 in
            // smallFight gives {"eclair":{"1":1}}.
            perTarget[spell][std::to_string(target)] = count;
        }
    }
    return perTarget;
}

inline std::string fullText(const BattleState& state)
{
    nlohmann::json extra(nlohmann::json::value_t::object);
    extra["turnIndex"] = state.turnIndex;
    extra["nextUid"] = state.nextUid;
    extra["deadline"] = state.deadline;
    for (const Fighter& fighter : state.fighters) {
        // Entries follow the order of state.fighters, so entry i of "perTarget" belongs to the
        // i-th fighter.
        extra["perTarget"].push_back(castsPerTargetJson(fighter));
    }
    // The map and the three numeric arguments are fixed, so two texts can differ only through the
    // state passed in.
    return dumpCompact(state.toJson(BattleMap(8, 8), 0, 0, 0)) + dumpCompact(extra);
}

inline ActiveEffect effect(std::int32_t uid, EffectType kind, std::int32_t value, std::int32_t turns, bool skip)
{
    ActiveEffect made;
    made.uid = uid;
    made.kind = kind;
    made.value = value;
    made.turns = turns;
    made.skip = skip;
    return made;
}

// Fighters 0 (team 1) and 1 (team 2) alive, 2 (team 2) out of the fight, and
// 3 (team 1) outside the turn order; round 3, fighter 1's turn.
inline BattleState smallFight()
{
    BattleState state;
    state.phase = Phase::FIGHT;
    state.round = 3;
    state.order = {0, 1, 2};
    state.turnIndex = 1;
    const Cell cells[] = {{1, 1}, {4, 4}, {5, 5}, {6, 6}};
    for (std::int32_t id = 0; id < 4; ++id) {
        Fighter fighter;
        fighter.id = id;
        fighter.team = id == 0 || id == 3 ? 1 : 2;
        fighter.cell = cells[id];
        fighter.hp = 80;
        fighter.maxHp = 100;
        fighter.bank = 30'000;
        state.fighters.push_back(fighter);
    }
    state.fighters[2].alive = false;
    state.fighters[2].hp = 0;
    Fighter& first = state.fighters[0];
    // A shield of 9 matches the two SHIELD effects below, 5 + 4.
    first.shield = 9;
    // The effect uids 11 to 14, glyphs 40 to 42, blocks 50 and 51 and orbs 60 and 61 are all below
    // nextUid, which is set to 70 further down.
    first.effects = {effect(11, EffectType::SHIELD, 5, 2, false), effect(12, EffectType::SHIELD, 4, 2, false),
                     effect(13, EffectType::STAT_MOD, 2, 2, true), effect(14, EffectType::DOT, 3, 3, false)};
    first.castsThisTurn = {{"eclair", 1}};
    first.castsPerTarget["eclair"][1] = 1;
    // The "eclair" cast appears both in castsThisTurn and in castsPerTarget against fighter 1, and
    // its cooldown is 2, while "soin" is listed at 0.
    first.cooldowns = {{"eclair", 2}, {"soin", 0}};

    auto glyph = [](std::int32_t uid, std::int32_t caster, std::int32_t turns, std::vector<Cell> glyphCells) {
        Glyph made;
        made.uid = uid;
        made.caster = caster;
        made.turns = turns;
        made.cells = std::move(glyphCells);
        return made;
    };
    // Fighter 0 owns two glyphs, with 1 and 2 turns left, and glyph 41 covers two cells; fighter 1
    // owns one glyph with 1 turn left.
    state.glyphs = {glyph(40, 0, 1, {{2, 2}}), glyph(41, 0, 2, {{3, 0}, {4, 0}}), glyph(42, 1, 1, {{0, 1}})};
    Block ownBlock;
    ownBlock.uid = 50;
    ownBlock.caster = 0;
    ownBlock.turns = 1;
    ownBlock.hp = ownBlock.maxHp = 10;
    // The copy keeps hp and maxHp at 10, so the two blocks differ only in uid, caster, turns and
    // cell.
    Block otherBlock = ownBlock;
    otherBlock.uid = 51;
    otherBlock.caster = 1;
    otherBlock.turns = 2;
    otherBlock.cell = {3, 3};
    state.blocks = {ownBlock, otherBlock};
    state.orbsEnabled = true;
    state.orbs = {Orb{60, "orb_pa", {7, 7}}, Orb{61, "orb_pm", {0, 7}}};
    state.zone.enabled = true;
    state.zone.points = 6;
    state.zone.scores = {0, 2, 3};
    state.nextUid = 70;
    state.deadline = 5000;
    return state;
}

} // namespace sk::battle::eventtest
