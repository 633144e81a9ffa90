#pragma once

#include "BattleEngineLib/content/TileInfo.h"
#include "BattleEngineLib/model/Cell.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sk {

class TileSet;

// One cell of a map grid.
struct MapCell {
    const battle::Cell position;
    TileInfo info{true, false, 0, 0};
    // Start team: 0 none, 1 or 2; the legacy format may store anything else.
    std::int32_t team = 0;
    bool zone = false;
    // Tile drawn on the cell; empty when none was set.
    std::string tile;

    // Open ground, no tile.
    explicit MapCell(battle::Cell cellPosition) : position(cellPosition) {}

    // The tile, or for a cell without one the legacy id of its rules.
    std::string tileId() const;
};

// The grid of one map as the map files describe it. Never copied: readers
// build it on the heap and hand it to the caller, which owns it. Cells are
// created with the map and never move, so references to them stay valid for
// the map's lifetime.
class Map {
public:
    const std::int32_t width;
    const std::int32_t height;
    // width * height cells, column by column: (x, y) is at x * height + y.
    // Never resized.
    std::vector<MapCell> cells;
    std::int32_t id;
    std::string name;
    // In the tournament map pool.
    bool tournament = true;

    // A grid of open cells; a width or height below 1 is taken as 1, above
    // the largest map side as that side.
    Map(std::int32_t mapWidth, std::int32_t mapHeight, std::int32_t mapId);
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    // Null outside the grid.
    MapCell* cell(std::int32_t x, std::int32_t y);
    const MapCell* cell(std::int32_t x, std::int32_t y) const;

    // The cell's tile and the tileset's rules for it (an unknown id gives the
    // default TileInfo). Team and zone are kept; nothing happens outside.
    void setTile(std::int32_t x, std::int32_t y, const std::string& tileId);
    void setTile(std::int32_t x, std::int32_t y, const std::string& tileId, const TileSet& tiles);
    void setTileWithInfo(std::int32_t x, std::int32_t y, const std::string& tileId, const TileInfo& info);

    // Map JSON format ("sk-map", version 2), strict JSON. Null with the error
    // text set on failure (the text is untouched on success). `tiles` is the
    // tileset to take rules from; null means the process-wide one.
    static std::unique_ptr<Map> fromJson(const std::string& text, std::string* error,
                                         const TileSet* tiles = nullptr);
    // Legacy text: header "height width ignored", then "x,y,obstacle,walkable,team"
    // lines.
    static std::unique_ptr<Map> fromLegacyText(const std::string& text, std::int32_t mapId,
                                                std::string* error, const TileSet* tiles = nullptr);
};

} // namespace sk
