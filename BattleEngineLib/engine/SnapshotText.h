#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace sk::battle {

// Compact text of a snapshot, an event or a batch: no indentation, no spaces,
// non-ASCII written as UTF-8. Invalid UTF-8 in a text (a fighter name from
// outside) becomes U+FFFD instead of raising, so writing never fails.
std::string dumpCompact(const nlohmann::json& value);

} // namespace sk::battle
