#pragma once

#include "BattleEngineLib/model/Cell.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace sk {
class Map;
}

namespace sk::battle {

// Largest width or height a map may have.
inline constexpr std::int32_t kMaxMapSide = 200;

// Damage and healing a special cell gives at the start of a turn (both >= 0).
struct SpecialCell {
    std::int32_t damage = 0;
    std::int32_t heal = 0;

    friend bool operator==(const SpecialCell&, const SpecialCell&) = default;
};

// The rules' compact view of one map, copied by value into every engine, bot
// request and cast preview, and never changed during a fight.
class BattleMap {
public:
    static constexpr std::uint8_t kWalkable = 1;
    static constexpr std::uint8_t kBlocksSight = 2;

    // Indexed by team number: entry 1 team 1, entry 2 team 2; entry 0 unused.
    std::array<std::vector<Cell>, 3> startCells;
    std::vector<Cell> markedZoneCells;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // One byte per cell at index x + y * width (row by row).
    std::vector<std::uint8_t> flags;
    // Keyed by cell index x + y * width.
    std::map<std::int32_t, SpecialCell> specials;

    // Every cell walkable and see-through, no special cell. A negative size
    // is taken as 0.
    explicit BattleMap(std::int32_t mapWidth = 0, std::int32_t mapHeight = 0);

    // Built from a map grid: cell rules, special cells, start and zone cells
    // (start and zone lists sorted by x, then y).
    static BattleMap fromMap(const sk::Map& grid);

    bool contains(Cell cell) const;
    bool isWalkable(Cell cell) const;
    bool blocksSight(Cell cell) const;
    // Replaces the cell's byte; outside the map nothing happens.
    void setCell(Cell cell, bool walkable, bool blocksLineOfSight);
    // Stores (max(0, damage), max(0, heal)) when either is above 0, otherwise
    // removes the cell's entry.
    void setSpecialCell(Cell cell, std::int32_t damage, std::int32_t heal);
    std::int32_t cellDamage(Cell cell) const;
    std::int32_t cellHeal(Cell cell) const;

    // Start cells of team 1 or 2; an empty list for any other team number.
    const std::vector<Cell>& teamStartCells(std::int32_t team) const;

    // The first symmetry transform (0 to 4) that maps team 1's start cells
    // onto team 2's and every walkable cell onto a walkable cell, about the
    // doubled centre (A, B); -1 when none does. Defined with the centre-cell
    // rules.
    int findSymmetry(std::int32_t doubledCentreX, std::int32_t doubledCentreY) const;

private:
    std::int32_t indexOf(Cell cell) const { return cell.x + cell.y * width; }
};

} // namespace sk::battle
