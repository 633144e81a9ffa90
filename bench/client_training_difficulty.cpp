// Do the training difficulties keep their order? Seeded two-against-two
// training fights, computer against computer, headless on the offline clock
// (run from the repository root so that ./assets resolves). Each pair plays
// 40 fights, the stronger side on team 1 for half of them and team 2 for the
// other half; the counters give the share the stronger difficulty won.
// Expected: hard beats normal in at least 70 %, normal beats easy in at
// least 60 %.

#include "client/offline/TrainingMaps.h"
#include "client/offline/TrainingSettings.h"
#include "tests/client/offline/HeadlessTrainingFight.h"

#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/data/GameDataStore.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFights = 40;

void difficultyOrder(benchmark::State& state) {
    const int strong = static_cast<int>(state.range(0));
    const int weak = static_cast<int>(state.range(1));
    const sk::battle::GameData& data = sk::GameDataStore::instance().ensureLoaded();
    const std::vector<sk::TrainingMap> maps = sk::buildTrainingMaps(sk::MapLibrary::instance());
    if (maps.empty()) {
        state.SkipWithError("no training map");
        return;
    }
    int wins = 0;
    int draws = 0;
    for (auto _ : state) {
        wins = 0;
        draws = 0;
        for (int i = 0; i < kFights; ++i) {
            const sk::TrainingMap& map = maps[static_cast<std::size_t>(i) % maps.size()];
            const std::unique_ptr<sk::Map> grid = sk::MapLibrary::instance().load(map.id);
            const sk::battle::BattleMap battleMap = sk::battle::BattleMap::fromMap(*grid);
            sk::TrainingSettings settings;
            settings.autoplay = true;
            settings.twoVsTwo = true;
            const bool strongFirst = i % 2 == 0;
            const sk::battle::BotOptions strongOptions = sk::botOptionsForDifficulty(strong);
            const sk::battle::BotOptions weakOptions = sk::botOptionsForDifficulty(weak);
            const offlinetest::HeadlessResult result =
                offlinetest::playHeadless(settings, data, battleMap, 1000u + static_cast<unsigned int>(i),
                                          strongFirst ? strongOptions : weakOptions,
                                          strongFirst ? weakOptions : strongOptions);
            const int strongTeam = strongFirst ? 1 : 2;
            if (result.winner == strongTeam) {
                ++wins;
            } else if (result.winner == 0) {
                ++draws;
            }
        }
    }
    state.counters["strong_win_percent"] = 100.0 * wins / kFights;
    state.counters["draws"] = draws;
}

BENCHMARK(difficultyOrder)->Args({2, 1})->Args({1, 0})->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
