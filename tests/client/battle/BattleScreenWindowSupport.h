/*
 * Prepares window tests with an engine fight in which an enemy already stands where the active
 * fighter's first affordable damaging spell can hit it. startedEngine starts the fight on a given
 * map with default loadouts and everyone ready; AimedFight moves the enemy inside the engine's own
 * state, so the snapshot it then takes for the caster carries the new position. castLine gives the
 * cast command text for the chosen slot and cell, in the form RecordingScreen::sent holds.
 */
#pragma once

// A fight for the window tests: started on shipped map 1, an enemy moved onto a cell that one of the active
// fighter's damaging spells can target, and the snapshot the server sends that fighter.

#include "BattleScreenTestSupport.h"

#include "BattleEngineLib/bots/CastPreview.h"
#include "BattleEngineLib/rules/SpellRules.h"

#include <memory>
#include <string>

namespace windowtest {

// A fight that has just started on shipped map 1, each fighter with its class's default spells.
inline std::unique_ptr<sk::battle::BattleEngine> startedEngine(const sk::battle::BattleMap& map)
{
    const sk::battle::GameData& data = battletest::shippedData();
    auto engine = std::make_unique<sk::battle::BattleEngine>(&data, map, 7);
    for (int team = 1; team <= 2; ++team) {
        for (int i = 0; i < 2; ++i) {
            const auto& classDef = data.classes[static_cast<std::size_t>((team + 2 * i) % data.classes.size())];
            const auto loadout = sk::battle::defaultLoadout(classDef);
            engine->addFighter(team, classDef.id, "Joueur" + std::to_string(team) + std::to_string(i),
                               std::vector<int>(loadout.begin(), loadout.end()), {}, "");
        }
    }
    // Placement and readiness both happen at time 0.
    engine->startPlacement(0);
    for (const auto& fighter : std::vector<sk::battle::Fighter>(engine->state.fighters))
        engine->setReady(fighter.id, true, 0);
    engine->takeEvents();
    return engine;
}

struct AimedFight {
    sk::battle::BattleMap map = battletest::shippedRules(1);
    std::unique_ptr<sk::battle::BattleEngine> engine;
    // The active fighter's id; slot and target stay at -1 until a hitting cell is found.
    int me = -1;
    int slot = -1;
    sk::battle::Cell target{-1, -1};
    nlohmann::json snapshot;

    AimedFight()
    {
        const sk::battle::GameData& data = battletest::shippedData();
        engine = startedEngine(map);
        auto& state = engine->state;
        me = state.currentFighterId();
        const sk::battle::Fighter* caster = state.findFighter(me);
        sk::battle::Fighter* enemy = nullptr;
        for (auto& fighter : state.fighters) {
            if (caster != nullptr && fighter.team != caster->team && enemy == nullptr)
                enemy = &fighter;
        }
        // Without a caster or an enemy the constructor returns early, leaving slot at -1 and
        // snapshot as null JSON.
        if (caster == nullptr || enemy == nullptr)
            return;
        // The slot < 0 condition and the break stop the search at the first slot with a hit.
        for (int s = 0; s < 4 && slot < 0; ++s) {
            const sk::battle::SpellDef* spell = data.spellForSlot(*caster, s);
            if (spell == nullptr || spell->launch == sk::battle::LaunchPattern::SELF ||
                !sk::battle::checkCastCost(*caster, *spell).empty())
                continue;
            for (const sk::battle::Cell& cell : sk::battle::validTargets(state, map, data, *caster, *spell)) {
                if (state.fighterAt(cell) != nullptr)
                    continue;
                const sk::battle::Cell before = enemy->cell;
                // Editing the engine's state, not a screen's, is what puts the moved enemy into
                // the snapshot below.
                enemy->cell = cell;
                bool hits = false;
                for (const auto& entry : sk::battle::previewCast(state, map, data, me, s, cell))
                    hits = hits || (entry.fighterId == enemy->id && entry.damageMax > 0);
                if (hits) {
                    slot = s;
                    target = cell;
                    break;
                }
                // A miss puts the enemy back before the next cell.
                enemy->cell = before;
            }
        }
        // Taken even when no target was found, with the caster as viewer.
        snapshot = engine->snapshot(me, 0);
    }

    std::string castLine() const
    {
        // For slot 2 and target (3, 5) this gives CL{"slot":2,"x":3,"y":5}.
        return "CL{\"slot\":" + std::to_string(slot) + ",\"x\":" + std::to_string(target.x) +
               ",\"y\":" + std::to_string(target.y) + "}";
    }
};

} // namespace windowtest
