#pragma once

// A whole training fight played by the computer for every fighter, with no
// window and no real waiting: the clock moves by fixed frames and every frame
// first lets the decision asked earlier finish, so a seed gives one fight.
// Shared by the offline tests and the benchmarks.

#include "client/offline/BotTurnDriver.h"
#include "client/offline/OfflineClock.h"
#include "client/offline/TrainingFight.h"

#include <memory>
#include <random>

namespace offlinetest {

struct HeadlessResult {
    sk::battle::Phase phase = sk::battle::Phase::PLACEMENT;
    int winner = 0;
    int rounds = 0;
    int frames = 0;
};

// Options per team: team 1 plays with `team1`, team 2 with `team2`.
inline HeadlessResult playHeadless(const sk::TrainingSettings& settings, const sk::battle::GameData& data,
                                   const sk::battle::BattleMap& map, unsigned int seed,
                                   const sk::battle::BotOptions& team1, const sk::battle::BotOptions& team2,
                                   int frameCap = 400000) {
    std::mt19937 setup(seed);
    sk::TrainingFight fight = sk::buildTrainingFight(settings, data, map, {}, setup, 0);
    sk::battle::BattleEngine& engine = *fight.engine;
    sk::OfflineClock clock;
    sk::AsyncBotDecision decisions[2];
    sk::BotTurnDriver drivers[2];
    for (int team = 0; team < 2; ++team) {
        drivers[team].rng.seed(seed * 7 + static_cast<unsigned int>(team));
        drivers[team].options = team == 0 ? team1 : team2;
    }
    for (const sk::battle::Fighter& f : engine.state.fighters) {
        drivers[f.team == 1 ? 0 : 1].fighters.insert(f.id);
    }
    engine.takeEvents();
    HeadlessResult result;
    const float frame = 1.f / 60.f;
    while (engine.state.phase != sk::battle::Phase::ENDED && result.frames < frameCap) {
        ++result.frames;
        const std::int64_t now = clock.advance(frame);
        engine.tick(now);
        for (int team = 0; team < 2; ++team) {
            decisions[team].wait();
            drivers[team].drive(engine, decisions[team], true, frame, now);
        }
        engine.takeEvents();
    }
    result.phase = engine.state.phase;
    result.winner = engine.state.winner;
    result.rounds = engine.state.round;
    return result;
}

} // namespace offlinetest
