/*
 * Implements the map's cell queries over a flat byte grid and a sparse table of special cells.
 * Each query checks bounds first, so a cell outside the map reads as not walkable, see-through,
 * and with no damage or healing.
 */
#include "BattleEngineLib/model/BattleMap.h"

#include <algorithm>

namespace sk::battle {

namespace {

// A static empty list, so teamStartCells can return a reference for any other team number.
const std::vector<Cell> kNoCells;

} // namespace

BattleMap::BattleMap(std::int32_t mapWidth, std::int32_t mapHeight)
    : width(std::max(mapWidth, 0)), height(std::max(mapHeight, 0)),
      flags(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kWalkable)
{
}

bool BattleMap::contains(Cell cell) const
{
    return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height;
}

bool BattleMap::isWalkable(Cell cell) const
{
    // indexOf is used only after contains succeeds, so the index is always inside flags.
    return contains(cell) && (flags[static_cast<std::size_t>(indexOf(cell))] & kWalkable) != 0;
}

bool BattleMap::blocksSight(Cell cell) const
{
    return contains(cell) && (flags[static_cast<std::size_t>(indexOf(cell))] & kBlocksSight) != 0;
}

void BattleMap::setCell(Cell cell, bool walkable, bool blocksLineOfSight)
{
    if (!contains(cell)) {
        return;
    }
    flags[static_cast<std::size_t>(indexOf(cell))] =
        static_cast<std::uint8_t>((walkable ? kWalkable : 0) | (blocksLineOfSight ? kBlocksSight : 0));
}

void BattleMap::setSpecialCell(Cell cell, std::int32_t damage, std::int32_t heal)
{
    if (!contains(cell)) {
        return;
    }
    // For example, (5, -3) stores (5, 0), while (0, 0) or two negative values erase the cell's
    // entry.
    if (damage > 0 || heal > 0) {
        specials[indexOf(cell)] = SpecialCell{std::max(damage, 0), std::max(heal, 0)};
    } else {
        specials.erase(indexOf(cell));
    }
}

std::int32_t BattleMap::cellDamage(Cell cell) const
{
    if (!contains(cell)) {
        return 0;
    }
    const auto found = specials.find(indexOf(cell));
    return found == specials.end() ? 0 : found->second.damage;
}

std::int32_t BattleMap::cellHeal(Cell cell) const
{
    if (!contains(cell)) {
        return 0;
    }
    const auto found = specials.find(indexOf(cell));
    return found == specials.end() ? 0 : found->second.heal;
}

const std::vector<Cell>& BattleMap::teamStartCells(std::int32_t team) const
{
    // Teams 1 and 2 read their entry of startCells; every other number, including 0, gets the
    // shared empty list.
    return team == 1 || team == 2 ? startCells[static_cast<std::size_t>(team)] : kNoCells;
}

} // namespace sk::battle
