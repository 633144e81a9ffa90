// A cast command in the middle of a 2v2 fight on the shipped content (run from
// the repository root so that ./assets resolves).

#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/engine/BattleEngine.h"
#include "BattleEngineLib/rules/CentreCells.h"
#include "BattleEngineLib/rules/SpellRules.h"

#include "bench/BenchFight.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using namespace sk::battle;

// Round 4 of a 2v2 on map 1: the mage (fighter 0) plays, with the archer
// (fighter 1) in reach of its first spell and already carrying the effects of
// an earlier cast.
struct MidFight {
    GameData data;
    std::unique_ptr<BattleEngine> engine;
    BattleState base;
    Cell target;
    std::string error;

    MidFight()
    {
        engine = sk::bench::startShippedFight(data, 1, 7, error);
        if (!engine) {
            return;
        }
        BattleEngine& e = *engine;

        // Everyone near the centre; the mage's turn in round 4.
        const std::vector<Cell> centre = centreCells(e.map);
        e.state.fighters[0].cell = centre.front();
        const auto free = [&e](Cell cell) { return e.state.isOpen(e.map, cell) && e.state.fighterAt(cell) == nullptr; };
        const SpellDef* bolt = data.spellForSlot(e.state.fighters[0], 0);
        if (bolt == nullptr) {
            error = "sort introuvable";
            return;
        }
        std::optional<Cell> aim;
        for (int y = 0; y < e.map.height && !aim; ++y) {
            for (int x = 0; x < e.map.width && !aim; ++x) {
                const Cell cell(x, y);
                const int distance = std::abs(cell.x - centre.front().x) + std::abs(cell.y - centre.front().y);
                if (distance < 2 || distance > 4 || !free(cell)) {
                    continue;
                }
                e.state.fighters[1].cell = cell;
                if (checkCastTarget(e.state, e.map, data, e.state.fighters[0], *bolt, cell).empty()) {
                    aim = cell;
                }
            }
        }
        if (!aim) {
            error = "aucune cible";
            return;
        }
        target = *aim;
        int placed = 2;
        for (int y = 0; y < e.map.height && placed < 4; ++y) {
            for (int x = 0; x < e.map.width && placed < 4; ++x) {
                if (free(Cell(x, y)) && std::abs(x - target.x) + std::abs(y - target.y) == 2) {
                    e.state.fighters[static_cast<std::size_t>(placed++)].cell = Cell(x, y);
                }
            }
        }
        e.state.round = 4;
        for (std::size_t i = 0; i < e.state.order.size(); ++i) {
            if (e.state.order[i] == 0) {
                e.state.turnIndex = static_cast<std::int32_t>(i);
            }
        }
        // An earlier cast of the mage's second spell leaves its effects on the archer.
        e.state.fighters[0].ap = 6;
        e.cast(0, 1, target, 0);
        Fighter& mage = e.state.fighters[0];
        mage.ap = 6;
        mage.castsThisTurn.clear();
        mage.castsPerTarget.clear();
        mage.cooldowns.clear();
        e.takeEvents();
        base = e.state;
        if (!checkCastTarget(base, e.map, data, mage, *bolt, target).empty()) {
            error = "cible refusée";
        }
    }
};

// Each iteration restores the prepared state, so that every cast meets the
// same fight; BM_RestoreMidFight2v2 measures that restore alone.
template <typename Step>
void runOnMidFight(benchmark::State& bench, Step step)
{
    MidFight fight;
    if (!fight.error.empty()) {
        bench.SkipWithError(fight.error.c_str());
        return;
    }
    BattleEngine& engine = *fight.engine;
    for (auto _ : bench) {
        engine.state = fight.base;
        engine.pending = nlohmann::json::array();
        if (!step(engine, fight.target)) {
            bench.SkipWithError("sort refusé");
            return;
        }
    }
}

void BM_CastOnMidFight2v2(benchmark::State& bench)
{
    runOnMidFight(bench, [](BattleEngine& engine, Cell target) {
        CommandResult result = engine.cast(0, 0, target, 1'000);
        benchmark::DoNotOptimize(result);
        return result.ok;
    });
}
BENCHMARK(BM_CastOnMidFight2v2)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_RestoreMidFight2v2(benchmark::State& bench)
{
    runOnMidFight(bench, [](BattleEngine& engine, Cell) {
        benchmark::DoNotOptimize(engine.state);
        return true;
    });
}
BENCHMARK(BM_RestoreMidFight2v2)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
