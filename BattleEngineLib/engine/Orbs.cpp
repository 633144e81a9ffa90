/*
 * Lays and collects bonus orbs. spawnOrbs runs on the rounds the bonus settings select, draws one
 * fully free spawn group and one orb kind from the engine's random source, and lays an orb with
 * its own uid on every cell of that group. pickUpOrb removes the orb a living fighter stands on
 * and applies its kind's heal, AP gain and shield. Both push an event so that observers follow
 * each change.
 */
#include "BattleEngineLib/engine/BattleEngine.h"

#include "BattleEngineLib/engine/BattleEvents.h"
#include "BattleEngineLib/engine/SafeArithmetic.h"
#include "BattleEngineLib/rules/CentreCells.h"

#include <algorithm>

namespace sk::battle {

void BattleEngine::spawnOrbs()
{
    const std::vector<OrbDef>& kinds = gameData->bonuses.orbs;
    // No new orbs are laid while any are still lying, so the next group comes only once the
    // previous orbs are all taken or swallowed.
    if (!state.orbsEnabled || kinds.empty() || !state.orbs.empty()) {
        return;
    }
    // The file reader keeps both at 1 or more; data built in code may not.
    const std::int64_t firstRound = std::max(1, gameData->bonuses.firstRound);
    const std::int64_t every = std::max(1, gameData->bonuses.every);
    const std::int64_t round = state.round;
    // Example: with firstRound 3 and every 2, orbs spawn on rounds 3, 5, 7; round 4 gives (4-3)%2
    // = 1 and returns.
    if (round < firstRound || (round - firstRound) % every != 0) {
        return;
    }

    std::vector<std::vector<Cell>> freeGroups;
    for (std::vector<Cell>& group : orbSpawnGroups(map)) {
        const bool free = std::all_of(group.begin(), group.end(), [this](Cell cell) {
            return state.isOpen(map, cell) && state.fighterAt(cell) == nullptr && state.blockAt(cell) == nullptr;
        });
        if (free) {
            freeGroups.push_back(std::move(group));
        }
    }
    if (freeGroups.empty()) {
        return;
    }
    // Both draws are taken before either is used, so every spawn that gets this far advances the
    // random sequence by exactly two.
    const std::uint32_t groupDraw = static_cast<std::uint32_t>(rng());
    const std::uint32_t kindDraw = static_cast<std::uint32_t>(rng());
    const std::vector<Cell>& group = freeGroups[groupDraw % freeGroups.size()];
    const OrbDef& kind = kinds[kindDraw % kinds.size()];

    std::vector<Orb> laid;
    for (const Cell& cell : group) {
        Orb orb;
        orb.uid = takeUid();
        orb.kind = kind.id;
        orb.cell = cell;
        state.orbs.push_back(orb);
        laid.push_back(std::move(orb));
    }
    pushEvent(events::orbsAdded(laid));
}

void BattleEngine::pickUpOrb(Fighter& fighter, Cell cell)
{
    const Orb* lying = state.orbAt(cell);
    if (lying == nullptr || !fighter.alive) {
        return;
    }
    // The orb is copied before erasing, because erasing invalidates the pointer into state.orbs.
    const Orb orb = *lying;
    state.orbs.erase(state.orbs.begin() + (lying - state.orbs.data()));
    pushEvent(events::orbTaken(orb, fighter.id));

    const OrbDef* definition = gameData->findOrb(orb.kind);
    if (definition == nullptr) {
        return;
    }
    if (definition->heal > 0) {
        heal(fighter, definition->heal, -1, std::string(events::kOrb));
    }
    if (definition->ap > 0) {
        fighter.ap = saturatingAdd32(fighter.ap, definition->ap);
        emitStats(fighter);
    }
    if (definition->shield > 0) {
        ActiveEffect shield;
        shield.caster = fighter.id;
        shield.spell = "__orb";
        shield.name = definition->name;
        shield.kind = EffectType::SHIELD;
        shield.stat = Stat::POWER;
        shield.value = definition->shield;
        shield.turns = std::max(1, definition->turns);
        shield.positive = true;
        // Added like any other effect: taken during one's own turn, it skips
        // that turn's countdown and so lasts `turns` of the carrier's turns.
        addActiveEffect(fighter, std::move(shield), true);
    }
}

}  // namespace sk::battle
