// Movement searches on a 64 x 64 map.

#include "BattleEngineLib/rules/Paths.h"

#include <benchmark/benchmark.h>

namespace {

using namespace sk::battle;

constexpr int kSide = 64;

// A 64 x 64 map with a pillar wherever (x*7 + y*13) % 11 == 0; for example (0,0) is one and (1,0)
// is not. Fighter cells are set after the pillars, so a start cell stays open even if the formula
// hit it.
struct Arena {
    BattleMap map{kSide, kSide};
    BattleState state;
    Arena() {
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if ((x * 7 + y * 13) % 11 == 0) {
                    map.setCell(Cell(x, y), false, true);
                }
            }
        }
        // Fighter 0 searches from the centre, on team 1 with fighter 1, against fighters 2 and 3.
        const Cell cells[] = {Cell(32, 32), Cell(34, 29), Cell(28, 36), Cell(37, 35)};
        for (int i = 0; i < 4; ++i) {
            Fighter fighter;
            fighter.id = i;
            fighter.team = i < 2 ? 1 : 2;
            fighter.cell = cells[i];
            fighter.ap = 6;
            fighter.mp = 6;
            map.setCell(cells[i], true, false);
            state.fighters.push_back(fighter);
        }
    }
};

// A search from fighter 0, which has 6 mp; the cells counter keeps the last iteration's count.
void BM_ReachableCells_6Mp(benchmark::State& bench) {
    const Arena arena;
    std::size_t found = 0;
    for (auto _ : bench) {
        const auto cells = reachableCells(arena.state, arena.map, arena.state.fighters[0]);
        found = cells.size();
        benchmark::DoNotOptimize(cells.data());
    }
    bench.counters["cells"] = static_cast<double>(found);
}
BENCHMARK(BM_ReachableCells_6Mp)->Repetitions(9)->ReportAggregatesOnly(true);

// The goal (62,1) lies near the far corner and is not a pillar: 62*7 + 1*13 = 447, and 447 % 11 =
// 7.
void BM_FindPath_AcrossTheMap(benchmark::State& bench) {
    const Arena arena;
    std::size_t steps = 0;
    for (auto _ : bench) {
        const auto path = findPath(arena.state, arena.map, arena.state.fighters[0], Cell(kSide - 2, 1));
        steps = path.size();
        benchmark::DoNotOptimize(path.data());
    }
    bench.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_FindPath_AcrossTheMap)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
