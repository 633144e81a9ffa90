/*
 * Runs a training fight on the local battle screen. The constructor resolves the map and builds
 * fighters, engine and bots from a seeded generator. update drives the optional autoplay and the
 * restart countdown before the base screen's own update. A restart, through "Rejouer" or the
 * countdown, sets both restartRequested and leaveRequested, and leave then opens a fresh
 * TrainingScreen from the same settings. Any other leave returns to the setup screen with the menu
 * music.
 */
#include "client/offline/TrainingScreen.h"

#include "client/battle/BattleHud.h"
#include "client/offline/RetiredBotDecisions.h"
#include "client/offline/TrainingFight.h"
#include "client/offline/TrainingMaps.h"
#include "client/offline/TrainingSetupScreen.h"
#include "client/shell/AppearanceStore.h"
#include "client/shell/AudioManager.h"
#include "client/shell/ClientSettings.h"
#include "client/ui/Gui.h"

#include "BattleEngineLib/data/GameDataStore.h"

#include <SFML/Graphics/RenderWindow.hpp>

namespace sk {

// The displayed screen resolves the map here, so a map of 0, or an id without a file, draws a
// random training map; the headless constructor passes the id through unresolved.
TrainingScreen::TrainingScreen(ui::Gui* gui, const TrainingSettings& trainingOptions)
    : LocalBattleScreen(gui, resolveTrainingMap(trainingOptions.map)), settings(trainingOptions),
      autoplayRng(std::random_device{}()) {
    build(std::random_device{}());
}

TrainingScreen::TrainingScreen(ui::Gui* gui, const TrainingSettings& trainingOptions, unsigned int seed,
                               Headless headlessScreen)
    : LocalBattleScreen(gui, trainingOptions.map, headlessScreen), settings(trainingOptions), autoplayRng(seed) {
    build(seed);
}

void TrainingScreen::build(unsigned int seed) {
    tickEngine = true;
    bots.options = botOptionsForDifficulty(settings.difficulty);
    const battle::GameData& data = gameDataOverride != nullptr ? *gameDataOverride
                                                               : GameDataStore::instance().ensureLoaded();
    // The fight set-up draws only from this generator, seeded with seed, while autoplay draws come
    // from autoplayRng.
    std::mt19937 setup(seed);
    TrainingPlayer player;
    player.appearance = headless ? std::string() : currentAppearance();
    // Reads the player's saved spells for a class when the fight build calls it, not at this
    // point.
    player.savedSpells = [](int classId) { return ClientSettings::instance().spellsForClass(classId); };
    TrainingFight fight = buildTrainingFight(settings, data, battleMap, player, setup, clockMs);
    bots.fighters = fight.botFighters;
    setEngine(std::move(fight.engine), kTrainingPlayer);
    if (hud != nullptr) {
        hud->replay = [this] { onReplayClicked(); };
        hud->showLeaveButton("Quitter");
    }
}

TrainingScreen::~TrainingScreen() {
    // The autoplay decision is handed to retireBotDecision instead of being destroyed with the
    // screen.
    retireBotDecision(std::move(autoplayDecision));
}

void TrainingScreen::onReplayClicked() {
    restartRequested = true;
    leaveRequested = true;
}

void TrainingScreen::onBattleEnded() {
    if (settings.autoplay) {
        restartCountdown = kRestartSeconds;
    }
}

void TrainingScreen::update(float seconds) {
    if (settings.autoplay) {
        autoplayTurn(seconds);
    }
    // Counts down only after onBattleEnded set it in autoplay. Once it crosses zero it sets both
    // flags, and since it is then no longer positive it fires once: 8 s at 60 frames a second is
    // about 480 updates.
    if (restartCountdown > 0.f) {
        restartCountdown -= seconds;
        if (restartCountdown <= 0.f) {
            restartRequested = true;
            leaveRequested = true;
        }
    }
    LocalBattleScreen::update(seconds);
}

void TrainingScreen::autoplayTurn(float seconds) {
    // The timer restarts at zero whenever the player cannot act, playback is running, an action
    // awaits its answer or no decision service is left.
    if (!engine || !canActNow() || !isPlaybackIdle() || actionPending || !autoplayDecision) {
        autoplayTimer = 0.f;
        return;
    }
    const int turnKey = BotTurnDriver::turnKeyOf(*engine);
    // A new turn key resets the action count, so each turn allows up to kMaxActions actions.
    if (turnKey != autoplayTurnKey) {
        autoplayTurnKey = turnKey;
        autoplayActionCount = 0;
    }
    const AsyncBotDecision::Key key{controlledFighter(), turnKey, autoplayActionCount};
    if (autoplayActionCount < BotTurnDriver::kMaxActions && !autoplayDecision->isPending(key)) {
        autoplayDecision->request(key, authoritative, battleMap, *engine->gameData,
                                  static_cast<unsigned int>(autoplayRng()), bots.options);
    }
    autoplayTimer += seconds;
    if (autoplayTimer < bots.delay) {
        return;
    }
    battle::BotAction action;
    // Past kMaxActions nothing is requested or polled and the action keeps its default value;
    // otherwise the frame waits until the requested decision is ready.
    if (autoplayActionCount < BotTurnDriver::kMaxActions && !autoplayDecision->poll(key, action)) {
        return;
    }
    autoplayTimer = 0.f;
    ++autoplayActionCount;
    if (action.kind == battle::BotAction::Kind::Move) {
        nlohmann::json path = nlohmann::json::array();
        for (const battle::Cell cell : action.path) {
            path.push_back(nlohmann::json::array({cell.x, cell.y}));
        }
        sendAction("Cm", nlohmann::json{{"path", path}});
    } else if (action.kind == battle::BotAction::Kind::Cast) {
        sendAction("CL", nlohmann::json{{"slot", action.slot}, {"x", action.cell.x}, {"y", action.cell.y}});
    } else {
        sendAction("Ct", nlohmann::json::object());
    }
}

void TrainingScreen::leave() {
    removeOwnWidgets();
    resetWindowView();
    if (restartRequested) {
        // The new screen resolves settings.map again, so each replay of a random-map fight draws a
        // new map.
        handOver(new TrainingScreen(gui, settings));
        return;
    }
    AudioManager::instance().playMenuMusic();
    handOver(new TrainingSetupScreen(gui));
}

} // namespace sk
