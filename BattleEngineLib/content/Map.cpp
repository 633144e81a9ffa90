/*
 * Builds and edits a map grid and converts it into a BattleMap. The constructor clamps the sides
 * and fills the cells column by column, which is what the index x * height + y in cell() relies
 * on. setTile looks up a tile's rules in a tileset, and setTileWithInfo stores them, ignoring
 * coordinates outside the grid. fromMap copies walkability and obstacles for every cell; special
 * effects, starts and zones are copied only for walkable cells.
 */
#include "BattleEngineLib/content/Map.h"

#include "BattleEngineLib/content/TileSet.h"
#include "BattleEngineLib/model/BattleMap.h"

#include <algorithm>

namespace sk {

namespace {

std::int32_t clampSide(std::int32_t side)
{
    // A side of 0 becomes 1, and a side above kMaxMapSide becomes kMaxMapSide.
    return std::clamp(side, 1, battle::kMaxMapSide);
}

} // namespace

std::string MapCell::tileId() const
{
    // A cell without a drawn tile is named after its walkable and obstacle rules.
    return tile.empty() ? legacyTileId(info.walkable, info.obstacle) : tile;
}

Map::Map(std::int32_t mapWidth, std::int32_t mapHeight, std::int32_t mapId)
    : width(clampSide(mapWidth)), height(clampSide(mapHeight)), id(mapId)
{
    // Reserving the exact count means the emplace loop never reallocates, so cells keep their
    // addresses.
    cells.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // With x outside and y inside, cell (2,1) of a map 3 high lands at index 2*3+1 = 7.
    for (std::int32_t x = 0; x < width; ++x) {
        for (std::int32_t y = 0; y < height; ++y) {
            cells.emplace_back(battle::Cell(x, y));
        }
    }
}

MapCell* Map::cell(std::int32_t x, std::int32_t y)
{
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return nullptr;
    }
    return &cells[static_cast<std::size_t>(x) * static_cast<std::size_t>(height) + static_cast<std::size_t>(y)];
}

const MapCell* Map::cell(std::int32_t x, std::int32_t y) const
{
    // The const overload reuses the bounds check and returns the same cell as read-only.
    return const_cast<Map*>(this)->cell(x, y);
}

void Map::setTile(std::int32_t x, std::int32_t y, const std::string& tileId)
{
    setTile(x, y, tileId, TileSet::instance());
}

void Map::setTile(std::int32_t x, std::int32_t y, const std::string& tileId, const TileSet& tiles)
{
    const TileDef* def = tiles.find(tileId);
    // An id the tileset does not know is still stored, with a default TileInfo.
    setTileWithInfo(x, y, tileId, def != nullptr ? def->info() : TileInfo{});
}

void Map::setTileWithInfo(std::int32_t x, std::int32_t y, const std::string& tileId, const TileInfo& info)
{
    MapCell* target = cell(x, y);
    if (target == nullptr) {
        return;
    }
    target->tile = tileId;
    target->info = info;
}

} // namespace sk

namespace sk::battle {

BattleMap BattleMap::fromMap(const sk::Map& grid)
{
    BattleMap result(grid.width, grid.height);
    // Column by column, so the start and zone lists come out sorted by x, then
    // y: default placement and the centre cells depend on that order.
    for (std::int32_t x = 0; x < grid.width; ++x) {
        for (std::int32_t y = 0; y < grid.height; ++y) {
            // Coordinates stay inside the grid, so source is never null here.
            const MapCell* source = grid.cell(x, y);
            const Cell cell(x, y);
            result.setCell(cell, source->info.walkable, source->info.obstacle);
            // Unwalkable cells get no damage, heal, start team or zone.
            if (!source->info.walkable) {
                continue;
            }
            result.setSpecialCell(cell, source->info.damage, source->info.heal);
            // Other team values that the legacy format allows are skipped; the team number itself
            // is the index into startCells.
            if (source->team == 1 || source->team == 2) {
                result.startCells[static_cast<std::size_t>(source->team)].push_back(cell);
            }
            if (source->zone) {
                result.markedZoneCells.push_back(cell);
            }
        }
    }
    return result;
}

} // namespace sk::battle
