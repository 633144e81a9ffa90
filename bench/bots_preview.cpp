// The cast preview and the bot decision service on a mid-fight 2v2 state of the
// shipped content (run from the repository root so that ./assets resolves).
//
// The preview runs on the main thread whenever the hovered cell changes; the
// service's destructor blocks the screen that closes while a search runs.

#include "BattleEngineLib/bots/AsyncBotDecision.h"
#include "BattleEngineLib/bots/BotDecision.h"
#include "BattleEngineLib/bots/CastPreview.h"
#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/engine/BattleEngine.h"
#include "BattleEngineLib/rules/SpellRules.h"

#include "bench/BenchFight.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace sk::battle;
using Clock = std::chrono::steady_clock;

// A 2v2 on map 1 played by greedy bots from a fixed seed into round kRound;
// then the cast of the fighter whose turn it is that touches the most fighters
// and blocks.
struct MidFight {
    static constexpr int kRound = 5;

    GameData data;
    BattleMap map;
    BattleState state;
    int fighterId = -1;
    int slot = -1;
    Cell target;
    std::size_t rows = 0;
    std::string error;

    MidFight()
    {
        const std::unique_ptr<BattleEngine> started = sk::bench::startShippedFight(data, 1, 11, error);
        if (!started) {
            return;
        }
        BattleEngine& engine = *started;
        playInto(engine, kRound);
        if (engine.state.phase != Phase::FIGHT) {
            error = "le combat s'est terminé trop tôt";
            return;
        }
        map = engine.map;
        state = engine.state;
        fighterId = state.currentFighterId();
        pickCast();
    }

    // Greedy bots play until the given round starts (at most 12 actions a turn).
    static void playInto(BattleEngine& engine, int round)
    {
        std::mt19937 rng(3);
        BotOptions options;
        options.blunderPercent = 10;
        while (engine.state.phase == Phase::FIGHT && engine.state.round < round) {
            const int id = engine.state.currentFighterId();
            for (int action = 0; action < 12 && engine.state.currentFighterId() == id; ++action) {
                const BotAction chosen = decideBotAction(engine.state, engine.map, *engine.gameData, id, rng, options);
                CommandResult result;
                if (chosen.kind == BotAction::Kind::Cast) {
                    result = engine.cast(id, chosen.slot, chosen.cell, 0);
                } else if (chosen.kind == BotAction::Kind::Move) {
                    result = engine.move(id, chosen.path, 0);
                } else {
                    break;
                }
                if (!result.ok) {
                    break;
                }
            }
            if (engine.state.phase == Phase::FIGHT && engine.state.currentFighterId() == id) {
                engine.endTurn(id, 0);
            }
            engine.takeEvents();
        }
    }

    void pickCast()
    {
        const Fighter* caster = state.findFighter(fighterId);
        if (caster == nullptr) {
            error = "aucun combattant";
            return;
        }
        for (int s = 0; s < 4; ++s) {
            const SpellDef* spell = data.spellForSlot(*caster, s);
            if (spell == nullptr || !checkCastCost(*caster, *spell).empty()) {
                continue;
            }
            for (const Cell cell : validTargets(state, map, data, *caster, *spell)) {
                const std::size_t count = previewCast(state, map, data, fighterId, s, cell).size();
                if (count > rows) {
                    rows = count;
                    slot = s;
                    target = cell;
                }
            }
        }
        if (rows == 0) {
            error = "aucun sort ne touche personne";
        }
    }
};

// The shared mid-fight state; null (and the benchmark skipped) when it could
// not be built.
const MidFight* midFightFor(benchmark::State& bench)
{
    static const MidFight fight;
    if (!fight.error.empty()) {
        bench.SkipWithError(fight.error.c_str());
        return nullptr;
    }
    return &fight;
}

// Median and 95th percentile of the timed calls, in microseconds.
void reportSpread(benchmark::State& bench, std::vector<double> micros)
{
    if (micros.empty()) {
        return;
    }
    std::sort(micros.begin(), micros.end());
    bench.counters["median_us"] = micros[micros.size() / 2];
    bench.counters["p95_us"] = micros[std::min(micros.size() - 1, micros.size() * 95 / 100)];
    bench.counters["worst_us"] = micros.back();
}

void BM_PreviewCastMidFight(benchmark::State& bench)
{
    const MidFight* ready = midFightFor(bench);
    if (ready == nullptr) {
        return;
    }
    const MidFight& fight = *ready;
    std::vector<double> micros;
    for (auto _ : bench) {
        const auto start = Clock::now();
        auto rows = previewCast(fight.state, fight.map, fight.data, fight.fighterId, fight.slot, fight.target);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        benchmark::DoNotOptimize(rows);
    }
    bench.counters["rows"] = static_cast<double>(fight.rows);
    reportSpread(bench, std::move(micros));
}
BENCHMARK(BM_PreviewCastMidFight);

// Every valid target of every castable slot, as a pointer sweeping the map.
void BM_PreviewCastEveryTarget(benchmark::State& bench)
{
    const MidFight* ready = midFightFor(bench);
    if (ready == nullptr) {
        return;
    }
    const MidFight& fight = *ready;
    const Fighter& caster = *fight.state.findFighter(fight.fighterId);
    std::vector<std::pair<int, Cell>> casts;
    for (int s = 0; s < 4; ++s) {
        if (const SpellDef* spell = fight.data.spellForSlot(caster, s)) {
            for (const Cell cell : validTargets(fight.state, fight.map, fight.data, caster, *spell)) {
                casts.emplace_back(s, cell);
            }
        }
    }
    std::vector<double> micros;
    std::size_t next = 0;
    for (auto _ : bench) {
        const auto& [s, cell] = casts[next++ % casts.size()];
        const auto start = Clock::now();
        auto rows = previewCast(fight.state, fight.map, fight.data, fight.fighterId, s, cell);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        benchmark::DoNotOptimize(rows);
    }
    bench.counters["casts"] = static_cast<double>(casts.size());
    reportSpread(bench, std::move(micros));
}
BENCHMARK(BM_PreviewCastEveryTarget);

void BM_ReachableNextTurn(benchmark::State& bench)
{
    const MidFight* ready = midFightFor(bench);
    if (ready == nullptr) {
        return;
    }
    const MidFight& fight = *ready;
    const Fighter& fighter = *fight.state.findFighter(fight.fighterId);
    for (auto _ : bench) {
        auto cells = reachableNextTurn(fight.state, fight.map, fight.data, fighter);
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_ReachableNextTurn);

// A screen closing while a search-mode decision runs: the time its service's
// destructor blocks (goal: within 50 ms).
void BM_CloseWhileSearching(benchmark::State& bench)
{
    const MidFight* ready = midFightFor(bench);
    if (ready == nullptr) {
        return;
    }
    const MidFight& fight = *ready;
    BotOptions options;
    options.search = true;
    // How long the whole search takes here, so the screen closes in the middle
    // of it.
    const auto searchStart = Clock::now();
    std::mt19937 rng(1);
    benchmark::DoNotOptimize(decideBotAction(fight.state, fight.map, fight.data, fight.fighterId, rng, options));
    const auto searchTime = Clock::now() - searchStart;
    bench.counters["search_us"] = std::chrono::duration<double, std::micro>(searchTime).count();
    std::vector<double> micros;
    int round = 0;
    for (auto _ : bench) {
        auto service = std::make_unique<sk::AsyncBotDecision>();
        service->request({fight.fighterId, 300, round++}, fight.state, fight.map, fight.data, 1, options);
        // Let the search get going before the screen closes.
        std::this_thread::sleep_for(searchTime / 3);
        const auto start = Clock::now();
        service.reset();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        bench.SetIterationTime(elapsed);
        micros.push_back(elapsed * 1e6);
    }
    reportSpread(bench, std::move(micros));
}
BENCHMARK(BM_CloseWhileSearching)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
