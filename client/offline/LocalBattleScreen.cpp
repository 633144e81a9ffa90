/*
 * Wires the offline battle screen to its local command table and drives it each frame. init points
 * the table's engine getter, reply sink and end callback at this screen, so every reply line goes
 * through deliver into the battle screen's own message handling. update advances the local clock,
 * ticks the engine and flushes its events when asked, then lets the bot driver act before the base
 * update runs. setEngine resets the bot driver and abandons any running decision before sending
 * the new engine's snapshot.
 */
#include "client/offline/LocalBattleScreen.h"

#include "client/battle/BattleHud.h"
#include "client/offline/RetiredBotDecisions.h"
#include "client/shell/ServerMessage.h"

namespace sk {

LocalBattleScreen::LocalBattleScreen(ui::Gui* gui, int mapId) : BattleScreen(gui, mapId, kPlayer) {
    init();
}

LocalBattleScreen::LocalBattleScreen(ui::Gui* gui, int mapId, Headless headlessScreen)
    : BattleScreen(gui, mapId, kPlayer, headlessScreen) {
    init();
}

void LocalBattleScreen::init() {
    // The getter reads the member on each call, so a replaced engine is seen by every later
    // command.
    commands_.engine = [this] { return engine.get(); };
    commands_.deliver = [this](const std::string& line) { deliver(line); };
    commands_.onBattleEnded = [this] { onBattleEnded(); };
    if (hud != nullptr) {
        hud->setSurrenderEnabled(false);
    }
}

LocalBattleScreen::~LocalBattleScreen() {
    // A search still running is left to finish on its own: leaving the fight
    // never waits for it.
    retireBotDecision(std::move(botDecision));
    engine.reset();
}

void LocalBattleScreen::setEngine(std::unique_ptr<battle::BattleEngine> newEngine, int you) {
    engine = std::move(newEngine);
    bots.restart();
    if (botDecision) {
        // Turn keys start over with the new fight: an answer for the old one
        // must not pass for one of its own.
        botDecision->abandon();
    }
    if (!engine) {
        return;
    }
    // Set-up events are discarded, so the first batch after the snapshot holds only what happens
    // after it.
    if (!engine->pending.empty()) {
        engine->takeEvents();
    }
    deliver("BI" + dumpJson(engine->snapshot(you, clockMs)));
}

void LocalBattleScreen::send(const std::string& code, const nlohmann::json& body) {
    if (!engine) {
        return;
    }
    if (LocalCommandTable::isPlayerAction(code)) {
        onLocalAction();
        // onLocalAction may clear the engine, hence the second check before the command runs.
        if (!engine) {
            return;
        }
    }
    // Copied before every run and flush, so a change to swallowEnd applies from the next batch on.
    commands_.swallowEnd = swallowEnd;
    commands_.run(code, body, myFighterId, controlledFighter(), clockMs);
}

bool LocalBattleScreen::flushEngineEvents() {
    commands_.swallowEnd = swallowEnd;
    return commands_.flush();
}

bool LocalBattleScreen::isPlaybackIdle() const {
    return eventQueue.empty() && playbackDelay <= 0.f && !walkBlocking;
}

void LocalBattleScreen::deliver(const std::string& line) {
    BattleScreen::onMessage(line);
}

void LocalBattleScreen::onMessage(std::string /*line*/) {}

void LocalBattleScreen::onDisconnected() {}

void LocalBattleScreen::update(float seconds) {
    // The clock moves before the tick, so the engine tick, the bots and any command this frame
    // share the same now.
    clockMs = clock_.advance(seconds);
    sweepRetiredBotDecisions();
    if (engine) {
        if (tickEngine) {
            engine->tick(clockMs);
            flushEngineEvents();
        }
        driveBots(seconds);
    }
    BattleScreen::update(seconds);
}

void LocalBattleScreen::driveBots(float seconds) {
    if (!engine || !botDecision) {
        return;
    }
    // A true result from drive triggers an immediate flush, so the computer's action reaches
    // playback this frame.
    if (bots.drive(*engine, *botDecision, isPlaybackIdle(), seconds, clockMs)) {
        flushEngineEvents();
    }
}

} // namespace sk
