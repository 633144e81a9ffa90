// Event application on the client mirror: a turn's worth of typical events
// (turn start, stats, timer, cast, damage, effects, move, end of turn),
// already parsed, applied one by one, and the atomic batch form.

#include "BattleEngineLib/engine/BattleEvents.h"
#include "BattleEngineLib/engine/EventApplication.h"
#include "tests/BattleEngineLib/engine/SnapshotFixtures.h"

#include <benchmark/benchmark.h>

namespace {

using namespace sk::battle;
using nlohmann::json;

// Balanced so that applying the list again and again keeps the state's size.
json turnEvents(const BattleState& state)
{
    const Fighter& actor = state.fighters[1];
    const Fighter& target = state.fighters[2];
    ActiveEffect guard = fixtures::effect(500, EffectType::SHIELD, Stat::POWER, 6, 2);
    json list = json::array();
    list.push_back(events::turn(actor.id, 4));
    list.push_back(events::statsEvent(actor));
    list.push_back(events::timer(actor.id, 70'000, 30'000));
    list.push_back(events::cast(actor.id, "eclair", 1, target.cell));
    list.push_back(events::damage(target, actor.id, events::kSpell, 18, 4));
    list.push_back(events::effectAdded(target, guard));
    list.push_back(events::combo(target.id, actor.id, "Brasier", 30));
    list.push_back(events::statsEvent(actor));
    list.push_back(events::move(actor, {{4, 3}, {4, 4}, {5, 4}}, {}));
    list.push_back(events::slide(target.id, events::kPush, {10, 9}));
    list.push_back(events::effectRemoved(target, 500));
    list.push_back(events::heal(actor, actor.id, events::kLifesteal, 4));
    list.push_back(events::score(state.zone, false));
    list.push_back(events::endTurn(actor.id));
    return list;
}

void ApplyEvent(benchmark::State& run)
{
    BattleState mirror = fixtures::midFight2v2();
    const json list = turnEvents(mirror);
    for (auto _ : run) {
        for (const json& event : list) {
            mirror.applyEvent(event);
        }
        benchmark::DoNotOptimize(mirror.fighters.data());
    }
    run.SetItemsProcessed(run.iterations() * static_cast<std::int64_t>(list.size()));
}
BENCHMARK(ApplyEvent)->Unit(benchmark::kMicrosecond);

void ApplyBatchAtomically(benchmark::State& run)
{
    BattleState mirror = fixtures::midFight2v2();
    const json batch = {{"seq", 1}, {"ev", turnEvents(mirror)}};
    for (auto _ : run) {
        benchmark::DoNotOptimize(applyBatch(mirror, batch, nullptr));
    }
    run.SetItemsProcessed(run.iterations() * static_cast<std::int64_t>(batch["ev"].size()));
}
BENCHMARK(ApplyBatchAtomically)->Unit(benchmark::kMicrosecond);

} // namespace
