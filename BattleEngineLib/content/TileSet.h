#pragma once

#include "BattleEngineLib/content/TileInfo.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

enum class TileCategory : std::int32_t {
    GROUND = 0,
    OBSTACLE = 1,
    LIQUID = 2,
    EMPTY = 3,
};

// Point of a tile's image, in pixels, placed on the cell's reference point.
struct TileAnchor {
    float x = 0.0f;
    float y = 0.0f;
};

struct TileDef {
    std::string id;
    std::string name;
    TileCategory category = TileCategory::GROUND;
    // Image path relative to the working directory.
    std::string texture;
    TileAnchor anchor;
    bool walkable = true;
    bool blocksLineOfSight = false;
    std::int32_t damage = 0;
    std::int32_t heal = 0;
    std::string group;
    // Drawing effect ("water" for the built-in water; "lava" is special).
    std::string shader;

    // The cell rules this tile gives (blocksLineOfSight is the obstacle flag).
    TileInfo info() const;
};

// "stone" when obstacle, else "grass" when walkable, else "water".
std::string legacyTileId(bool walkable, bool obstacle);

// Registry of tile kinds. The process-wide one is read once from
// "./assets/tiles/tileset.json"; the built-in grass, stone and water are used
// when that file is missing, invalid or holds no tile, and stay beside the
// file's tiles otherwise.
class TileSet {
public:
    static constexpr const char* kDefaultPath = "./assets/tiles/tileset.json";

    // Definitions in insertion order.
    std::vector<TileDef> tiles;
    // Tile id to position in `tiles`.
    std::map<std::string, std::size_t, std::less<>> index;

    // The process-wide tileset, loaded on the first call and never again.
    static const TileSet& instance();

    // Null when no definition has the id. Valid until a definition is added.
    const TileDef* find(std::string_view id) const;
    // Appends, or overwrites in place the definition with the same id.
    void addOrReplace(const TileDef& def);
    // Empties the set and adds the three built-in tiles.
    void loadDefaults();
    // Reads the file whole; on success the set is replaced.
    bool loadFile(const std::string& path, std::string* error);
    // On success the set is replaced (built-in tiles, then the text's tiles);
    // on failure it is unchanged.
    bool parse(const std::string& text, std::string* error);
    // What the first use of the process-wide instance does: the file, or the
    // built-in tiles when it cannot be used.
    void loadFileOrDefaults(const std::string& path);
};

} // namespace sk
