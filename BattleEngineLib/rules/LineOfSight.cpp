#include "BattleEngineLib/rules/SightWalk.h"

#include <algorithm>
#include <cstddef>

namespace sk::battle {

namespace {
// The grid keeps a one-cell frame around the map, so that index arithmetic on
// rows never wraps from one edge to the other.
std::size_t paddedIndex(const BattleMap& map, std::int64_t x, std::int64_t y) {
    return static_cast<std::size_t>(x + 1) + static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(map.width + 2);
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
      blocked_(static_cast<std::size_t>(map.width + 2) * static_cast<std::size_t>(map.height + 2), 1) {
    // The frame blocks: a ray of SightFan stops on it when it leaves the map.
    // Map cells are marked from the flag bytes (row-major like the grid).
    const std::size_t width = static_cast<std::size_t>(map.width);
    for (std::size_t y = 0; y < static_cast<std::size_t>(map.height); ++y) {
        const std::size_t rowStart = y * width;
        std::uint8_t* row = blocked_.data() + paddedIndex(map, 0, static_cast<std::int64_t>(y));
        const std::size_t known = std::min(width, map.flags.size() > rowStart ? map.flags.size() - rowStart : 0);
        for (std::size_t x = 0; x < known; ++x) {
            row[x] = (map.flags[rowStart + x] & BattleMap::kBlocksSight) != 0 ? 1 : 0;
        }
        std::fill(row + known, row + width, std::uint8_t{0});
    }
    // Only the first block standing on a cell counts, as for blockAt.
    std::vector<std::uint8_t> blockSeen(blocked_.size(), 0);
    for (const Block& block : state.blocks) {
        if (map.contains(block.cell) && !blockSeen[paddedIndex(map, block.cell.x, block.cell.y)]) {
            blockSeen[paddedIndex(map, block.cell.x, block.cell.y)] = 1;
            if (block.sight) {
                blocked_[paddedIndex(map, block.cell.x, block.cell.y)] = 1;
            }
        }
    }
    for (const Fighter& fighter : state.fighters) {
        if (fighter.alive && map.contains(fighter.cell)) {
            blocked_[paddedIndex(map, fighter.cell.x, fighter.cell.y)] = 1;
        }
    }
}

bool SightGrid::blocks(Cell cell) const {
    if (map_.contains(cell)) {
        return blocked_[paddedIndex(map_, cell.x, cell.y)] != 0;
    }
    return cellBlocksSight(state_, map_, cell);
}

SightFan::SightFan(const SightGrid& grid, Cell origin, std::int32_t reach)
    : grid_(grid), origin_(origin), reach_(std::max<std::int64_t>(reach, 0)) {
    const BattleMap& map = grid.map_;
    if (map.contains(origin) && map.width <= kMaxFanSide && map.height <= kMaxFanSide) {
        seen_.assign(grid.blocked_.size(), kUnknown);
    }
}

bool SightFan::sees(Cell target) {
    const BattleMap& map = grid_.map_;
    // One unsigned comparison per axis tells a map cell (the fan exists only for
    // maps of at most kMaxFanSide a side).
    const bool onMap = static_cast<std::uint32_t>(target.x) < static_cast<std::uint32_t>(map.width) &&
                       static_cast<std::uint32_t>(target.y) < static_cast<std::uint32_t>(map.height);
    if (seen_.empty() || !onMap || target == origin_) {
        return walkLineOfSight(origin_, target, [&](Cell cell) { return grid_.blocks(cell); });
    }
    const std::size_t index = paddedIndex(map, target.x, target.y);
    if (seen_[index] == kUnknown) {
        walkRay(std::int64_t{target.x} - origin_.x, std::int64_t{target.y} - origin_.y);
    }
    return seen_[index] == kSeen;
}

void SightFan::walkRay(std::int64_t dx, std::int64_t dy) {
    using Wide = std::int64_t;
    const BattleMap& map = grid_.map_;
    const Wide stride = Wide{map.width} + 2;
    const Wide spanX = dx < 0 ? -dx : dx;
    const Wide spanY = dy < 0 ? -dy : dy;
    const Wide moveX = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const Wide moveY = dy > 0 ? stride : (dy < 0 ? -stride : 0);
    const std::uint8_t* blocked = grid_.blocked_.data();
    std::uint8_t* seen = seen_.data();

    // The walk goes on past the target along the same ray. With i moves along x
    // and j along y done, the segment crosses the next vertical border at
    // (2i + 1) / (2 spanX) and the next horizontal one at (2j + 1) / (2 spanY)
    // of the way to the target; `error` is their difference times 2 spanX spanY:
    // zero at a corner, negative when the vertical border comes first. It equals
    // spanY - spanX exactly on cells whose centre lies on the ray.
    Wide cell = static_cast<Wide>(paddedIndex(map, origin_.x, origin_.y));
    Wide error = spanY - spanX;
    const Wide onRay = spanY - spanX;
    // Moves along the ray's longer axis: past `reach` of them every cell is out
    // of reach (the target itself is always reached).
    const bool longerX = spanX >= spanY;
    const Wide lastLong = std::max({reach_, spanX, spanY});
    Wide longMoves = 0;
    bool shut = false;
    while (longMoves < lastLong) {
        if (error == 0) {
            // A corner between two blockers shuts the ray. Neither side is an
            // end of any walk settled here: both lie off the segment.
            if (blocked[cell + moveX] != 0 && blocked[cell + moveY] != 0) {
                shut = true;
                break;
            }
            cell += moveX + moveY;
            error += 2 * (spanY - spanX);
            ++longMoves;
        } else {
            // Along x when the vertical border comes first, else along y; both
            // outcomes are computed and one kept (no branch), as the turns of a
            // ray follow no pattern a predictor could learn.
            const bool alongX = error < 0;
            const Wide errorAfterX = error + 2 * spanY;
            const Wide errorAfterY = error - 2 * spanX;
            const Wide cellAfterX = cell + moveX;
            const Wide cellAfterY = cell + moveY;
            error = alongX ? errorAfterX : errorAfterY;
            cell = alongX ? cellAfterX : cellAfterY;
            longMoves += alongX == longerX ? 1 : 0;
        }
        if (error == onRay) {
            // A blocker on a target does not hide it, only what lies behind it.
            seen[cell] = kSeen;
        }
        if (blocked[cell] != 0) {
            shut = true;
            break;
        }
    }
    if (!shut) {
        return;
    }
    // The target and its multiples that the walk did not reach are hidden.
    for (Wide x = origin_.x + dx, y = origin_.y + dy; x >= 0 && y >= 0 && x < map.width && y < map.height;
         x += dx, y += dy) {
        std::uint8_t& mark = seen[paddedIndex(map, x, y)];
        if (mark == kUnknown) {
            mark = kHidden;
        }
    }
}

}  // namespace sk::battle
