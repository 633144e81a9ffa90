/*
 * Implements the compact writer declared in the header with one call into the JSON library.
 */
#include "BattleEngineLib/engine/SnapshotText.h"

namespace sk::battle {

std::string dumpCompact(const nlohmann::json& value)
{
    // An indent of -1 gives a single line, and the replace handler substitutes bad UTF-8 instead
    // of throwing.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace sk::battle
