/*
 * Finds the central cells of a map and groups them for orb spawns. centreCells keeps the map's
 * walkable marked zone cells when there are any. Otherwise it sets a centre between the teams'
 * mean start cells and costs each cell by how evenly both teams reach it. It then grows a touching
 * set of cells, mirrored about a symmetry found by findSymmetry, or greedily. Centres are carried
 * doubled so half-cell centres stay integral.
 */
#include "BattleEngineLib/rules/CentreCells.h"

#include "BattleEngineLib/rules/GridDistance.h"
#include "BattleEngineLib/rules/Paths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace sk::battle {

namespace {

using Wide = std::int64_t;

// Scores closer than this are taken as equal, so the earlier cell in row order stays.
constexpr double kScoreTolerance = 0.001;
// A doubled centre must be this close to an integer to be used for symmetry.
constexpr double kCentreTolerance = 1e-6;

// Centre point in cell coordinates, possibly halfway between cells, plus its doubled integer form
// for the symmetry transforms.
struct MapCentre {
    double x = 0.0;
    double y = 0.0;
    // The doubled centre, meaningful only when `usable`.
    std::int32_t doubledX = 0;
    std::int32_t doubledY = 0;
    // False when twice the centre is not an integer or lies outside the 32-bit range; no symmetry
    // is then tried.
    bool usable = false;
};

// Average x and y of the cells; centreOf calls it only with non-empty lists.
void meanOf(const std::vector<Cell>& cells, double& meanX, double& meanY) {
    double sumX = 0.0;
    double sumY = 0.0;
    for (const Cell cell : cells) {
        sumX += cell.x;
        sumY += cell.y;
    }
    meanX = sumX / static_cast<double>(cells.size());
    meanY = sumY / static_cast<double>(cells.size());
}

// Team means (2, 3) and (7, 3) give centre (4.5, 3), doubled (9, 6); without starts for both
// teams, a 10 by 7 map gives the same from its middle.
MapCentre centreOf(const BattleMap& map) {
    MapCentre centre;
    const std::vector<Cell>& team1 = map.startCells[1];
    const std::vector<Cell>& team2 = map.startCells[2];
    if (!team1.empty() && !team2.empty()) {
        double x1 = 0.0;
        double y1 = 0.0;
        double x2 = 0.0;
        double y2 = 0.0;
        meanOf(team1, x1, y1);
        meanOf(team2, x2, y2);
        centre.x = (x1 + x2) / 2.0;
        centre.y = (y1 + y2) / 2.0;
    } else {
        centre.x = (map.width - 1) / 2.0;
        centre.y = (map.height - 1) / 2.0;
    }
    const double twiceX = 2.0 * centre.x;
    const double twiceY = 2.0 * centre.y;
    const double roundedX = std::round(twiceX);
    const double roundedY = std::round(twiceY);
    constexpr double kIntMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();
    // The tolerance absorbs rounding in the means; a centre a third of a cell off fails it, and
    // the map is treated as asymmetric.
    centre.usable = std::fabs(twiceX - roundedX) < kCentreTolerance && std::fabs(twiceY - roundedY) < kCentreTolerance &&
                    roundedX >= kIntMin && roundedX <= kIntMax && roundedY >= kIntMin && roundedY <= kIntMax;
    if (centre.usable) {
        centre.doubledX = static_cast<std::int32_t>(roundedX);
        centre.doubledY = static_cast<std::int32_t>(roundedY);
    }
    return centre;
}

int symmetryOf(const BattleMap& map, const MapCentre& centre) {
    return centre.usable ? map.findSymmetry(centre.doubledX, centre.doubledY) : -1;
}

bool contains(const std::vector<Cell>& cells, Cell cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

bool nextToAny(const std::vector<Cell>& picked, Cell cell) {
    return std::any_of(picked.begin(), picked.end(), [&](Cell other) { return chebyshevDistance(cell, other) <= 1; });
}

// Cost of every cell (row-major), -1 for cells that are not walkable or that a
// team does not reach: such cells are never picked.
std::vector<double> cellCosts(const BattleMap& map, const MapCentre& centre) {
    // For each team, hop holds the distance field from all its starts, and average holds the mean
    // per-start distance over the starts that reach a cell.
    const std::size_t count = static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height);
    std::array<std::vector<std::int32_t>, 3> hop;
    std::array<std::vector<double>, 3> average;
    for (int team = 1; team <= 2; ++team) {
        const std::vector<Cell>& starts = map.startCells[static_cast<std::size_t>(team)];
        hop[static_cast<std::size_t>(team)] = distanceFields(map, starts);
        std::vector<double> sum(count, 0.0);
        std::vector<int> reachedBy(count, 0);
        for (const Cell start : starts) {
            const std::vector<std::int32_t> field = distanceFields(map, {start});
            for (std::size_t i = 0; i < count; ++i) {
                if (field[i] >= 0) {
                    sum[i] += field[i];
                    ++reachedBy[i];
                }
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (reachedBy[i] > 0) {
                sum[i] /= reachedBy[i];
            }
        }
        average[static_cast<std::size_t>(team)] = std::move(sum);
    }

    std::vector<double> costs(count, -1.0);
    for (std::int32_t y = 0; y < map.height; ++y) {
        for (std::int32_t x = 0; x < map.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(map.width);
            // Cells either team cannot reach keep cost -1 and are never candidates.
            if (!map.isWalkable(Cell(x, y)) || hop[1][i] < 0 || hop[2][i] < 0) {
                continue;
            }
            // Weights are 4 for uneven average reach, 2 for uneven nearest reach and 1 for
            // Manhattan distance to the centre. E.g. averages 3 and 5, hops 2 and 3, cell (4, 3),
            // centre (4.5, 3): 8 + 2 + 0.5 = 10.5.
            costs[i] = 4.0 * std::fabs(average[1][i] - average[2][i]) + 2.0 * std::abs(hop[1][i] - hop[2][i]) +
                       std::fabs(x - centre.x) + std::fabs(y - centre.y);
        }
    }
    return costs;
}

// One pass of a growth: the best candidate in row order, where `score` gives a
// cell's score or nothing when it is not a candidate. False when there is none.
template <typename Score>
bool bestCandidate(const BattleMap& map, const std::vector<double>& costs, const std::vector<Cell>& picked,
                   Score score, Cell& best, double& bestScore) {
    // The scan runs row by row, and a later cell replaces the best only when lower by more than
    // the tolerance; with 5.0 at (1, 0) and 4.9995 at (2, 0), the first stays.
    bool found = false;
    for (std::int32_t y = 0; y < map.height; ++y) {
        for (std::int32_t x = 0; x < map.width; ++x) {
            const Cell cell(x, y);
            const double cost = costs[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(map.width)];
            if (cost < 0.0 || contains(picked, cell)) {
                continue;
            }
            double value = 0.0;
            if (!score(cell, cost, value)) {
                continue;
            }
            if (!found || value < bestScore - kScoreTolerance) {
                found = true;
                best = cell;
                bestScore = value;
            }
        }
    }
    return found;
}

// Grows until at least 5 cells and adds each pick's image too, so the result has 5 or 6 cells, or
// is empty when growth stops early.
std::vector<Cell> mirroredGrowth(const BattleMap& map, const std::vector<double>& costs, const MapCentre& centre,
                                 int transform) {
    std::vector<Cell> picked;
    auto imageOf = [&](Cell cell) {
        Cell image = cell;
        // When the transform fails, the image stays equal to the cell, which then counts as its
        // own image and is added once.
        applySymmetry(transform, centre.doubledX, centre.doubledY, cell, image);
        return image;
    };
    while (picked.size() < 5) {
        Cell held;
        double heldScore = 0.0;
        const bool found = bestCandidate(map, costs, picked, [&](Cell cell, double cost, double& value) {
            // The seed must lie within one step of its own image, near the symmetry line; each
            // later pick must touch a picked cell.
            const bool candidate = picked.empty() ? chebyshevDistance(cell, imageOf(cell)) <= 1 : nextToAny(picked, cell);
            value = 2.0 * std::hypot(cell.x - centre.x, cell.y - centre.y) + cost;
            return candidate;
        }, held, heldScore);
        if (!found) {
            break;
        }
        picked.push_back(held);
        const Cell image = imageOf(held);
        if (image != held) {
            picked.push_back(image);
        }
    }
    if (picked.size() < 5) {
        // Fewer than 5 cells counts as failure, so centreCells falls back to greedyGrowth.
        picked.clear();
    }
    return picked;
}

// Seeds with the cheapest cell, then adds touching cells scored by cost plus Chebyshev distance
// from the seed; returns up to 6 cells, fewer when candidates run out.
std::vector<Cell> greedyGrowth(const BattleMap& map, const std::vector<double>& costs) {
    std::vector<Cell> picked;
    double fifthScore = 0.0;
    while (picked.size() < 6) {
        Cell held;
        double heldScore = 0.0;
        const bool found = bestCandidate(map, costs, picked, [&](Cell cell, double cost, double& value) {
            if (picked.empty()) {
                value = cost;
                return true;
            }
            value = cost + static_cast<double>(chebyshevDistance(cell, picked.front()));
            return nextToAny(picked, cell);
        }, held, heldScore);
        if (!found) {
            break;
        }
        // A sixth cell joins only when it scores no worse than the fifth beyond the tolerance;
        // after a fifth of 10.0, a candidate at 10.0005 joins, while one at 10.5 ends growth at 5.
        if (picked.size() == 5 && heldScore > fifthScore + kScoreTolerance) {
            break;
        }
        picked.push_back(held);
        if (picked.size() == 5) {
            fifthScore = heldScore;
        }
    }
    return picked;
}

}  // namespace

bool applySymmetry(int transform, std::int32_t doubledCentreX, std::int32_t doubledCentreY, Cell cell, Cell& image) {
    const Wide a = doubledCentreX;
    const Wide b = doubledCentreY;
    const Wide x = cell.x;
    const Wide y = cell.y;
    Wide imageX = 0;
    Wide imageY = 0;
    switch (transform) {
    case 0:
        // Doubled centre (9, 6) sends (2, 1) to (7, 5).
        imageX = a - x;
        imageY = b - y;
        break;
    case 1:
        imageX = a - x;
        imageY = y;
        break;
    case 2:
        imageX = x;
        imageY = b - y;
        break;
    case 3:
        // The shift is half of A - B, so that difference must be even; doubled centre (8, 8) sends
        // (1, 3) to (3, 1).
        if ((a - b) % 2 != 0) {
            return false;
        }
        imageX = y + (a - b) / 2;
        imageY = x - (a - b) / 2;
        break;
    case 4:
        // Doubled centre (8, 8) sends (1, 3) to (5, 7).
        if ((a + b) % 2 != 0) {
            return false;
        }
        imageX = (a + b) / 2 - y;
        imageY = (a + b) / 2 - x;
        break;
    default:
        return false;
    }
    constexpr Wide kLow = std::numeric_limits<std::int32_t>::min();
    constexpr Wide kHigh = std::numeric_limits<std::int32_t>::max();
    // Only the 32-bit range is checked here; an image off the map is still returned.
    if (imageX < kLow || imageX > kHigh || imageY < kLow || imageY > kHigh) {
        return false;
    }
    image = Cell(static_cast<std::int32_t>(imageX), static_cast<std::int32_t>(imageY));
    return true;
}

// Returns the lowest transform under which every team-1 start lands on a team-2 start and every
// walkable cell lands on a walkable cell; -1 when none qualifies.
int BattleMap::findSymmetry(std::int32_t doubledCentreX, std::int32_t doubledCentreY) const {
    const std::vector<Cell>& team1 = startCells[1];
    const std::vector<Cell>& team2 = startCells[2];
    // Start lists must be non-empty and equal in size before any transform is tried.
    if (team1.empty() || team1.size() != team2.size()) {
        return -1;
    }
    for (int transform = 0; transform <= 4; ++transform) {
        auto mapsOnto = [&](Cell cell, auto&& accepted) {
            Cell image;
            return applySymmetry(transform, doubledCentreX, doubledCentreY, cell, image) && accepted(image);
        };
        const bool startsMatch = std::all_of(team1.begin(), team1.end(), [&](Cell start) {
            return mapsOnto(start, [&](Cell image) { return std::find(team2.begin(), team2.end(), image) != team2.end(); });
        });
        if (!startsMatch) {
            continue;
        }
        bool terrainMatches = true;
        // Both loop conditions stop the scan at the first walkable cell whose image is not
        // walkable.
        for (std::int32_t y = 0; y < height && terrainMatches; ++y) {
            for (std::int32_t x = 0; x < width && terrainMatches; ++x) {
                if (isWalkable(Cell(x, y)) &&
                    !mapsOnto(Cell(x, y), [&](Cell image) { return isWalkable(image); })) {
                    terrainMatches = false;
                }
            }
        }
        if (terrainMatches) {
            return transform;
        }
    }
    return -1;
}

std::vector<Cell> centreCells(const BattleMap& map) {
    std::vector<Cell> listed;
    for (const Cell cell : map.markedZoneCells) {
        if (map.isWalkable(cell) && !contains(listed, cell)) {
            listed.push_back(cell);
        }
    }
    if (!listed.empty()) {
        return listed;
    }

    const MapCentre centre = centreOf(map);
    const std::vector<double> costs = cellCosts(map, centre);
    const int transform = symmetryOf(map, centre);
    // A mirrored set is preferred; when no symmetry exists or mirrored growth fails, greedy growth
    // decides.
    if (transform >= 0) {
        std::vector<Cell> mirrored = mirroredGrowth(map, costs, centre, transform);
        if (!mirrored.empty()) {
            return mirrored;
        }
    }
    return greedyGrowth(map, costs);
}

std::vector<std::vector<Cell>> orbSpawnGroups(const BattleMap& map) {
    const std::vector<Cell> centres = centreCells(map);
    const MapCentre centre = centreOf(map);
    const int transform = symmetryOf(map, centre);
    std::vector<std::vector<Cell>> groups;
    std::vector<Cell> used;
    for (const Cell cell : centres) {
        if (contains(used, cell)) {
            continue;
        }
        if (transform < 0) {
            groups.push_back({cell});
            used.push_back(cell);
            continue;
        }
        Cell image;
        // A cell whose image cannot be computed gets no group.
        if (!applySymmetry(transform, centre.doubledX, centre.doubledY, cell, image)) {
            continue;
        }
        // A cell that is its own image forms a group alone.
        if (image == cell) {
            groups.push_back({cell});
        } else if (contains(centres, image)) {
            groups.push_back({cell, image});
            used.push_back(cell);
            used.push_back(image);
        }
    }
    return groups;
}

}  // namespace sk::battle
