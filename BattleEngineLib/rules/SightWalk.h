#pragma once

#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"
#include "BattleEngineLib/model/Cell.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace sk::battle {

// The line-of-sight walk over the grid from the centre of `from` to the centre
// of `to`, asking `blocks(cell)` whether a cell in between hides the target.
// Kept apart from BattleState::hasLineOfSight so that a caller testing many
// targets can answer `blocks` from a precomputed grid; both give the same answers.
template <typename Blocks>
bool walkLineOfSight(Cell from, Cell to, Blocks&& blocks) {
    if (from == to) {
        return true;
    }
    using Wide = std::int64_t;
    // The segment meets a cell corner when its two border fractions agree to
    // this tolerance; it absorbs rounding errors such as those of a 7-by-1 segment.
    constexpr double kCornerTolerance = 1e-9;
    constexpr double kNever = std::numeric_limits<double>::infinity();

    const Wide dx = Wide{to.x} - from.x;
    const Wide dy = Wide{to.y} - from.y;
    const Wide stepX = (dx > 0) - (dx < 0);
    const Wide stepY = (dy > 0) - (dy < 0);
    const double spanX = std::fabs(static_cast<double>(dx));
    const double spanY = std::fabs(static_cast<double>(dy));
    // Fractions of the segment at which it crosses the next vertical and the
    // next horizontal cell border.
    const double deltaX = dx == 0 ? kNever : 1.0 / spanX;
    const double deltaY = dy == 0 ? kNever : 1.0 / spanY;
    double nextX = dx == 0 ? kNever : 0.5 / spanX;
    double nextY = dy == 0 ? kNever : 0.5 / spanY;

    // Every cell visited lies between the two ends, so it fits in a Cell.
    auto cellOf = [](Wide x, Wide y) { return Cell(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)); };
    auto blocksAside = [&](Wide x, Wide y) {
        const Cell cell = cellOf(x, y);
        return cell != from && cell != to && blocks(cell);
    };

    Wide x = from.x;
    Wide y = from.y;
    const Wide maxSteps = 4 * ((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy)) + 4;
    for (Wide step = 0; step < maxSteps; ++step) {
        if (std::fabs(nextX - nextY) < kCornerTolerance) {
            // Through a corner: only a passage between two blocking cells is shut.
            if (blocksAside(x + stepX, y) && blocksAside(x, y + stepY)) {
                return false;
            }
            x += stepX;
            nextX += deltaX;
            y += stepY;
            nextY += deltaY;
        } else if (nextY > nextX) {
            x += stepX;
            nextX += deltaX;
        } else {
            y += stepY;
            nextY += deltaY;
        }
        const Cell current = cellOf(x, y);
        if (current == to) {
            return true;
        }
        if (blocks(current)) {
            return false;
        }
    }
    return true;
}

// Whether a cell hides what lies behind it: terrain, a sight-blocking wall
// block (the first block on the cell) or an alive fighter.
bool cellBlocksSight(const BattleState& state, const BattleMap& map, Cell cell);

// The sight blockers of every map cell, gathered once for a caster that tests
// many targets. Cells outside the map are asked of the state directly.
class SightGrid {
public:
    SightGrid(const BattleState& state, const BattleMap& map);
    bool blocks(Cell cell) const;

private:
    friend class SightFan;

    const BattleState& state_;
    const BattleMap& map_;
    std::vector<std::uint8_t> blocked_;
};

// Line of sight from one origin to many targets, with the same answers as
// walkLineOfSight. The walk from the centre of the origin to the centre of a
// target visits exactly the cells whose open square the segment crosses, and is
// stopped by a blocker among them or by a corner it passes through between two
// blockers. The fan settles targets in one of two ways:
// - Sweep: seen from the origin, a blocker hides an open interval of slopes and
//   a shut corner one slope. Up front, the fan sweeps outwards column by column
//   (along each of the four axes, targets no further off the axis than along
//   it) keeping the union of the slopes hidden so far, and settles every map
//   cell up to `reach` moves along the longer axis. Best for many targets.
// - Rays: as targets are asked, one walk per ray; the walk towards a far cell
//   meets the same cells, in the same order, as the walk towards any nearer
//   cell whose centre lies on its segment, so one walk carried past its target
//   until a blocker, the map's edge or `reach` settles all of them. Best for a
//   few targets, or targets lined up on few rays.
// Both work in exact integers, which give the same turns as the double-precision
// walk for any span up to kMaxFanSide. Cells left unsettled are walked alone.
class SightFan {
public:
    static constexpr std::int32_t kMaxFanSide = 4096;
    enum class Settle { Sweep, Rays };

    SightFan(const SightGrid& grid, Cell origin, std::int32_t reach, Settle settle = Settle::Sweep);

    bool sees(Cell target) {
        // One unsigned comparison per axis tells a map cell (the fan exists only
        // for maps of at most kMaxFanSide a side).
        const BattleMap& map = grid_.map_;
        if (seen_.empty() || static_cast<std::uint32_t>(target.x) >= static_cast<std::uint32_t>(map.width) ||
            static_cast<std::uint32_t>(target.y) >= static_cast<std::uint32_t>(map.height) || target == origin_) {
            return walkAlone(target);
        }
        const std::size_t index = static_cast<std::size_t>(target.x) + 1 +
                                  (static_cast<std::size_t>(target.y) + 1) * (static_cast<std::size_t>(map.width) + 2);
        if (seen_[index] == kUnknown) {
            if (settle_ == Settle::Sweep) {
                return walkAlone(target);
            }
            walkRay(std::int64_t{target.x} - origin_.x, std::int64_t{target.y} - origin_.y);
        }
        return seen_[index] == kSeen;
    }

private:
    enum : std::uint8_t { kUnknown = 0, kSeen = 1, kHidden = 2 };

    void sweep(std::int64_t alongX, std::int64_t alongY);
    void walkRay(std::int64_t dx, std::int64_t dy);
    bool walkAlone(Cell target) const;

    const SightGrid& grid_;
    Cell origin_;
    std::int64_t reach_;
    Settle settle_;
    // Per cell of the framed grid, as far as settled; empty when the map or the
    // origin does not allow the integer walk and every target is walked alone.
    std::vector<std::uint8_t> seen_;
};

}  // namespace sk::battle
