#include "BattleEngineLib/rules/SightWalk.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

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

namespace {

using Wide = std::int64_t;

// A slope num / den of a segment from the origin, minor offset over offset
// along the sweep's axis; den is always positive.
struct Slope {
    Wide num;
    Wide den;
};

bool below(Slope a, Slope b) {
    return a.num * b.den < b.num * a.den;
}

// An open interval of slopes hidden by blockers.
struct Shade {
    Slope lo;
    Slope hi;
};

// The slopes whose segment crosses the open square of the cell `along` columns
// out and `aside` rows off the axis (along >= 1): those between the smallest
// and the largest slope of its corners, both excluded (a segment through a
// corner goes past the cell).
Shade shadeOf(Wide along, Wide aside) {
    const Wide low = 2 * aside - 1;
    const Wide high = 2 * aside + 1;
    return Shade{Slope{low, low >= 0 ? 2 * along + 1 : 2 * along - 1},
                 Slope{high, high >= 0 ? 2 * along - 1 : 2 * along + 1}};
}

// `into` becomes the union of `hidden` and `added`, both sorted by their lower
// ends; intervals that only touch stay apart, as the slope between them is seen.
void unite(const std::vector<Shade>& hidden, const std::vector<Shade>& added, std::vector<Shade>& into) {
    into.clear();
    std::size_t a = 0;
    std::size_t b = 0;
    while (a < hidden.size() || b < added.size()) {
        const bool takeHidden = b == added.size() || (a < hidden.size() && below(hidden[a].lo, added[b].lo));
        const Shade next = takeHidden ? hidden[a++] : added[b++];
        if (!into.empty() && below(next.lo, into.back().hi)) {
            if (below(into.back().hi, next.hi)) {
                into.back().hi = next.hi;
            }
        } else {
            into.push_back(next);
        }
    }
}

}  // namespace

SightFan::SightFan(const SightGrid& grid, Cell origin, std::int32_t reach, Settle settle)
    : grid_(grid), origin_(origin), reach_(std::max<Wide>(reach, 0)), settle_(settle) {
    const BattleMap& map = grid.map_;
    if (!map.contains(origin) || map.width > kMaxFanSide || map.height > kMaxFanSide) {
        return;
    }
    seen_.assign(grid.blocked_.size(), kUnknown);
    if (settle == Settle::Sweep) {
        sweep(1, 0);
        sweep(-1, 0);
        sweep(0, 1);
        sweep(0, -1);
    }
}

void SightFan::sweep(Wide alongX, Wide alongY) {
    const BattleMap& map = grid_.map_;
    const Wide width = map.width;
    const Wide height = map.height;
    // Rows of the sweep run across its axis, along +x or +y.
    const Wide asideX = alongY != 0 ? 1 : 0;
    const Wide asideY = alongX != 0 ? 1 : 0;
    const Wide ox = origin_.x;
    const Wide oy = origin_.y;
    const Wide columns =
        std::min(reach_, alongX > 0 ? width - 1 - ox : alongX < 0 ? ox : alongY > 0 ? height - 1 - oy : oy);
    const Wide asideMin = asideX != 0 ? -ox : -oy;
    const Wide asideMax = asideX != 0 ? width - 1 - ox : height - 1 - oy;

    // The seen marks share the framed layout of the blockers.
    const std::uint8_t* blocked = grid_.blocked_.data();
    std::uint8_t* seen = seen_.data();
    const Wide start = static_cast<Wide>(paddedIndex(map, ox, oy));
    const Wide stride = width + 2;
    const Wide moveAlong = alongX + alongY * stride;
    const Wide moveAside = asideX + asideY * stride;
    auto at = [&](Wide along, Wide aside) { return start + along * moveAlong + aside * moveAside; };
    auto blocks = [&](Wide along, Wide aside) { return blocked[at(along, aside)] != 0; };

    std::vector<Shade> hidden;
    std::vector<Shade> added;
    std::vector<Shade> united;
    for (Wide column = 1; column <= columns; ++column) {
        const Wide first = std::max(-column, asideMin);
        const Wide last = std::min(column, asideMax);
        // Corners half a column back, where a segment of slope
        // (2 row + 1) / (2 column - 1) passes between two cells: when both block,
        // every target on that segment beyond the corner is hidden. Neither cell
        // is ever the origin or a target on the segment, the two ends a walk
        // exempts. A corner next to a row outside the map lies on no segment
        // between map cells.
        for (Wide row = first; row <= std::min(column - 1, asideMax - 1); ++row) {
            const bool shut = row >= 0 ? blocks(column, row) && blocks(column - 1, row + 1)
                                       : blocks(column - 1, row) && blocks(column, row + 1);
            if (!shut) {
                continue;
            }
            const Wide num = 2 * row + 1;
            const Wide den = 2 * column - 1;
            const Wide common = std::gcd(num < 0 ? -num : num, den);
            const Wide stepAlong = den / common;
            const Wide stepAside = num / common;
            for (Wide along = (column + stepAlong - 1) / stepAlong * stepAlong,
                      aside = along / stepAlong * stepAside;
                 along <= columns && aside >= asideMin && aside <= asideMax;
                 along += stepAlong, aside += stepAside) {
                seen[at(along, aside)] = kHidden;
            }
        }
        // The targets of this column, in increasing slope, against the slopes
        // hidden by the columns before it.
        std::size_t shade = 0;
        for (Wide row = first; row <= last; ++row) {
            std::uint8_t& mark = seen[at(column, row)];
            if (mark == kHidden) {
                continue;
            }
            const Slope slope{row, column};
            while (shade < hidden.size() && !below(slope, hidden[shade].hi)) {
                ++shade;
            }
            mark = shade < hidden.size() && below(hidden[shade].lo, slope) ? kHidden : kSeen;
        }
        // Only a blocker no further off the axis than the column can hide a
        // slope between -1 and 1, the only ones the sweep's targets have.
        added.clear();
        for (Wide row = first; row <= last; ++row) {
            if (blocks(column, row)) {
                added.push_back(shadeOf(column, row));
            }
        }
        if (!added.empty()) {
            unite(hidden, added, united);
            hidden.swap(united);
        }
    }
}

void SightFan::walkRay(std::int64_t dx, std::int64_t dy) {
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

bool SightFan::walkAlone(Cell target) const {
    return walkLineOfSight(origin_, target, [&](Cell cell) { return grid_.blocks(cell); });
}

}  // namespace sk::battle
