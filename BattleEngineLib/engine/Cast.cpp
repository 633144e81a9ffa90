#include "BattleEngineLib/engine/BattleEngine.h"

#include "BattleEngineLib/engine/BattleEvents.h"
#include "BattleEngineLib/engine/SafeArithmetic.h"
#include "BattleEngineLib/rules/Geometry.h"
#include "BattleEngineLib/rules/SpellRules.h"

#include <algorithm>

namespace sk::battle {

namespace {

constexpr std::string_view kUnknownSpell = "Sort inconnu.";

// Source id of the on-cast passive's stacks.
constexpr std::string_view kPassiveSource = "__passive";

}  // namespace

CommandResult BattleEngine::cast(int fighterId, int slot, Cell target, std::int64_t now)
{
    Fighter* found = nullptr;
    if (state.phase == Phase::FIGHT && fighterId == state.currentFighterId()) {
        found = state.findFighter(fighterId);
    }
    if (found == nullptr) {
        return CommandResult::refused(std::string(commandRefusal::kNotYourTurn));
    }
    Fighter& caster = *found;
    const SpellDef* spell = gameData->spellForSlot(caster, slot);
    if (spell == nullptr) {
        return CommandResult::refused(std::string(kUnknownSpell));
    }
    if (std::string refusal = checkCastCost(caster, *spell); !refusal.empty()) {
        return CommandResult::refused(std::move(refusal));
    }
    if (std::string refusal = checkCastTarget(state, map, *gameData, caster, *spell, target); !refusal.empty()) {
        return CommandResult::refused(std::move(refusal));
    }

    caster.ap = clampToInt32(std::int64_t{caster.ap} - spell->ap);
    caster.record.casts = saturatingAdd32(caster.record.casts, 1);
    if (spell->cooldown > 0) {
        caster.cooldowns[spell->id] = spell->cooldown;
    }
    std::int32_t& castsThisTurn = caster.castsThisTurn[spell->id];
    castsThisTurn = saturatingAdd32(castsThisTurn, 1);
    if (const Fighter* aimed = state.fighterAt(target)) {
        std::int32_t& castsOnTarget = caster.castsPerTarget[spell->id][aimed->id];
        castsOnTarget = saturatingAdd32(castsOnTarget, 1);
    }
    pushEvent(events::cast(caster.id, spell->id, slot, target));

    // Who and what the spell touches is fixed before any effect: a fighter
    // pushed out of the area is still touched by the later effects, one pushed
    // into it is not.
    std::vector<int> fighterIds;
    std::vector<int> blockUids;
    for (const Cell& cell : zoneCells(map, caster.cell, target, spell->zone)) {
        if (const Fighter* standing = state.fighterAt(cell)) {
            fighterIds.push_back(standing->id);
        }
        if (const Block* block = state.blockAt(cell)) {
            blockUids.push_back(block->uid);
        }
    }
    // A death among the effects does not stop the spell; the end of the fight
    // is decided once all of them have run.
    for (const EffectDef& effect : spell->effects) {
        applySpellEffect(caster, *spell, effect, target, fighterIds, blockUids);
    }
    if (caster.alive) {
        applyOnCastPassive(caster);
    }
    emitStats(caster);
    if (checkEnd(caster.id)) {
        return CommandResult::success();
    }
    if (!caster.alive || (caster.ap <= 0 && caster.mp <= 0)) {
        finishTurn(now);
    }
    return CommandResult::success();
}

void BattleEngine::applyOnCastPassive(Fighter& caster)
{
    const ClassDef* classDef = gameData->findClass(caster.classId);
    if (classDef == nullptr || classDef->passive.type != PassiveType::ON_CAST_POWER) {
        return;
    }
    const PassiveDef& passive = classDef->passive;
    const auto stacks = std::count_if(caster.effects.begin(), caster.effects.end(),
                                      [](const ActiveEffect& effect) { return effect.spell == kPassiveSource; });
    if (stacks >= passive.maxStacks) {
        return;
    }
    ActiveEffect stack;
    stack.caster = caster.id;
    stack.spell = std::string(kPassiveSource);
    stack.name = passive.name;
    stack.kind = EffectType::STAT_MOD;
    // Always POWER, whatever stat the passive names.
    stack.stat = Stat::POWER;
    stack.value = passive.bonus;
    stack.turns = 0;
    stack.positive = true;
    // With 0 turns it never skips, so the end of this turn removes it.
    addActiveEffect(caster, std::move(stack), false);
}

}  // namespace sk::battle
