// Full snapshot of a mid-fight 2v2: written, dumped as compact text, parsed
// and read back into a mirror (the "BI" path from engine to client).

#include "BattleEngineLib/engine/SnapshotText.h"
#include "tests/BattleEngineLib/engine/SnapshotFixtures.h"

#include <benchmark/benchmark.h>

namespace {

using namespace sk::battle;

// The whole round trip in one iteration. The mirror and its map outlive the loop, so each fromJson
// reads into the state left by the one before.
void SnapshotWriteDumpParseRead(benchmark::State& run)
{
    const BattleState state = fixtures::midFight2v2();
    const BattleMap map = fixtures::mapWithStarts();
    BattleState mirror;
    BattleMap mirrorMap = map;
    std::size_t bytes = 0;
    for (auto _ : run) {
        // toJson gets the same arguments in all three snapshot benchmarks, so they time the same
        // text.
        const std::string text = dumpCompact(state.toJson(map, 42, 1, 30'000));
        mirror.fromJson(mirrorMap, nlohmann::json::parse(text));
        // Only the last iteration's size reaches the bytes counter, and every iteration produces
        // the same text.
        bytes = text.size();
        benchmark::DoNotOptimize(mirror.fighters.data());
    }
    run.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SnapshotWriteDumpParseRead)->Unit(benchmark::kMicrosecond);

// The write half alone; nothing is parsed.
void SnapshotWriteAndDump(benchmark::State& run)
{
    const BattleState state = fixtures::midFight2v2();
    const BattleMap map = fixtures::mapWithStarts();
    for (auto _ : run) {
        benchmark::DoNotOptimize(dumpCompact(state.toJson(map, 42, 1, 30'000)));
    }
}
BENCHMARK(SnapshotWriteAndDump)->Unit(benchmark::kMicrosecond);

void SnapshotParseAndRead(benchmark::State& run)
{
    // The text is built once outside the loop, so only parsing and reading are timed. The mirror
    // map starts default-constructed here, not as a copy of the source map.
    const std::string text = dumpCompact(fixtures::midFight2v2().toJson(fixtures::mapWithStarts(), 42, 1, 30'000));
    BattleState mirror;
    BattleMap mirrorMap;
    for (auto _ : run) {
        mirror.fromJson(mirrorMap, nlohmann::json::parse(text));
        benchmark::DoNotOptimize(mirror.fighters.data());
    }
}
BENCHMARK(SnapshotParseAndRead)->Unit(benchmark::kMicrosecond);

} // namespace
