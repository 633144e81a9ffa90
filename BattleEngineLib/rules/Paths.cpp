/*
 * Answers movement questions on the grid: the shortest path to a cell, every cell within the
 * mover's MP, whether a requested path is valid and what tackles it costs, and distances from
 * several sources at once. The three searches are breadth-first over the four orthogonal
 * neighbours, using CellQueue and flat row-major arrays of cellCount(map) entries. findPath and
 * reachableCells treat cells held by other alive fighters as walls through isEnterable, while
 * distanceFields looks only at whether the map is walkable. validatePath walks the requested cells
 * in order and charges tackle losses before each step's MP.
 */
#include "BattleEngineLib/rules/Paths.h"

#include "BattleEngineLib/rules/GridDistance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace sk::battle {

namespace {

using Wide = std::int64_t;

// This order decides which of several equally short paths findPath returns, and the order of
// reachableCells' output.
constexpr std::array<Cell, 4> kNeighbourSteps{Cell(1, 0), Cell(-1, 0), Cell(0, 1), Cell(0, -1)};

// Each cell joins the queue at most once, so a vector read from the front is a
// first-in first-out queue without the deque's allocations.
class CellQueue {
public:
    void push(Cell cell) { cells_.push_back(cell); }
    bool empty() const { return head_ == cells_.size(); }
    Cell pop() { return cells_[head_++]; }

private:
    std::vector<Cell> cells_;
    std::size_t head_ = 0;
};

// Unsigned addition keeps the sum defined for cells at the int limits, where signed overflow would
// be undefined.
Cell neighbour(Cell cell, Cell step) {
    // Wrapping at the int limits only ever lands outside the map.
    return Cell(static_cast<std::int32_t>(static_cast<std::uint32_t>(cell.x) + static_cast<std::uint32_t>(step.x)),
                static_cast<std::int32_t>(static_cast<std::uint32_t>(cell.y) + static_cast<std::uint32_t>(step.y)));
}

// Only meaningful for cells inside the map; every caller first checks enterability or walkability,
// which implies that.
std::size_t cellIndex(const BattleMap& map, Cell cell) {
    return static_cast<std::size_t>(cell.x) + static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(map.width);
}

std::size_t cellCount(const BattleMap& map) {
    return static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height);
}

// Open and held by no alive fighter but the mover. Enterable cells are always
// inside the map, since an open cell is walkable.
bool isEnterable(const BattleState& state, const BattleMap& map, const Fighter& mover, Cell cell) {
    if (!state.isOpen(map, cell)) {
        return false;
    }
    for (const Fighter& other : state.fighters) {
        if (other.alive && other.cell == cell && other.id != mover.id) {
            return false;
        }
    }
    return true;
}

struct Losses {
    std::int32_t mp = 0;
    std::int32_t ap = 0;
};

// A loss rounded half away from zero, kept within [0, points] so that a tackle
// never drives points below zero, whatever the lock and dodge.
std::int32_t boundedLoss(double loss, std::int32_t points) {
    // A NaN loss fails `loss > 0.0` and costs nothing. For example, a loss of 1.5 with 3 points
    // rounds to 2.
    if (points <= 0 || !(loss > 0.0)) {
        return 0;
    }
    if (loss >= static_cast<double>(points)) {
        return points;
    }
    return static_cast<std::int32_t>(std::lround(loss));
}

// Points lost when leaving a cell next to enemies whose locks add up to lockSum.
Losses tackleLosses(Wide dodge, Wide lockSum, std::int32_t mp, std::int32_t ap, double apFactor) {
    // The escape fraction is (dodge + 2) / (2 (lockSum + 2)). For example, dodge 0 against one
    // enemy with lock 2 gives 2 / 8 = 0.25 and kept 0.75, so 4 MP lose lround(3.0) = 3.
    const Wide numerator = dodge + 2;
    const Wide divisor = (lockSum + 2) * 2;
    if (divisor == 0) {
        // A lock sum of exactly -2: the escape fraction is +infinity (or 0/0 at
        // dodge -2, taken as no tackle) unless the dodge is below -2, where it
        // is -infinity and the mover is stopped dead.
        if (numerator >= 0) {
            return {};
        }
        return {std::max(mp, 0), std::max(ap, 0)};
    }
    const double escape = static_cast<double>(numerator) / static_cast<double>(divisor);
    // An escape of 1 or more, e.g. dodge 6 against lock 2 (8 / 8), costs nothing. A negative
    // divisor makes escape negative and kept above 1, and boundedLoss then takes all points.
    if (!(escape < 1.0)) {
        return {};
    }
    const double kept = 1.0 - escape;
    return {boundedLoss(mp * kept, mp), boundedLoss(ap * kept * apFactor, ap)};
}

}  // namespace

std::vector<Cell> findPath(const BattleState& state, const BattleMap& map, const Fighter& mover, Cell target) {
    const Cell start = mover.cell;
    // A path to the mover's own cell is empty, the same as a path to an unreachable cell.
    if (target == start || !isEnterable(state, map, mover, target)) {
        return {};
    }
    // Predecessor of each discovered cell as its index; the start, which may lie
    // outside the map, is kFromStart.
    constexpr Wide kUnseen = -1;
    constexpr Wide kFromStart = -2;
    std::vector<Wide> predecessor(cellCount(map), kUnseen);
    const bool startInside = map.contains(start);
    if (startInside) {
        predecessor[cellIndex(map, start)] = kFromStart;
    }

    CellQueue queue;
    queue.push(start);
    bool found = false;
    while (!queue.empty()) {
        const Cell current = queue.pop();
        if (current == target) {
            found = true;
            break;
        }
        // The start is matched by cell, not by index, because it may lie outside the map, where
        // cellIndex means nothing.
        const Wide from = current == start ? kFromStart : static_cast<Wide>(cellIndex(map, current));
        for (const Cell step : kNeighbourSteps) {
            const Cell next = neighbour(current, step);
            // isEnterable runs first, so cellIndex is only used on cells inside the map; the
            // start, when inside, is already marked and is never queued again.
            if (!isEnterable(state, map, mover, next) || predecessor[cellIndex(map, next)] != kUnseen) {
                continue;
            }
            predecessor[cellIndex(map, next)] = from;
            queue.push(next);
        }
    }
    if (!found) {
        return {};
    }

    std::vector<Cell> path;
    // Follows predecessors back from the target until kFromStart. The start itself is left out, so
    // the path lists only the steps and ends at the target: from (0, 0) to (2, 0) on an open row
    // it is (1, 0), (2, 0).
    for (Wide index = static_cast<Wide>(cellIndex(map, target)); index != kFromStart;
         index = predecessor[static_cast<std::size_t>(index)]) {
        path.push_back(Cell(static_cast<std::int32_t>(index % map.width), static_cast<std::int32_t>(index / map.width)));
    }
    return {path.rbegin(), path.rend()};
}

std::vector<Cell> reachableCells(const BattleState& state, const BattleMap& map, const Fighter& mover) {
    std::vector<Cell> cells;
    // Zero or negative MP gives an empty list, not even the mover's own cell.
    if (mover.mp <= 0) {
        return cells;
    }
    constexpr std::int32_t kUnseen = -1;
    std::vector<std::int32_t> distance(cellCount(map), kUnseen);
    if (map.contains(mover.cell)) {
        distance[cellIndex(map, mover.cell)] = 0;
    }
    CellQueue queue;
    queue.push(mover.cell);
    while (!queue.empty()) {
        const Cell current = queue.pop();
        const std::int32_t reached = current == mover.cell ? 0 : distance[cellIndex(map, current)];
        // Cells at distance mp are listed but not expanded. With 2 MP on an open map, this lists 4
        // cells at distance 1 and 8 at distance 2, so 12 in all, ignoring tackles.
        if (reached >= mover.mp) {
            continue;
        }
        for (const Cell step : kNeighbourSteps) {
            const Cell next = neighbour(current, step);
            if (!isEnterable(state, map, mover, next) || distance[cellIndex(map, next)] != kUnseen) {
                continue;
            }
            distance[cellIndex(map, next)] = reached + 1;
            // Cells come out in breadth-first order, nearer cells first, and the mover's cell is
            // never among them.
            cells.push_back(next);
            queue.push(next);
        }
    }
    return cells;
}

PathValidation validatePath(const BattleState& state, const BattleMap& map, const GameData& data,
                            const Fighter& mover, const std::vector<Cell>& requested) {
    PathValidation result;
    result.mp = mover.mp;
    result.ap = mover.ap;
    if (requested.empty()) {
        result.error = std::string(pathRefusal::kEmptyPath);
        return result;
    }
    // The mover's dodge is read once for the whole path; enemy locks are summed again at each
    // step.
    const Wide dodge = state.effectiveStat(data, mover, static_cast<int>(Stat::DODGE));
    Cell previous = mover.cell;
    for (std::size_t i = 0; i < requested.size(); ++i) {
        const Cell step = requested[i];
        // Each step must be orthogonally next to the one before it and enterable; the first step
        // is measured from the mover's cell.
        if (manhattanDistance(previous, step) != 1 || !isEnterable(state, map, mover, step)) {
            result.error = std::string(pathRefusal::kInvalidPath);
            return result;
        }

        bool tackled = false;
        Wide lockSum = 0;
        for (const Fighter& enemy : state.fighters) {
            // A tackle is judged on the cell being left, against enemies where the state has them,
            // since enemies do not move during the walk.
            if (enemy.alive && enemy.team != mover.team && manhattanDistance(enemy.cell, previous) == 1) {
                tackled = true;
                lockSum += state.effectiveStat(data, enemy, static_cast<int>(Stat::LOCK));
            }
        }
        if (tackled) {
            const Losses lost = tackleLosses(dodge, lockSum, result.mp, result.ap, data.rules.tackleApFactor);
            if (lost.mp > 0 || lost.ap > 0) {
                result.mp -= lost.mp;
                result.ap -= lost.ap;
                result.tackles.push_back(Tackle{static_cast<std::int32_t>(i), lost.mp, lost.ap});
            }
        }

        // Tackle losses are taken before the step's cost, so when they leave under 1 MP the walk
        // stops with the steps taken so far and no error: with 3 MP and a tackle of 3 at the first
        // step, the path is empty and mp is 0.
        if (result.mp < 1) {
            return result;
        }
        result.mp -= 1;
        result.path.push_back(step);
        previous = step;
    }
    return result;
}

std::vector<std::int32_t> distanceFields(const BattleMap& map, const std::vector<Cell>& sources) {
    if (sources.empty()) {
        // With no sources, every cell reads 0 rather than -1.
        return std::vector<std::int32_t>(cellCount(map), 0);
    }
    // A value of -1 marks cells that are unwalkable or cut off from every source. Each walkable
    // source starts at 0, and repeated or unwalkable sources are skipped, so every other cell gets
    // its distance to the nearest source; fighters are not taken into account.
    std::vector<std::int32_t> field(cellCount(map), -1);
    CellQueue queue;
    for (const Cell source : sources) {
        if (map.isWalkable(source) && field[cellIndex(map, source)] == -1) {
            field[cellIndex(map, source)] = 0;
            queue.push(source);
        }
    }
    while (!queue.empty()) {
        const Cell current = queue.pop();
        const std::int32_t reached = field[cellIndex(map, current)];
        for (const Cell step : kNeighbourSteps) {
            const Cell next = neighbour(current, step);
            if (map.isWalkable(next) && field[cellIndex(map, next)] == -1) {
                field[cellIndex(map, next)] = reached + 1;
                queue.push(next);
            }
        }
    }
    return field;
}

}  // namespace sk::battle
