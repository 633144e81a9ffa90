// Speed of the computer-controlled fighters' decisions on mid-fight 2 v 2
// states of every shipped tournament map, of whole headless fights between
// greedy bots, and of a cancelled search. Run from the repository root so
// that ./assets resolves. Each decision is timed on its own and the median and
// 95th percentile are reported as counters (milliseconds).

#include "BattleEngineLib/bots/BotDecision.h"
#include "tests/BattleEngineLib/bots/BotFightsSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

namespace {

using namespace sk::battle;
using Clock = std::chrono::steady_clock;

struct Sample {
    const BattleMap* map = nullptr;
    BattleState state;
    int fighter = 0;
};

// The shipped content and the mid-fight states: the state at the first
// decision of every turn from round 2 to round 8 of fights between a search
// team and a greedy team, with at least three fighters alive, thinned to at
// most 24 per map. A turn's first decision is the dearest: all AP and MP left.
struct Content : botfights::ShippedTournament {
    std::vector<Sample> samples;

    Content()
    {
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        for (const botfights::TournamentMap& map : maps) {
            std::vector<Sample> found;
            for (std::uint32_t seed = 1; seed <= 3; ++seed) {
                botfights::FightSetup setup{&data, map.rules, seed, botfights::optionsForDifficulty(2),
                                            botfights::optionsForDifficulty(1)};
                int lastTurn = -1;
                auto record = [&](const BattleState& state, const BattleMap&, const GameData&, int fighter,
                                  std::mt19937& rng, BotOptions options) {
                    const int alive = static_cast<int>(std::count_if(
                        state.fighters.begin(), state.fighters.end(), [](const Fighter& f) { return f.alive; }));
                    const int turn = state.round * 100 + state.turnIndex;
                    if (turn != lastTurn && state.round >= 2 && state.round <= 8 && alive >= 3) {
                        found.push_back({&map.rules, state, fighter});
                    }
                    lastTurn = turn;
                    return decideBotAction(state, map.rules, data, fighter, rng, options);
                };
                botfights::playFight(setup, {}, record);
            }
            const std::size_t step = std::max<std::size_t>(1, found.size() / 24);
            for (std::size_t i = 0; i < found.size() && i / step < 24; i += step) {
                samples.push_back(found[i]);
            }
        }
    }
};

const Content& content()
{
    static const Content loaded;
    return loaded;
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void reportTimes(benchmark::State& state, const std::vector<double>& milliseconds)
{
    state.counters["median_ms"] = percentile(milliseconds, 0.5);
    state.counters["p95_ms"] = percentile(milliseconds, 0.95);
    state.counters["max_ms"] = percentile(milliseconds, 1.0);
    state.counters["decisions"] = static_cast<double>(milliseconds.size());
}

// One decision on each sample state per iteration, each timed on its own.
void decisionOnSamples(benchmark::State& state, int difficulty)
{
    const Content& shipped = content();
    const BotOptions options = botfights::optionsForDifficulty(difficulty);
    std::vector<double> times;
    for (auto _ : state) {
        for (const Sample& sample : shipped.samples) {
            std::mt19937 rng(7);
            const auto start = Clock::now();
            BotAction action = decideBotAction(sample.state, *sample.map, shipped.data, sample.fighter, rng, options);
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            benchmark::DoNotOptimize(action);
        }
    }
    reportTimes(state, times);
}

void BM_SearchDecision(benchmark::State& state)
{
    decisionOnSamples(state, 2);
}
BENCHMARK(BM_SearchDecision)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GreedyDecision(benchmark::State& state)
{
    decisionOnSamples(state, 1);
}
BENCHMARK(BM_GreedyDecision)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GreedyDecisionWithBlunders(benchmark::State& state)
{
    decisionOnSamples(state, 0);
}
BENCHMARK(BM_GreedyDecisionWithBlunders)->Iterations(3)->Unit(benchmark::kMillisecond);

// Whole greedy 2 v 2 fights, maps in turn; items per second = fights a second.
void BM_GreedyFights(benchmark::State& state)
{
    const Content& shipped = content();
    std::uint32_t seed = 100;
    std::int64_t fights = 0;
    for (auto _ : state) {
        const botfights::TournamentMap& map = shipped.maps[seed % shipped.maps.size()];
        botfights::FightSetup setup{&shipped.data, map.rules, seed++, botfights::optionsForDifficulty(1),
                                    botfights::optionsForDifficulty(1)};
        const botfights::FightResult result = botfights::playFight(setup);
        benchmark::DoNotOptimize(result.winner);
        ++fights;
    }
    state.SetItemsProcessed(fights);
}
BENCHMARK(BM_GreedyFights)->MinTime(3.0)->Unit(benchmark::kMillisecond);

// How long a search decision goes on once its cancel flag is set, the flag
// being set a few milliseconds after it started (a screen closing, another
// key asked for).
void BM_CancelledSearch(benchmark::State& state)
{
    const Content& shipped = content();
    std::vector<double> times;
    for (auto _ : state) {
        for (const Sample& sample : shipped.samples) {
            std::atomic<bool> cancel{false};
            BotOptions options = botfights::optionsForDifficulty(2);
            options.cancel = &cancel;
            std::future<void> decision = std::async(std::launch::async, [&] {
                std::mt19937 rng(7);
                benchmark::DoNotOptimize(
                    decideBotAction(sample.state, *sample.map, shipped.data, sample.fighter, rng, options));
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            const auto asked = Clock::now();
            cancel = true;
            decision.wait();
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
        }
    }
    reportTimes(state, times);
}
BENCHMARK(BM_CancelledSearch)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
