/*
 * Turns a PuzzleDef into a ready-to-play BattleState. buildPuzzleState adds each fighter through a
 * temporary BattleEngine, so class stats and spells come from the engine, and then works on a copy
 * of the engine's state. On that copy it places the fighters and applies the hp, ap and mp
 * overrides and the marks. It then sets the turn order, piloting and phase directly. Marks become
 * STATE effects whose display name comes from the first spell effect in the game data that applies
 * the same state.
 */
#include "BattleEngineLib/content/Puzzle.h"

#include "BattleEngineLib/engine/BattleEngine.h"

#include <algorithm>

namespace sk::battle {

// The effect itself is tested before its glyph sub-effects, and those are searched before the next
// effect in the list.
const EffectDef* findStateEffect(const std::vector<EffectDef>& effects, const std::string& state)
{
    for (const EffectDef& effect : effects) {
        if (effect.type == EffectType::STATE && effect.state == state) {
            return &effect;
        }
        if (const EffectDef* inGlyph = findStateEffect(effect.glyph.effects, state)) {
            return inGlyph;
        }
    }
    return nullptr;
}

} // namespace sk::battle

namespace sk {

namespace {

// The name that the game data gives to a state, even an empty one; the state
// itself when no spell of any class applies it.
std::string markName(const battle::GameData& data, const std::string& mark)
{
    // Classes are searched in data order and spells in class order, and the first match gives the
    // name.
    for (const battle::ClassDef& classDef : data.classes) {
        for (const battle::SpellDef& spell : classDef.spells) {
            if (const battle::EffectDef* effect = battle::findStateEffect(spell.effects, mark)) {
                return effect->name;
            }
        }
    }
    return mark;
}

// Each mark takes the next uid from the state, so uids stay unique across all the fighters built
// here.
battle::ActiveEffect markEffect(battle::BattleState& state, const std::string& name, const std::string& mark)
{
    battle::ActiveEffect effect;
    effect.uid = state.nextUid;
    state.nextUid += 1;
    effect.caster = -1;
    effect.name = name;
    effect.kind = battle::EffectType::STATE;
    effect.stat = battle::Stat::POWER;
    effect.turns = 2;
    effect.skip = false;
    effect.positive = false;
    effect.state = mark;
    return effect;
}

} // namespace

void buildPuzzleState(battle::BattleState& state, const battle::GameData& data, const battle::BattleMap& map,
                      const PuzzleDef& def)
{
    battle::BattleEngine engine(&data, map, 1);
    std::vector<std::int32_t> addedIds;
    addedIds.reserve(def.fighters.size());
    for (const PuzzleFighter& entry : def.fighters) {
        // Any team other than 2 is added as team 1.
        addedIds.push_back(engine.addFighter(entry.team == 2 ? 2 : 1, entry.classId, entry.name,
                                             std::vector<int>(entry.spells.begin(), entry.spells.end()), {}, ""));
    }
    // All later changes apply to this copy. The engine, and its own state, are dropped when the
    // function returns.
    state = engine.state;

    std::vector<std::int32_t> teamOne;
    std::vector<std::int32_t> teamTwo;
    for (std::size_t i = 0; i < def.fighters.size(); ++i) {
        // A fighter the engine refused (unknown class) has id -1 and no entry.
        battle::Fighter* fighter = state.findFighter(addedIds[i]);
        if (fighter == nullptr) {
            continue;
        }
        const PuzzleFighter& entry = def.fighters[i];
        fighter->cell = battle::Cell(entry.x, entry.y);
        fighter->ready = true;
        // The hp override is capped at the class maximum. For example, hp 500 with maxHp 120 gives
        // 120, and hp 0 keeps the class value.
        if (entry.hp > 0) {
            fighter->hp = std::min(entry.hp, fighter->maxHp);
        }
        if (entry.ap >= 0) {
            fighter->ap = entry.ap;
        }
        if (entry.mp >= 0) {
            fighter->mp = entry.mp;
        }
        for (const std::string& mark : entry.marks) {
            fighter->effects.push_back(markEffect(state, markName(data, mark), mark));
        }
        (fighter->team == 2 ? teamTwo : teamOne).push_back(fighter->id);
    }

    // The turn order lists the team-1 fighters first, then team 2, each in file order.
    state.order = teamOne;
    state.order.insert(state.order.end(), teamTwo.begin(), teamTwo.end());
    // The loop starts at 1, so the first team-1 fighter is not piloted. Every id here came from a
    // fighter that was found, so findFighter does not return null.
    for (std::size_t i = 1; i < teamOne.size(); ++i) {
        state.findFighter(teamOne[i])->piloted = true;
    }
    state.phase = battle::Phase::FIGHT;
    state.round = 1;
    // Index 0 gives the first turn to the first entry of the order.
    state.turnIndex = 0;
    state.deadline = 0;
}

} // namespace sk
