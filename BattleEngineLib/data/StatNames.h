#pragma once

#include <string>
#include <string_view>

namespace sk::battle {

// The document name of a stat index ("MAX_HP" ... "EROSION"); the empty text
// for any index outside 0 to 10.
const std::string& statName(int index);

// True and the index when the text is exactly one of the eleven stat names
// (case-sensitive); otherwise false and the index is left unchanged.
bool statFromName(std::string_view name, int& index);

}  // namespace sk::battle
