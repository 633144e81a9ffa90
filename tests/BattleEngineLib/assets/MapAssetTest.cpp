// The shipped maps, read through the map library: which maps exist and which
// belong to the tournament pool, and for the tournament maps the fairness and
// terrain rules (symmetry between the teams, every kind of special cell, a
// central zone with orb places, playable start cells, no cut-off cell).

#include "ShippedContent.h"

#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/rules/CentreCells.h"
#include "BattleEngineLib/rules/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <utility>

namespace sk::assets_test {
namespace {

using battle::BattleMap;
using battle::Cell;

// Map 7 is both in the pool and the legacy map, so the tournament checks also run on the text
// format.
const std::set<std::int32_t> kTournamentMaps{1, 2, 3, 5, 6, 7};
constexpr std::int32_t kEffectsGalleryMap = 4;
constexpr std::int32_t kTutorialMap = 8;
constexpr std::int32_t kLegacyMap = 7;

class ShippedMaps : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each grid is asserted non-null because every test below dereferences map.grid.
        maps = loadShippedMaps();
        for (const ShippedMap& map : maps) {
            ASSERT_NE(map.grid, nullptr) << "carte " << map.id << " refusée par la bibliothèque";
        }
    }

    // An ASSERT failing inside check only returns from that call, so the remaining tournament maps
    // are still checked.
    template <typename Check>
    void forTournamentMaps(Check check)
    {
        for (const ShippedMap& map : maps) {
            if (map.grid->tournament) {
                SCOPED_TRACE("carte " + std::to_string(map.id));
                check(map);
            }
        }
    }

    std::vector<ShippedMap> maps;
};

// Compares tile names as strings, so it works on any format the grid was read from.
bool hasTile(const Map& grid, const std::string& tile)
{
    return std::any_of(grid.cells.begin(), grid.cells.end(), [&](const MapCell& cell) { return cell.tile == tile; });
}

// Scans row by row and stops at the first cell that passes.
template <typename Test>
bool anyCell(const BattleMap& map, Test test)
{
    for (std::int32_t y = 0; y < map.height; ++y) {
        for (std::int32_t x = 0; x < map.width; ++x) {
            if (test(Cell{x, y})) {
                return true;
            }
        }
    }
    return false;
}

// Returns -1 when the centre is not usable, which makes the applySymmetry asserts that use it
// fail.
int symmetryOf(const BattleMap& map)
{
    const DoubledCentre centre = doubledCentre(map);
    return centre.usable ? map.findSymmetry(centre.x, centre.y) : -1;
}

TEST_F(ShippedMaps, LibraryListsEveryShippedMap)
{
    std::vector<std::int32_t> ids;
    for (const ShippedMap& map : maps) {
        ids.push_back(map.id);
        // The shrinking ring only handles the first 64 columns of a map.
        EXPECT_LE(map.grid->width, 64) << map.id;
        EXPECT_EQ(map.grid->id, map.id);
        if (map.id != kLegacyMap) {
            EXPECT_FALSE(map.grid->name.empty()) << map.id;
        }
    }
    // Exact order: the library must list maps 1 to 8, sorted and with no gaps.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    // One map still comes in the legacy text format.
    EXPECT_TRUE(std::filesystem::exists("./assets/map/7.txt"));
    // Map 7 must stay in the legacy format only; a JSON copy next to it would sit beside the text
    // file under the same id.
    EXPECT_FALSE(std::filesystem::exists("./assets/map/7.json"));
}

TEST_F(ShippedMaps, TournamentPoolHoldsMapsOfDifferentSizes)
{
    std::set<std::int32_t> pool;
    std::set<std::pair<std::int32_t, std::int32_t>> sizes;
    for (const ShippedMap& map : maps) {
        if (map.grid->tournament) {
            pool.insert(map.id);
            // insert().second is false when another tournament map already has the same width and
            // height.
            EXPECT_TRUE(sizes.insert({map.grid->width, map.grid->height}).second) << "taille déjà prise : " << map.id;
        }
    }
    EXPECT_EQ(pool, kTournamentMaps);
    EXPECT_FALSE(pool.contains(kEffectsGalleryMap));
    EXPECT_FALSE(pool.contains(kTutorialMap));
}

TEST_F(ShippedMaps, TournamentMapsAreSymmetricBetweenTheTeams)
{
    forTournamentMaps([](const ShippedMap& map) {
        const DoubledCentre centre = doubledCentre(map.rules);
        ASSERT_TRUE(centre.usable);
        // A negative result means the rules found no transform that maps one team's side onto the
        // other's.
        const int transform = map.rules.findSymmetry(centre.x, centre.y);
        ASSERT_GE(transform, 0);
        // Beyond the rules' walkability test, every cell looks and acts like its image,
        // so neither side gets a better spring, ember or hiding place.
        for (const MapCell& cell : map.grid->cells) {
            Cell image;
            ASSERT_TRUE(battle::applySymmetry(transform, centre.x, centre.y, cell.position, image));
            const MapCell* mirrored = map.grid->cell(image.x, image.y);
            ASSERT_NE(mirrored, nullptr) << cell.position.x << "," << cell.position.y;
            EXPECT_EQ(cell.tileId(), mirrored->tileId()) << cell.position.x << "," << cell.position.y;
            EXPECT_EQ(cell.info, mirrored->info);
            EXPECT_EQ(cell.zone, mirrored->zone);
            // Team 0 stays 0, and teams 1 and 2 swap: 3 − 1 = 2 and 3 − 2 = 1.
            EXPECT_EQ(cell.team == 0 ? 0 : 3 - cell.team, mirrored->team);
        }
    });
}

TEST_F(ShippedMaps, TournamentMapsCarryEveryKindOfTerrain)
{
    forTournamentMaps([](const ShippedMap& map) {
        const BattleMap& rules = map.rules;
        // An obstacle is a cell that cannot be walked on and blocks sight.
        EXPECT_TRUE(anyCell(rules, [&](Cell c) { return !rules.isWalkable(c) && rules.blocksSight(c); }))
            << "aucun obstacle";
        EXPECT_TRUE(hasTile(*map.grid, "water")) << "aucune eau";
        if (map.id == kLegacyMap) {
            return; // The legacy format knows only grass, rock and water.
        }
        EXPECT_TRUE(hasTile(*map.grid, "lava")) << "aucune lave";
        EXPECT_TRUE(anyCell(rules, [&](Cell c) { return rules.cellDamage(c) > 0; })) << "aucune braise";
        EXPECT_TRUE(anyCell(rules, [&](Cell c) { return rules.cellHeal(c) > 0; })) << "aucune source";
        // The reverse of an obstacle: walkable, yet it blocks sight.
        EXPECT_TRUE(anyCell(rules, [&](Cell c) { return rules.isWalkable(c) && rules.blocksSight(c); }))
            << "aucune haute herbe";
    });
}

TEST_F(ShippedMaps, TournamentMapsHaveACentralZoneAndOrbPlaces)
{
    forTournamentMaps([](const ShippedMap& map) {
        const std::vector<Cell> centre = battle::centreCells(map.rules);
        // Five or six centre cells.
        EXPECT_GE(centre.size(), 5u);
        EXPECT_LE(centre.size(), 6u);
        const DoubledCentre middle = doubledCentre(map.rules);
        const int transform = symmetryOf(map.rules);
        for (const Cell cell : centre) {
            EXPECT_TRUE(map.rules.isWalkable(cell));
            EXPECT_EQ(map.rules.cellDamage(cell), 0);
            // Within two cells of the middle between the teams.
            EXPECT_LE(std::abs(2 * cell.x - middle.x), 4) << cell.x << "," << cell.y;
            EXPECT_LE(std::abs(2 * cell.y - middle.y), 4) << cell.x << "," << cell.y;
            Cell image;
            ASSERT_TRUE(battle::applySymmetry(transform, middle.x, middle.y, cell, image));
            // The centre zone must be closed under the map's symmetry.
            EXPECT_NE(std::find(centre.begin(), centre.end(), image), centre.end()) << "zone asymétrique";
        }
        const std::vector<std::vector<Cell>> groups = battle::orbSpawnGroups(map.rules);
        EXPECT_FALSE(groups.empty());
    });
}

TEST_F(ShippedMaps, StartCellsArePlainAndFarFromTheEnemy)
{
    for (const ShippedMap& map : maps) {
        SCOPED_TRACE("carte " + std::to_string(map.id));
        const BattleMap& rules = map.rules;
        // Start cells are indexed by team, 1 and 2; both teams need the same count, at least two.
        EXPECT_GE(rules.startCells[1].size(), 2u);
        EXPECT_EQ(rules.startCells[1].size(), rules.startCells[2].size());
        for (int team = 1; team <= 2; ++team) {
            for (const Cell cell : rules.startCells[team]) {
                EXPECT_EQ(rules.cellDamage(cell), 0) << cell.x << "," << cell.y;
                EXPECT_EQ(rules.cellHeal(cell), 0) << cell.x << "," << cell.y;
                EXPECT_FALSE(rules.blocksSight(cell)) << cell.x << "," << cell.y;
            }
        }
        if (!map.grid->tournament) {
            continue;
        }
        // No blow lands before each side has had a turn to move.
        for (const Cell from : rules.startCells[1]) {
            // Distances are stored row-major, so cell (x, y) is at x + y × width.
            const std::vector<std::int32_t> distance = battle::distanceFields(rules, {from});
            for (const Cell to : rules.startCells[2]) {
                // Twelve or more steps apart, for every pair of start cells across the teams.
                EXPECT_GE(distance[to.x + to.y * rules.width], 12) << from.x << "," << from.y;
            }
        }
    }
}

TEST_F(ShippedMaps, EveryWalkableCellCanBeReached)
{
    for (const ShippedMap& map : maps) {
        SCOPED_TRACE("carte " + std::to_string(map.id));
        const BattleMap& rules = map.rules;
        // Measured from all of team 1's start cells; a negative distance means the cell was never
        // reached.
        const std::vector<std::int32_t> distance = battle::distanceFields(rules, rules.startCells[1]);
        for (std::int32_t y = 0; y < rules.height; ++y) {
            for (std::int32_t x = 0; x < rules.width; ++x) {
                if (rules.isWalkable(Cell{x, y})) {
                    EXPECT_GE(distance[x + y * rules.width], 0) << "case isolée " << x << "," << y;
                }
            }
        }
    }
}

} // namespace
} // namespace sk::assets_test
