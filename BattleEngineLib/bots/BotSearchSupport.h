#pragma once

// Small helpers shared by the bot decision, search and evaluation files.

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/BattleState.h"
#include "BattleEngineLib/rules/GridDistance.h"

#include <algorithm>
#include <string>

namespace sk::battle::botsupport {

inline int distance(Cell a, Cell b)
{
    return static_cast<int>(manhattanDistance(a, b));
}

// Effective MP, a negative value counted as 0.
inline int effectiveMp(const BattleState& state, const GameData& data, const Fighter& fighter)
{
    return std::max(0, state.effectiveStat(data, fighter, static_cast<int>(Stat::MP)));
}

inline bool isDamaging(EffectType type)
{
    return type == EffectType::DAMAGE || type == EffectType::LIFESTEAL || type == EffectType::DOT;
}

// A spell with a damaging effect at its top level.
inline bool isAttackSpell(const SpellDef& spell)
{
    return std::any_of(spell.effects.begin(), spell.effects.end(),
                       [](const EffectDef& effect) { return isDamaging(effect.type); });
}

// A spell with a top-level effect whose combo feeds on that state. An empty
// combo state means no combo, so it never matches.
inline bool hasComboOn(const SpellDef& spell, const std::string& stateName)
{
    return !stateName.empty() &&
           std::any_of(spell.effects.begin(), spell.effects.end(),
                       [&](const EffectDef& effect) { return effect.combo.state == stateName; });
}

} // namespace sk::battle::botsupport
