#pragma once

#include <span>
#include <string_view>

namespace sk::battle {

// One achievement a fighter can earn in a fight, with the French texts shown
// at the end of the fight and in appearance unlock conditions.
struct Badge {
    std::string_view id;
    std::string_view title;
    std::string_view description;
};

// The nine achievements, in the order in which a fighter's list is built.
std::span<const Badge> allBadges();

// The row whose id equals `id` exactly (same length, same bytes), or null.
const Badge* findBadge(std::string_view id);

} // namespace sk::battle
