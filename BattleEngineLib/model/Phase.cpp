/*
 * Turns phase and end-reason values into their upper-case names through small lookup tables keyed
 * by each enumerator's integer value.
 */
#include "BattleEngineLib/model/Phase.h"

#include "BattleEngineLib/data/GameDataEnums.h"

namespace sk::battle {

namespace {

// Numbers in these tables must stay in step with the enumerator values in Phase.h.
constexpr EnumName kPhaseNames[] = {{"PLACEMENT", 0}, {"FIGHT", 1}, {"ENDED", 2}};

constexpr EnumName kEndReasonNames[] = {
    {"NONE", 0}, {"KO", 1}, {"ROUND_LIMIT", 2}, {"FORFEIT", 3}, {"ADMIN", 4}, {"OBJECTIVE", 5}, {"SURRENDER", 6},
};

} // namespace

std::string phaseName(Phase phase)
{
    return std::string(enumText(kPhaseNames, static_cast<std::int32_t>(phase)));
}

std::string endReasonName(EndReason reason)
{
    return std::string(enumText(kEndReasonNames, static_cast<std::int32_t>(reason)));
}

} // namespace sk::battle
