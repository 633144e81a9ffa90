#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace sk {

// The rules a tile gives a cell. The default is a tile that nothing describes:
// impassable and blocking sight.
struct TileInfo {
    bool walkable = false;
    // Blocks line of sight.
    bool obstacle = true;
    // Dealt, or healed, at the start of a turn to a fighter on the cell.
    std::int32_t damage = 0;
    std::int32_t heal = 0;

    // One entry of a map's "rules" object: "walkable" (false), "obstacle"
    // (true), "damage" and "heal" (0, negative read as 0). Throws the JSON
    // library's exception on a value of the wrong type.
    static TileInfo fromJson(const nlohmann::json& entry);

    friend bool operator==(const TileInfo&, const TileInfo&) = default;
};

} // namespace sk
