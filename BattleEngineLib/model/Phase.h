#pragma once

#include <cstdint>
#include <string>

namespace sk::battle {

enum class Phase : std::int32_t {
    PLACEMENT = 0,
    FIGHT = 1,
    ENDED = 2,
};

enum class EndReason : std::int32_t {
    NONE = 0,
    KO = 1,
    ROUND_LIMIT = 2,
    FORFEIT = 3,
    ADMIN = 4,
    OBJECTIVE = 5,
    SURRENDER = 6,
};

// "PLACEMENT", "FIGHT", "ENDED"; empty for a value outside the enumeration.
std::string phaseName(Phase phase);

// "NONE", "KO", ... "SURRENDER"; empty for a value outside the enumeration.
std::string endReasonName(EndReason reason);

} // namespace sk::battle
