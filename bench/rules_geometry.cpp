// Cast targeting and line of sight on a 64 x 64 map, as the bots and the battle
// screen ask them for every spell of every simulated position.

#include "BattleEngineLib/rules/Geometry.h"
#include "BattleEngineLib/rules/SpellRules.h"

#include <benchmark/benchmark.h>

namespace {

using namespace sk::battle;

constexpr int kSide = 64;

// About one cell in eleven is a pillar that blocks movement and sight.
BattleMap pillaredMap() {
    BattleMap map(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if ((x * 7 + y * 13) % 11 == 0) {
                map.setCell(Cell(x, y), false, true);
            }
        }
    }
    return map;
}

struct Arena {
    BattleMap map = pillaredMap();
    BattleState state;
    GameData data;
    Arena() {
        const Cell cells[] = {Cell(30, 31), Cell(34, 29), Cell(28, 36), Cell(37, 35)};
        for (int i = 0; i < 4; ++i) {
            Fighter fighter;
            fighter.id = i;
            fighter.team = i < 2 ? 1 : 2;
            fighter.classId = 1;
            fighter.cell = cells[i];
            fighter.ap = 6;
            fighter.mp = 6;
            map.setCell(cells[i], true, false);
            state.fighters.push_back(fighter);
        }
        ClassDef classDef;
        classDef.id = 1;
        data.classes.push_back(classDef);
    }
};

SpellDef spellReaching(int rangeMin, int rangeMax, LaunchPattern launch, SpellTarget target) {
    SpellDef spell;
    spell.id = "bench";
    spell.rangeMin = rangeMin;
    spell.rangeMax = rangeMax;
    spell.launch = launch;
    spell.target = target;
    spell.lineOfSight = true;
    return spell;
}

void runValidTargets(benchmark::State& bench, const SpellDef& spell, const Arena& arena = Arena()) {
    std::size_t found = 0;
    for (auto _ : bench) {
        const auto cells = validTargets(arena.state, arena.map, arena.data, arena.state.fighters[0], spell);
        found = cells.size();
        benchmark::DoNotOptimize(cells.data());
    }
    bench.counters["targets"] = static_cast<double>(found);
}

void BM_ValidTargets_Circle1to8(benchmark::State& bench) {
    runValidTargets(bench, spellReaching(1, 8, LaunchPattern::CIRCLE, SpellTarget::ANY));
}
BENCHMARK(BM_ValidTargets_Circle1to8)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ValidTargets_Enemy1to12(benchmark::State& bench) {
    runValidTargets(bench, spellReaching(1, 12, LaunchPattern::CIRCLE, SpellTarget::ENEMY));
}
BENCHMARK(BM_ValidTargets_Enemy1to12)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ValidTargets_Star1to20(benchmark::State& bench) {
    runValidTargets(bench, spellReaching(1, 20, LaunchPattern::STAR, SpellTarget::FREE_CELL));
}
BENCHMARK(BM_ValidTargets_Star1to20)->Repetitions(9)->ReportAggregatesOnly(true);

// The worst case: a spell that reaches the whole map.
void BM_ValidTargets_WholeMap(benchmark::State& bench) {
    runValidTargets(bench, spellReaching(0, 2 * kSide, LaunchPattern::CIRCLE, SpellTarget::ANY));
}
BENCHMARK(BM_ValidTargets_WholeMap)->Repetitions(9)->ReportAggregatesOnly(true);

// The same spell on a map without pillars: every ray runs to the map's edge
// unless a fighter stands in the way.
void BM_ValidTargets_WholeOpenMap(benchmark::State& bench) {
    Arena arena;
    arena.map = BattleMap(kSide, kSide);
    runValidTargets(bench, spellReaching(0, 2 * kSide, LaunchPattern::CIRCLE, SpellTarget::ANY), arena);
}
BENCHMARK(BM_ValidTargets_WholeOpenMap)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_HasLineOfSight_AcrossTheMap(benchmark::State& bench) {
    Arena arena;
    // Clear lines from edge to edge, so the walk goes all the way; the fighters
    // stay in the state and are looked up at every step.
    arena.map = BattleMap(kSide, kSide);
    bool sees = false;
    for (auto _ : bench) {
        sees = arena.state.hasLineOfSight(arena.map, Cell(0, 0), Cell(kSide - 1, kSide - 1));
        benchmark::DoNotOptimize(sees);
        sees = arena.state.hasLineOfSight(arena.map, Cell(0, 5), Cell(kSide - 1, 20));
        benchmark::DoNotOptimize(sees);
    }
    bench.counters["sees"] = sees ? 1 : 0;
}
BENCHMARK(BM_HasLineOfSight_AcrossTheMap)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
