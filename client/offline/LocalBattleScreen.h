#pragma once

#include "client/battle/BattleScreen.h"
#include "client/offline/BotTurnDriver.h"
#include "client/offline/LocalCommandTable.h"
#include "client/offline/OfflineClock.h"

#include "BattleEngineLib/bots/AsyncBotDecision.h"
#include "BattleEngineLib/engine/BattleEngine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace sk {

// The battle screen of offline play: it owns the fight's engine and plays the
// server's part, answering every command within the same call with the lines
// a server would send, so that the battle screen shows and plays an offline
// fight exactly like an online one. It runs the engine on its own clock, may
// tick it every frame, and plays the computer's fighters.
//
// Server lines never reach it: a connection left open by an earlier screen
// delivers nothing here, and losing it changes nothing.
//
// Subclasses (training, puzzles, tutorial, effects gallery) build an engine,
// hand it over with setEngine and adapt the screen through swallowEnd,
// tickEngine, onLocalAction and onBattleEnded.
class LocalBattleScreen : public BattleScreen {
public:
    LocalBattleScreen(ui::Gui* gui, int mapId);
    // Without a display (tests): no renderer, pictures, sounds or HUD.
    LocalBattleScreen(ui::Gui* gui, int mapId, Headless);
    ~LocalBattleScreen() override;

    // Takes the engine (the previous one goes), drops the events of its
    // set-up and gives the battle screen its snapshot for viewer `you`. A
    // decision still running for the previous engine is abandoned.
    void setEngine(std::unique_ptr<battle::BattleEngine> newEngine, int you);

    // Runs the command on the engine and answers it at once (nothing without
    // an engine).
    void send(const std::string& code, const nlohmann::json& body) override;

    // The engine's pending events as one "BV"; true when they ended the fight.
    bool flushEngineEvents();

    // Nothing left to show: empty playback queue, no pause, no walk.
    bool isPlaybackIdle() const;

    // Clock, engine tick, computer turns, then the battle screen's update.
    void update(float seconds) override;

    // Lines from the server connection: offline fights take none.
    void onMessage(std::string line) override;
    void onDisconnected() override;

    // Before every player command is run (not pings, state requests, emotes).
    virtual void onLocalAction() {}
    // After a delivered batch that held an "end" event.
    virtual void onBattleEnded() {}

    // One frame of the computer's turns.
    void driveBots(float seconds);

    // Hands a reply line to the battle screen's own message handling.
    void deliver(const std::string& line);

    std::unique_ptr<battle::BattleEngine> engine;
    // Milliseconds of the local clock, the "now" of every engine operation.
    std::int64_t clockMs = 0;
    // Drop "end" events from the batches (the screen judges the end itself).
    bool swallowEnd = false;
    // Tick the engine every frame (placement and turn time-outs).
    bool tickEngine = false;
    // The computer's fighters, its options, pacing and per-turn bookkeeping.
    BotTurnDriver bots;
    std::unique_ptr<AsyncBotDecision> botDecision = std::make_unique<AsyncBotDecision>();

private:
    void init();

    OfflineClock clock_;
    LocalCommandTable commands_;
};

} // namespace sk
