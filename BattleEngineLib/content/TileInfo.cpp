/*
 * Reads one entry of a map's "rules" object into a TileInfo, using each field's default when its
 * key is absent.
 */
#include "BattleEngineLib/content/TileInfo.h"

#include "BattleEngineLib/content/JsonRead.h"

#include <algorithm>

namespace sk {

TileInfo TileInfo::fromJson(const nlohmann::json& entry)
{
    TileInfo info;
    // value() refuses a non-object entry with the library's own message.
    info.walkable = entry.value("walkable", false);
    info.obstacle = entry.value("obstacle", true);
    if (const auto damage = entry.find("damage"); damage != entry.end()) {
        // Negative values clamp to 0; for example, -3 gives no damage.
        info.damage = std::max(jsonInt32(*damage, true), 0);
    }
    if (const auto heal = entry.find("heal"); heal != entry.end()) {
        info.heal = std::max(jsonInt32(*heal, true), 0);
    }
    return info;
}

} // namespace sk
