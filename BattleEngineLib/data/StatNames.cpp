/*
 * Maps stat indices to document names and back through one fixed table, whose order defines each
 * index.
 */
#include "BattleEngineLib/data/StatNames.h"

#include "BattleEngineLib/model/Stat.h"

#include <array>

namespace sk::battle {

namespace {

const std::array<std::string, kStatCount> kStatNames = {
    "MAX_HP", "AP", "MP", "INITIATIVE", "POWER", "RESISTANCE", "RANGE", "HEAL_BONUS", "LOCK", "DODGE", "EROSION",
};

}  // namespace

const std::string& statName(int index)
{
    // This is a function-local static, so the reference returned for a bad index stays valid.
    static const std::string empty;
    if (index < 0 || index >= kStatCount) {
        return empty;
    }
    return kStatNames[static_cast<std::size_t>(index)];
}

bool statFromName(std::string_view name, int& index)
{
    // A linear scan that returns at the first exact match.
    for (int i = 0; i < kStatCount; ++i) {
        if (kStatNames[static_cast<std::size_t>(i)] == name) {
            index = i;
            return true;
        }
    }
    return false;
}

}  // namespace sk::battle
