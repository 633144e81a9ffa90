/*
 * Shrinks the playable area one ring at a time. closeRing counts the cells it may still close:
 * walkable, not yet closed and not a centre cell. It picks the outermost remaining ring from
 * state.ringLevel onward that has such cells, and refuses if closing it would leave kMinOpenCells
 * or fewer. Otherwise it closes those cells, emits a shrink event, removes blocks and orbs on
 * closed cells, prunes glyphs, and slides each living fighter caught on a closed cell to the
 * nearest free open cell. The centre cells are computed once and cached.
 */
#include "BattleEngineLib/engine/BattleEngine.h"

#include "BattleEngineLib/engine/BattleEvents.h"
#include "BattleEngineLib/rules/CentreCells.h"
#include "BattleEngineLib/rules/GridDistance.h"

#include <algorithm>
#include <limits>

namespace sk::battle {

namespace {

// A row mask has 64 bits, so wider maps ring only their first 64 columns.
constexpr std::int32_t kRingColumns = 64;
// The ring stops before it would leave this many open cells or fewer.
constexpr std::int64_t kMinOpenCells = 11;

std::int32_t ringIndex(Cell cell, std::int32_t width, std::int32_t height)
{
    // A cell's ring is its distance to the nearest edge; on a 10x8 map, cell (2,6) has min(2, 6,
    // 7, 1) = 1.
    return std::min({cell.x, cell.y, width - 1 - cell.x, height - 1 - cell.y});
}

}  // namespace

void BattleEngine::ensureCentreCells()
{
    if (!centreCacheReady) {
        centreCache = centreCells(map);
        centreCacheReady = true;
    }
}

bool BattleEngine::isBlockInRing(const Block& block) const
{
    return state.isClosed(block.cell);
}

// The refuge is the nearest cell by Manhattan distance to the fighter. Ties go to the cell closest
// to any centre cell, and any further tie goes to the first cell found in row order.
bool BattleEngine::ringRefuge(const Fighter& fighter, std::int32_t columns, Cell& refuge) const
{
    bool found = false;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    std::int64_t bestToCentre = std::numeric_limits<std::int64_t>::max();
    for (std::int32_t y = 0; y < map.height; ++y) {
        for (std::int32_t x = 0; x < columns; ++x) {
            const Cell cell(x, y);
            if (!state.isOpen(map, cell) || state.fighterAt(cell) != nullptr) {
                continue;
            }
            const std::int64_t distance = manhattanDistance(cell, fighter.cell);
            std::int64_t toCentre = 0;
            if (!centreCache.empty()) {
                toCentre = std::numeric_limits<std::int64_t>::max();
                for (const Cell& centre : centreCache) {
                    toCentre = std::min(toCentre, manhattanDistance(cell, centre));
                }
            }
            if (distance < bestDistance || (distance == bestDistance && toCentre < bestToCentre)) {
                bestDistance = distance;
                bestToCentre = toCentre;
                refuge = cell;
                found = true;
            }
        }
    }
    return found;
}

bool BattleEngine::closeRing()
{
    if (state.phase != Phase::FIGHT) {
        return false;
    }
    ensureCentreCells();
    const std::int32_t width = std::min(map.width, kRingColumns);
    const std::int32_t height = map.height;
    if (width <= 0 || height <= 0) {
        return false;
    }
    const auto isCentre = [this](Cell cell) {
        return std::find(centreCache.begin(), centreCache.end(), cell) != centreCache.end();
    };
    const auto openForRing = [&](Cell cell) {
        return map.isWalkable(cell) && !state.isClosed(cell) && !isCentre(cell);
    };

    std::int64_t openCount = 0;
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            openCount += openForRing(Cell(x, y)) ? 1 : 0;
        }
    }

    // The deepest ring index the map has; on a 10x8 map the smaller side is 8, so rings 0 to 3
    // exist.
    const std::int32_t lastIndex = (std::min(width, height) - 1) / 2;
    std::vector<Cell> ring;
    std::int32_t level = std::max(0, state.ringLevel);
    for (; level <= lastIndex; ++level) {
        ring.clear();
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                const Cell cell(x, y);
                if (ringIndex(cell, width, height) == level && openForRing(cell)) {
                    ring.push_back(cell);
                }
            }
        }
        if (ring.empty()) {
            // A ring with nothing left to close is skipped, so levels made entirely of walls or
            // centre cells do not stop the shrink.
            continue;
        }
        if (openCount - static_cast<std::int64_t>(ring.size()) <= kMinOpenCells) {
            // Example: with 30 open cells, a ring of 19 would leave 11 and is refused. ringLevel
            // is not advanced, so the next call tries the same ring again.
            return false;
        }
        break;
    }
    if (ring.empty()) {
        return false;
    }

    for (const Cell& cell : ring) {
        state.closeCell(cell);
    }
    state.ringLevel = level + 1;
    state.ringStarted = true;
    pushEvent(events::shrink(level, ring));
    removeBlocks([this](const Block& block) { return isBlockInRing(block); }, std::string(events::kShrink));

    for (auto orb = state.orbs.begin(); orb != state.orbs.end();) {
        if (state.isClosed(orb->cell)) {
            pushEvent(events::orbSwallowed(*orb));
            orb = state.orbs.erase(orb);
        } else {
            ++orb;
        }
    }
    state.pruneClosedGlyphs();

    for (Fighter& fighter : state.fighters) {
        if (!fighter.alive || !state.isClosed(fighter.cell)) {
            continue;
        }
        Cell refuge;
        if (ringRefuge(fighter, width, refuge)) {
            slide(fighter, refuge, std::string(events::kShrink));
        }
    }
    return true;
}

}  // namespace sk::battle
