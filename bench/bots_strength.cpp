// Strength of the bot difficulties against each other: for each pair, 40
// seeded 2 v 2 fights on the shipped tournament maps in turn, sides swapped
// every other fight so that neither side's start counts. Prints the win rates
// as a table after the benchmark figures. Run from the repository root.

#include "tests/BattleEngineLib/bots/BotFightsSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace {

using namespace sk::battle;

// Forty fights make twenty pairs; both fights of a pair share one seed and one map and differ only
// in which side each difficulty plays.
constexpr int kFights = 40;

// Counts are kept from the point of view of the first difficulty named in the arguments, not of
// team 1 or team 2; unfinished fights count toward neither win column.
struct Tally {
    int fights = 0;
    int firstWins = 0;
    int secondWins = 0;
    int unfinished = 0;
    int rounds = 0;
};

// Exits the whole process when the shipped tournament content failed to load, since no match can
// run without it.
struct Content : botfights::ShippedTournament {
    Content()
    {
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
    }
};

const Content& content()
{
    static const Content loaded;
    return loaded;
}

// Outlives each benchmark run so that printReport, called after all benchmarks finish, can read
// every pair's result; keyed by (first, second) difficulty.
std::map<std::pair<int, int>, Tally>& tallies()
{
    static std::map<std::pair<int, int>, Tally> all;
    return all;
}

// Difficulty range(0) against difficulty range(1).
void BM_Match(benchmark::State& state)
{
    const int first = static_cast<int>(state.range(0));
    const int second = static_cast<int>(state.range(1));
    const Content& shipped = content();
    Tally tally;
    for (auto _ : state) {
        // Reset each iteration, so only the last iteration's forty fights are kept and reported.
        tally = {};
        for (int i = 0; i < kFights; ++i) {
            const bool swapped = i % 2 == 1;
            // The map index advances once per pair: with three maps, fights 0 and 1 use map 0,
            // fights 2 and 3 map 1, fights 4 and 5 map 2, fights 6 and 7 map 0 again.
            const botfights::TournamentMap& map = shipped.maps[static_cast<std::size_t>(i / 2) % shipped.maps.size()];
            botfights::FightSetup setup;
            setup.data = &shipped.data;
            setup.map = map.rules;
            // Both sides of a swapped pair play the same draws.
            setup.seed = 1000 + static_cast<std::uint32_t>(i / 2);
            setup.team1 = botfights::optionsForDifficulty(swapped ? second : first);
            setup.team2 = botfights::optionsForDifficulty(swapped ? first : second);
            const botfights::FightResult result = botfights::playFight(setup);
            ++tally.fights;
            tally.rounds += result.rounds;
            if (!result.ended) {
                ++tally.unfinished;
            } else if ((result.winner == 1) != swapped) {
                ++tally.firstWins;
            } else {
                ++tally.secondWins;
            }
        }
    }
    tallies()[{first, second}] = tally;
    state.counters["first_win_pct"] = 100.0 * tally.firstWins / tally.fights;
    state.counters["second_win_pct"] = 100.0 * tally.secondWins / tally.fights;
    state.counters["mean_rounds"] = static_cast<double>(tally.rounds) / tally.fights;
}
BENCHMARK(BM_Match)
    ->ArgNames({"first", "second"})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({1, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

void printReport()
{
    std::printf("\nWin rates over %d fights per pair (sides swapped every other fight):\n", kFights);
    // Pairs print in the map's key order, ascending by first then second difficulty, not in
    // registration order; a pair filtered out of the run is absent.
    for (const auto& [pair, tally] : tallies()) {
        std::printf("  %-9s vs %-9s : %5.1f %% - %5.1f %%  (unfinished %d, mean rounds %.1f)\n",
                    botfights::difficultyName(pair.first), botfights::difficultyName(pair.second),
                    100.0 * tally.firstWins / tally.fights, 100.0 * tally.secondWins / tally.fights,
                    tally.unfinished, static_cast<double>(tally.rounds) / tally.fights);
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Called after Shutdown so the table comes after the benchmark figures.
    printReport();
    return 0;
}
