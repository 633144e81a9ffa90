// validTargets settles line of sight for many targets at once (one walk per ray
// from the caster, in integers). These tests hold it to the plain definitions on
// random maps: checkCastTarget cell by cell, and the single-walk hasLineOfSight.

#include "BattleEngineLib/rules/Geometry.h"
#include "BattleEngineLib/rules/SightWalk.h"
#include "BattleEngineLib/rules/SpellRules.h"
#include "RulesTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace rulestest;
using sk::battle::LaunchPattern;
using sk::battle::SpellTarget;

struct RandomBattle {
    BattleMap map;
    BattleState state;
};

// A map of the given size with obstacles, holes, sight-only pillars, fighters
// of both teams (some dead, some stacked with walls), wall blocks of every kind
// (two on one cell now and then) and cells closed by the ring. Fighter 0 is the
// caster.
RandomBattle randomBattle(std::mt19937& random, int width, int height, int density) {
    RandomBattle battle{BattleMap(width, height), {}};
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    auto anyCell = [&] {
        return Cell(static_cast<int>(random() % static_cast<unsigned>(width)),
                    static_cast<int>(random() % static_cast<unsigned>(height)));
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (chance(density)) {
                const int kind = static_cast<int>(random() % 3);
                battle.map.setCell(Cell(x, y), kind == 1, kind != 2);
            }
        }
    }
    const int fighters = 2 + static_cast<int>(random() % 8);
    for (int id = 0; id < fighters; ++id) {
        Fighter& fighter = addFighter(battle.state, id, 1 + id % 2, anyCell());
        fighter.alive = id == 0 || chance(80);
    }
    const int blocks = static_cast<int>(random() % 10);
    for (int i = 0; i < blocks; ++i) {
        const Cell cell = chance(15) ? battle.state.fighters[random() % battle.state.fighters.size()].cell : anyCell();
        battle.state.blocks.push_back(makeBlock(cell, chance(50), chance(50)));
        if (chance(20)) {
            battle.state.blocks.push_back(makeBlock(cell, chance(50), chance(50)));
        }
    }
    const int closed = static_cast<int>(random() % 12);
    for (int i = 0; i < closed; ++i) {
        battle.state.closeCell(anyCell());
    }
    return battle;
}

// The map cells, row by row, that isInRange accepts one at a time.
std::vector<Cell> inRangeOneByOne(const RandomBattle& battle, const GameData& data, const SpellDef& spell) {
    const Fighter& caster = battle.state.fighters.front();
    const int bound = battle.state.maxRange(data, caster, spell);
    std::vector<Cell> cells;
    for (int y = 0; y < battle.map.height; ++y) {
        for (int x = 0; x < battle.map.width; ++x) {
            if (sk::battle::isInRange(battle.map, caster.cell, spell, bound, Cell(x, y))) {
                cells.emplace_back(x, y);
            }
        }
    }
    return cells;
}

// The cells of rangeCells that checkCastTarget accepts, one at a time.
std::vector<Cell> acceptedOneByOne(const RandomBattle& battle, const GameData& data, const SpellDef& spell) {
    const Fighter& caster = battle.state.fighters.front();
    std::vector<Cell> accepted;
    for (Cell cell : rangeCells(battle.state, battle.map, data, caster, spell)) {
        if (checkCastTarget(battle.state, battle.map, data, caster, spell, cell).empty()) {
            accepted.push_back(cell);
        }
    }
    return accepted;
}

// Every cell of the map (in range or not) and the ring of cells around it, with
// either way of settling and a reach that leaves the far cells to walks of
// their own or none.
void expectFanMatchesSingleWalks(const RandomBattle& battle, const sk::battle::SightGrid& grid, Cell origin,
                                 const std::string& where) {
    using Settle = sk::battle::SightFan::Settle;
    for (Settle settle : {Settle::Sweep, Settle::Rays}) {
        for (int reach : {3, 1000}) {
            sk::battle::SightFan fan(grid, origin, reach, settle);
            for (int y = -1; y <= battle.map.height; ++y) {
                for (int x = -1; x <= battle.map.width; ++x) {
                    const Cell target(x, y);
                    ASSERT_EQ(fan.sees(target), battle.state.hasLineOfSight(battle.map, origin, target))
                        << where << ", map " << battle.map.width << "x" << battle.map.height << ", from ("
                        << origin.x << ", " << origin.y << ") to (" << x << ", " << y << "), reach " << reach
                        << (settle == Settle::Sweep ? ", sweep" : ", rays");
                }
            }
        }
    }
}

TEST(ValidTargetsSharedWalk, sameCellsAsCheckingEachCellOnRandomMaps) {
    const LaunchPattern launches[] = {LaunchPattern::CIRCLE, LaunchPattern::LINE, LaunchPattern::DIAGONAL,
                                      LaunchPattern::STAR, LaunchPattern::SELF};
    const SpellTarget kinds[] = {SpellTarget::ANY,       SpellTarget::FREE_CELL, SpellTarget::FREE_CELL_OR_ALLY,
                                 SpellTarget::CHARACTER, SpellTarget::ENEMY,     SpellTarget::ALLY,
                                 SpellTarget::ALLY_OR_SELF};
    // {min, max}: near, mid, ranges from 0, and ranges past any map side.
    const int ranges[][2] = {{1, 3}, {0, 6}, {2, 12}, {0, 200}, {5, 1000}};

    std::mt19937 random(20261214);
    for (int round = 0; round < 60; ++round) {
        const int width = 1 + static_cast<int>(random() % 40);
        const int height = 1 + static_cast<int>(random() % 40);
        const RandomBattle battle = randomBattle(random, width, height, static_cast<int>(random() % 40));
        const Fighter& caster = battle.state.fighters.front();
        for (LaunchPattern launch : launches) {
            for (const auto& range : ranges) {
                SpellDef spell = makeSpell("sort", range[0], range[1], launch,
                                           kinds[random() % std::size(kinds)]);
                spell.lineOfSight = random() % 4 != 0;
                spell.castsPerTarget = static_cast<int>(random() % 2);
                if (random() % 2 == 0) {
                    spell.effects.push_back(damageEffect());
                }
                const GameData data = dataWithClass({spell});
                if (launch != LaunchPattern::SELF) {
                    ASSERT_EQ(rangeCells(battle.state, battle.map, data, caster, spell),
                              inRangeOneByOne(battle, data, spell))
                        << "round " << round << ", launch " << static_cast<int>(launch) << ", range " << range[0]
                        << "-" << range[1];
                }
                const std::vector<Cell> expected = acceptedOneByOne(battle, data, spell);
                ASSERT_EQ(validTargets(battle.state, battle.map, data, caster, spell), expected)
                    << "round " << round << ", map " << width << "x" << height << ", caster (" << caster.cell.x
                    << ", " << caster.cell.y << "), launch " << static_cast<int>(launch) << ", range "
                    << range[0] << "-" << range[1];
            }
        }
    }
}

TEST(ValidTargetsSharedWalk, castsPerTargetStillRefusesAFullTarget) {
    BattleState state;
    const BattleMap map(9, 9);
    addFighter(state, 0, 1, Cell(1, 1));
    addFighter(state, 1, 2, Cell(5, 1));
    addFighter(state, 2, 2, Cell(1, 6));
    state.fighters[0].castsPerTarget["sort"][1] = 2;
    SpellDef spell = makeSpell("sort", 1, 20, LaunchPattern::CIRCLE, SpellTarget::ENEMY);
    spell.lineOfSight = true;
    spell.castsPerTarget = 2;
    const GameData data = dataWithClass({spell});
    EXPECT_EQ(validTargets(state, map, data, state.fighters[0], spell), std::vector<Cell>{Cell(1, 6)});
}

// From every kind of origin, including corners, edges and a caster off the map.
TEST(ValidTargetsSharedWalk, fanSeesExactlyWhatTheSingleWalkSees) {
    std::mt19937 random(64064);
    for (int round = 0; round < 40; ++round) {
        const int width = 1 + static_cast<int>(random() % (round < 30 ? 32 : 64));
        const int height = 1 + static_cast<int>(random() % (round < 30 ? 32 : 64));
        const RandomBattle battle = randomBattle(random, width, height, static_cast<int>(random() % 50));
        const sk::battle::SightGrid grid(battle.state, battle.map);
        std::vector<Cell> origins = {Cell(0, 0), Cell(width - 1, height - 1), Cell(width / 2, height / 2),
                                     Cell(-1, height / 2)};
        for (int i = 0; i < 4; ++i) {
            origins.emplace_back(static_cast<int>(random() % static_cast<unsigned>(width)),
                                 static_cast<int>(random() % static_cast<unsigned>(height)));
        }
        for (Cell origin : origins) {
            expectFanMatchesSingleWalks(battle, grid, origin, "round " + std::to_string(round));
        }
    }
}

// Crowded maps put many corners between two blockers on the segments, and
// strips of one or two cells keep every segment along an edge.
TEST(ValidTargetsSharedWalk, fanSeesExactlyWhatTheSingleWalkSeesOnCrowdedAndNarrowMaps) {
    std::mt19937 random(7031);
    const int sizes[][2] = {{1, 64}, {64, 1}, {2, 50}, {50, 3}, {24, 24}, {64, 64}};
    for (int round = 0; round < 24; ++round) {
        const int width = sizes[round % std::size(sizes)][0];
        const int height = sizes[round % std::size(sizes)][1];
        const RandomBattle battle = randomBattle(random, width, height, 50 + static_cast<int>(random() % 45));
        const sk::battle::SightGrid grid(battle.state, battle.map);
        for (int i = 0; i < 3; ++i) {
            const Cell origin(static_cast<int>(random() % static_cast<unsigned>(width)),
                              static_cast<int>(random() % static_cast<unsigned>(height)));
            expectFanMatchesSingleWalks(battle, grid, origin, "crowded round " + std::to_string(round));
        }
    }
}

}  // namespace
