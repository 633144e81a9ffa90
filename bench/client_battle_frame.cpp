// The battle screen's frame work (update and draw submission) with 60 events
// queued and effects playing, on the largest shipped map at 1280 x 720. Needs
// a display; run under xvfb-run from the repository root so that ./assets
// resolves (its settings file goes to a scratch folder).

#include "BattleEngineLib/data/GameDataStore.h"
#include "BattleEngineLib/engine/SnapshotText.h"
#include "bench/BenchFight.h"
#include "client/battle/BattleScreen.h"
#include "client/shell/ClientSettings.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <random>

namespace {

constexpr int kLargestMap = 6;
constexpr std::size_t kQueued = 60;

void finishDrawing()
{
    using Finish = void (*)();
    static const auto finish = reinterpret_cast<Finish>(dlsym(RTLD_DEFAULT, "glFinish"));
    if (finish != nullptr) {
        finish();
    }
}

// A scratch working folder that sees the project's assets, so that the
// program's settings file is not written into the repository.
void enterScratchFolder()
{
    static bool entered = false;
    if (entered) {
        return;
    }
    entered = true;
    const std::filesystem::path assets = std::filesystem::absolute("assets");
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "skarnel-bench-battle-frame";
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    std::filesystem::create_directory_symlink(assets, scratch / "assets");
    std::filesystem::current_path(scratch);
    ClientSettings::instance().soundActive = false;
}

// Events of a fight played by the engine: casts, damage, effects, moves.
std::vector<nlohmann::json> playedEvents(sk::battle::BattleEngine& engine)
{
    std::vector<nlohmann::json> events;
    std::mt19937 rng(5);
    std::int64_t now = 0;
    for (int step = 0; step < 200 && events.size() < 4 * kQueued; ++step) {
        const int id = engine.state.currentFighterId();
        const sk::battle::Fighter* fighter = engine.state.findFighter(id);
        if (fighter == nullptr) {
            break;
        }
        now += 1000;
        bool cast = false;
        for (int slot = 0; slot < 4 && !cast; ++slot) {
            for (const sk::battle::Fighter& target : engine.state.fighters) {
                if (target.team != fighter->team && target.alive &&
                    engine.cast(id, slot, target.cell, now).ok) {
                    cast = true;
                    break;
                }
            }
        }
        if (!cast) {
            engine.endTurn(id, now);
        }
        const nlohmann::json batch = engine.takeEvents();
        for (const nlohmann::json& event : batch["ev"]) {
            events.push_back(event);
        }
    }
    return events;
}

void BM_BattleScreenFrameWith60Queued(benchmark::State& state)
{
    enterScratchFolder();
    sk::battle::GameData data;
    std::string error;
    auto engine = sk::bench::startShippedFight(data, kLargestMap, 3, error);
    if (!engine) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Everyone within reach of everyone, near the middle of the map.
    sk::battle::BattleEngine& e = *engine;
    int placed = 0;
    for (int y = e.map.height / 2; y < e.map.height && placed < static_cast<int>(e.state.fighters.size()); ++y) {
        for (int x = e.map.width / 2 - 3; x < e.map.width && placed < static_cast<int>(e.state.fighters.size()); ++x) {
            const sk::battle::Cell cell(x, y);
            if (e.state.isOpen(e.map, cell) && e.state.fighterAt(cell) == nullptr) {
                e.state.fighters[static_cast<std::size_t>(placed++)].cell = cell;
            }
        }
    }
    engine->takeEvents();
    const nlohmann::json snapshot = engine->snapshot(e.state.fighters[0].id, 0);
    const std::vector<nlohmann::json> events = playedEvents(*engine);
    if (events.empty()) {
        state.SkipWithError("the fight made no events");
        return;
    }

    sf::RenderWindow window(sf::VideoMode(1280, 720), "Skarnel");
    ui::Gui gui(window);
    auto* screen = new sk::BattleScreen(&gui, kLargestMap, sk::BattleScreen::kPlayer);
    sk::currentScreen() = screen;
    screen->onMessage("BI" + sk::battle::dumpCompact(snapshot));
    // The first frames build the character views and decode their pictures.
    for (int frame = 0; frame < 3; ++frame) {
        screen->handleEvents(window, gui);
        screen->update(1.0f / 60.0f);
        window.clear();
        screen->draw(window);
        gui.draw();
        window.display();
    }

    std::size_t next = 0;
    for (auto _ : state) {
        // Keep 60 events waiting: the playback runs fast and effects play.
        while (screen->eventQueue.size() < kQueued) {
            screen->eventQueue.push_back(events[next++ % events.size()]);
            if (next % events.size() == 0) {
                screen->onMessage("BI" + sk::battle::dumpCompact(snapshot));
            }
        }
        screen->handleEvents(window, gui);
        screen->update(1.0f / 60.0f);
        if (state.range(0) != 0) {
            window.clear();
            screen->draw(window);
            gui.draw();
            finishDrawing();
            window.display();
        }
    }
    state.counters["effects"] = static_cast<double>(screen->fx.instances().size());
    gui.removeAllWidgets();
    sk::currentScreen() = nullptr;
    delete screen;
}
// Argument 1: update and drawing (with the driver's own work, which on a
// virtual display is software rendering); 0: the update alone.
BENCHMARK(BM_BattleScreenFrameWith60Queued)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace
