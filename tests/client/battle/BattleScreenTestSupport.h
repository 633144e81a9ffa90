/*
 * Shared fixtures for battle screen tests. RecordingScreen builds the screen in its Headless form
 * and overrides send, logLine and toast to append to public vectors, while its own float now
 * serves as the screen's clock and moves only through frame. receive turns a code and JSON body
 * into one message line for onMessage, as a server would send it. shippedData and shippedRules
 * load shipped content through singletons; recordFight runs an engine with random loadouts and
 * random legal commands and keeps the first snapshot plus one event batch per step, and
 * StartedFight gives an engine whose fighters are all ready.
 */
#pragma once

// A battle screen built without a display, whose commands, log lines and
// toasts are recorded, and fights recorded from the engine to feed it.

#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/data/GameDataStore.h"
#include "BattleEngineLib/engine/BattleEngine.h"
#include "BattleEngineLib/engine/SnapshotText.h"
#include "BattleEngineLib/engine/RandomPlay.h"
#include "BattleEngineLib/rules/Loadouts.h"
#include "client/battle/BattleScreen.h"
#include "client/render/BaseCharacterModel.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/String.hpp>

#include <nlohmann/json.hpp>

#include <random>
#include <string>
#include <vector>

namespace battletest {

using nlohmann::json;

// Converts through toUtf8 so tests can compare against UTF-8 literals holding accented text such
// as "Échap".
inline std::string utf8(const sf::String& text)
{
    const auto bytes = text.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}

struct Line {
    std::string text;
    sf::Color colour;
};

struct Toast {
    std::string text;
    sf::Color colour;
    float seconds = 0.0f;
};

class RecordingScreen : public sk::BattleScreen {
public:
    // The base receives a null first argument and the Headless tag; mapNumber and screenMode pass
    // straight through.
    explicit RecordingScreen(int mapNumber = 1, Mode screenMode = kPlayer)
        : sk::BattleScreen(nullptr, mapNumber, screenMode, Headless{})
    {
        // The lambda captures this, so the screen's time is whatever now holds when the base asks.
        clockSource = [this]() { return now; };
    }

    void send(const std::string& code, const json& body) override
    {
        // Keeps the text sk::commandLine builds from code and body instead of sending anything.
        sent.push_back(sk::commandLine(code, body));
    }
    void logLine(const sf::String& text, sf::Color colour) override { log.push_back({utf8(text), colour}); }
    void toast(const sf::String& text, sf::Color colour, float seconds) override
    {
        toasts.push_back({utf8(text), colour, seconds});
    }

    // The frame update, as the frame loop calls it, with the screen's clock
    // moved on by the same seconds.
    void frame(float seconds)
    {
        // now is advanced before update, so the update already sees the clock at the new time.
        now += seconds;
        update(seconds);
    }

    // The message is the code followed directly by the compact JSON of the body, one line as
    // onMessage takes it.
    void receive(const std::string& code, const json& body) { onMessage(code + sk::battle::dumpCompact(body)); }

    // Counts exact whole-line matches among the recorded commands; 0 when the line was never sent.
    std::size_t count(const std::string& line) const
    {
        std::size_t found = 0;
        for (const std::string& text : sent) {
            found += text == line ? 1 : 0;
        }
        return found;
    }

    float now = 0.0f;
    std::vector<std::string> sent;
    std::vector<Line> log;
    std::vector<Toast> toasts;
};

// The game data held by the GameDataStore singleton; fixtures here pass its address to each
// engine.
inline const sk::battle::GameData& shippedData() { return sk::GameDataStore::instance().ensureLoaded(); }

inline sk::battle::BattleMap shippedRules(int mapId)
{
    std::unique_ptr<sk::Map> grid = sk::MapLibrary::instance().load(mapId);
    // A map that fails to load yields a 1x1 BattleMap instead of a null.
    return grid != nullptr ? sk::battle::BattleMap::fromMap(*grid) : sk::battle::BattleMap(1, 1);
}

// A fight run by the engine with random legal commands: the snapshot a
// client gets first, then one batch per command.
struct RecordedFight {
    // Taken right after placement starts, before anyone is ready.
    json snapshot;
    std::vector<json> batches;
    json finalSnapshot;
    json lastBatch;
    sk::battle::BattleMap map;
};

inline RecordedFight recordFight(int mapId, std::uint32_t seed, int viewer, int commandLimit = 400)
{
    const sk::battle::GameData& data = shippedData();
    RecordedFight fight;
    fight.map = shippedRules(mapId);
    // The same seed drives the engine and the mt19937 that picks loadouts and commands, so one
    // seed fixes both sources of randomness.
    sk::battle::BattleEngine engine(&data, fight.map, static_cast<int>(seed));
    std::mt19937 rng(seed);
    for (int team = 1; team <= 2; ++team) {
        for (int i = 0; i < 2; ++i) {
            const sk::battle::ClassDef& classDef = data.classes[static_cast<std::size_t>((team + 2 * i) % data.classes.size())];
            engine.addFighter(team, classDef.id, "Joueur" + std::to_string(team) + std::to_string(i),
                              sk::battle::randomplay::randomLoadout(classDef, rng), {}, "");
        }
    }
    std::int64_t now = 0;
    engine.startPlacement(now);
    engine.takeEvents();
    fight.snapshot = engine.snapshot(viewer, now);
    // Iterates a copy so setReady changing state.fighters cannot disturb the loop; each ready-up
    // yields its own batch.
    for (const sk::battle::Fighter& fighter : std::vector<sk::battle::Fighter>(engine.state.fighters)) {
        engine.setReady(fighter.id, true, now);
        fight.batches.push_back(engine.takeEvents());
    }
    // Stops after commandLimit commands or once the phase is ENDED; now advances by 1000 before
    // each command.
    for (int step = 0; step < commandLimit && engine.state.phase != sk::battle::Phase::ENDED; ++step) {
        now += 1000;
        const auto command = sk::battle::randomplay::pickCommand(engine, rng);
        sk::battle::randomplay::run(engine, command, now);
        fight.batches.push_back(engine.takeEvents());
    }
    fight.finalSnapshot = engine.state.toJson(engine.map, 0, -1, 0);
    // An empty JSON object when no batch was recorded.
    fight.lastBatch = fight.batches.empty() ? json::object() : fight.batches.back();
    return fight;
}

} // namespace battletest

namespace battletest {

// An engine whose fight has just started (everyone ready), on a shipped map.
struct StartedFight {
    sk::battle::BattleMap map;
    std::unique_ptr<sk::battle::BattleEngine> engine;
    std::int64_t now = 0;

    // map is set in the initializer list so it exists before the engine is built from it; the seed
    // is passed on as an int.
    explicit StartedFight(int mapId = 1, std::uint32_t seed = 7) : map(shippedRules(mapId))
    {
        const sk::battle::GameData& data = shippedData();
        engine = std::make_unique<sk::battle::BattleEngine>(&data, map, static_cast<int>(seed));
        for (int team = 1; team <= 2; ++team) {
            for (int i = 0; i < 2; ++i) {
                const sk::battle::ClassDef& classDef =
                    data.classes[static_cast<std::size_t>((team + 2 * i) % data.classes.size())];
                const std::vector<std::int32_t> loadout = sk::battle::defaultLoadout(classDef);
                engine->addFighter(team, classDef.id, "Joueur" + std::to_string(team) + std::to_string(i),
                                   std::vector<int>(loadout.begin(), loadout.end()), {}, "");
            }
        }
        engine->startPlacement(now);
        for (const sk::battle::Fighter& fighter : std::vector<sk::battle::Fighter>(engine->state.fighters)) {
            engine->setReady(fighter.id, true, now);
        }
        // Drains placement and ready-up events so tests start from an empty queue.
        engine->takeEvents();
    }

    int active() const { return engine->state.currentFighterId(); }
    json snapshot(int viewer) const { return engine->snapshot(viewer, now); }
};

} // namespace battletest
