/*
 * Tells whether a fighter carries a named state by scanning its active effects for a matching
 * STATE entry.
 */
#include "BattleEngineLib/model/Fighter.h"

#include <algorithm>

namespace sk::battle {

bool Fighter::hasState(std::string_view stateName) const
{
    return std::any_of(effects.begin(), effects.end(), [stateName](const ActiveEffect& effect) {
        return effect.kind == EffectType::STATE && effect.state == stateName;
    });
}

} // namespace sk::battle
