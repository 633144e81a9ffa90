#pragma once

#include "BattleEngineLib/bots/AsyncBotDecision.h"
#include "BattleEngineLib/bots/BotOptions.h"

#include <cstdint>
#include <random>
#include <set>

namespace sk {

namespace battle {
class BattleEngine;
}

// Plays the turns of the computer's fighters in an offline fight at a human
// pace: a decision is asked for while the previous events still play, and
// carried out once the playback has been idle for `delay` seconds; at most
// kMaxActions actions a turn, then the turn is ended for the fighter. Knows no
// window: the screen tells it whether its playback is idle.
class BotTurnDriver {
public:
    static constexpr int kMaxActions = 12;

    BotTurnDriver();

    // The fighters the computer plays.
    std::set<int> fighters;
    // Handed by value to every request: the service aims its own copy's
    // cancel flag at its own flag, so this stays untouched.
    battle::BotOptions options;
    // Idle playback between two computer actions, seconds.
    float delay = 0.7f;
    // One 32-bit draw per request becomes its seed.
    std::mt19937 rng;
    // Idle playback left before the next action.
    float countdown = 0.f;
    // round * 100 + turn index of the turn last seen; -1 starts afresh.
    int turnKey = -1;
    // Actions carried out in that turn.
    int actionCount = 0;

    // One frame of the driver. True when it changed the engine (the caller
    // then delivers the engine's events). A refused cast or move ends the
    // fighter's turn without any notice.
    bool drive(battle::BattleEngine& engine, AsyncBotDecision& decision, bool playbackIdle, float dt,
               std::int64_t now);

    // A new engine: the next frame starts a turn afresh.
    void restart() { turnKey = -1; }

    // round * 100 + turn index.
    static int turnKeyOf(const battle::BattleEngine& engine);
};

} // namespace sk
