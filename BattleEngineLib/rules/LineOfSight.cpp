#include "BattleEngineLib/rules/SightWalk.h"

#include <cstddef>

namespace sk::battle {

namespace {
std::size_t indexIn(const BattleMap& map, Cell cell) {
    return static_cast<std::size_t>(cell.x) + static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(map.width);
}
}  // namespace

bool cellBlocksSight(const BattleState& state, const BattleMap& map, Cell cell) {
    if (map.blocksSight(cell)) {
        return true;
    }
    if (const Block* block = state.blockAt(cell); block != nullptr && block->sight) {
        return true;
    }
    return state.fighterAt(cell) != nullptr;
}

bool BattleState::hasLineOfSight(const BattleMap& map, Cell from, Cell to) const {
    return walkLineOfSight(from, to, [&](Cell cell) { return cellBlocksSight(*this, map, cell); });
}

SightGrid::SightGrid(const BattleState& state, const BattleMap& map)
    : state_(state), map_(map),
      blocked_(static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height), 0) {
    // The flag bytes are row-major like the grid.
    for (std::size_t i = 0; i < blocked_.size() && i < map.flags.size(); ++i) {
        blocked_[i] = (map.flags[i] & BattleMap::kBlocksSight) != 0 ? 1 : 0;
    }
    // Only the first block standing on a cell counts, as for blockAt.
    std::vector<std::uint8_t> blockSeen(blocked_.size(), 0);
    for (const Block& block : state.blocks) {
        if (map.contains(block.cell) && !blockSeen[indexIn(map, block.cell)]) {
            blockSeen[indexIn(map, block.cell)] = 1;
            if (block.sight) {
                blocked_[indexIn(map, block.cell)] = 1;
            }
        }
    }
    for (const Fighter& fighter : state.fighters) {
        if (fighter.alive && map.contains(fighter.cell)) {
            blocked_[indexIn(map, fighter.cell)] = 1;
        }
    }
}

bool SightGrid::blocks(Cell cell) const {
    if (map_.contains(cell)) {
        return blocked_[indexIn(map_, cell)] != 0;
    }
    return cellBlocksSight(state_, map_, cell);
}

}  // namespace sk::battle
