// Drawing a fight: the largest shipped map with four fighters, liquids,
// see-through, highlighted cells and a few effects, at 1280 x 720; and the cost
// of building a renderer for a fight. Needs a display (run under xvfb-run from
// the repository root so that ./assets resolves).

#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/content/MapLibrary.h"
#include "client/render/BattleFx.h"
#include "client/render/BaseCharacterModel.h"
#include "client/render/Camera.h"
#include "client/render/CellColorator.h"
#include "client/render/CharacterModelFactory.h"
#include "client/render/IsometricRenderer.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

namespace {

// Waits until the graphics driver has finished the frame. The benchmark is not
// linked against OpenGL itself; the window library has already loaded it.
void finishDrawing()
{
    using Finish = void (*)();
    static const auto finish = reinterpret_cast<Finish>(dlsym(RTLD_DEFAULT, "glFinish"));
    if (finish != nullptr) {
        finish();
    }
}

// A turn in progress: reachable cells in green, a path, the hovered cell.
struct TurnHighlights : sk::CellColorator {
    virtual ~TurnHighlights() = default;
    sf::Color tintColor(const sk::MapCell& cell) override
    {
        return (cell.position.x + cell.position.y) % 7 == 0 ? sf::Color(220, 235, 255) : sf::Color::White;
    }
    sf::Color overlayColor(const sk::MapCell& cell) override
    {
        const int dx = cell.position.x - 10;
        const int dy = cell.position.y - 6;
        return dx * dx + dy * dy <= 12 ? sf::Color(80, 230, 90, 110) : sf::Color(0, 0, 0, 0);
    }
    bool isHatched(const sk::MapCell& cell) override { return cell.position.x == 14 && cell.position.y < 6; }
};

struct Fight {
    std::unique_ptr<sf::RenderWindow> window;
    std::unique_ptr<sk::Map> map;
    std::vector<std::unique_ptr<sk::BaseCharacterModel>> owned;
    std::vector<sk::BaseCharacterModel*> models;
    BattleFx fx;
    std::vector<sk::AbstractSpellView<sf::Sprite*>*> views;
    TurnHighlights highlights;
    std::string error;

    Fight()
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            error = "no display: run under xvfb-run";
            return;
        }
        // The largest shipped map.
        for (int id = 1; id <= 8; ++id) {
            std::unique_ptr<sk::Map> candidate = sk::MapLibrary::instance().load(id);
            if (candidate && (!map || candidate->width * candidate->height > map->width * map->height)) {
                map = std::move(candidate);
            }
        }
        if (!map) {
            error = "no map";
            return;
        }
        window = std::make_unique<sf::RenderWindow>(sf::VideoMode(1280, 720), "Skarnel", sf::Style::None);
        std::vector<sk::battle::Cell> starts[2];
        for (const sk::MapCell& cell : map->cells) {
            if (cell.team == 1 || cell.team == 2) {
                starts[cell.team - 1].push_back(cell.position);
            }
        }
        for (int i = 0; i < 4 && starts[i % 2].size() > static_cast<std::size_t>(i / 2); ++i) {
            const sk::battle::Cell cell = starts[i % 2][static_cast<std::size_t>(i / 2)];
            auto model = sk::CharacterModelFactory::instance().create(map.get(), i + 1, i % 2 + 1, cell.x, cell.y);
            model->colorTeam = i % 2 + 1;
            model->name = "Combattant " + std::to_string(i + 1);
            model->maxHp = 50;
            model->hp = 44;
            model->ap = 6;
            model->mp = 3;
            model->shield = i == 0 ? 10 : 0;
            models.push_back(model.get());
            owned.push_back(std::move(model));
        }
        if (fx.loadCatalogue("./assets/spellsprites/effects.json", nullptr, "./")) {
            int placed = 0;
            for (const auto& entry : fx.catalogue()) {
                if (placed == 4) {
                    break;
                }
                const sk::BaseCharacterModel& near = *models[static_cast<std::size_t>(placed) % models.size()];
                if (BattleFx::Instance* instance = fx.spawn(
                        entry.first, {static_cast<float>(near.cellX), static_cast<float>(near.cellY)}, 0.0f)) {
                    instance->view->loop = true;
                    ++placed;
                }
            }
            fx.collectViews(views);
        }
    }

    ~Fight() { fx.clear(); }

    std::unique_ptr<sk::IsometricRenderer> makeRenderer()
    {
        auto renderer = std::make_unique<sk::IsometricRenderer>(window.get());
        renderer->colorator = &highlights;
        sk::Camera camera;
        camera.fitMap(map->width, map->height, window->getSize(), 1.0f);
        camera.applyTo(*renderer);
        return renderer;
    }

    void frame(sk::IsometricRenderer& renderer, float dt)
    {
        window->clear();
        renderer.time += dt;
        fx.update(dt);
        renderer.render(*map, models, views, dt);
    }
};

Fight& fight()
{
    static Fight* shared = new Fight();
    return *shared;
}

// Building a renderer for a fight and drawing its first frame. The first run
// of the process reads the tile pictures, character sheets, masks, badges,
// plate font and effect atlases; later fights find the shared pictures in the
// process-wide caches. The first fight decodes its pictures on worker threads,
// so its CPU time is the whole process's; the goal is on the wall-clock time.
void BM_BuildRenderer(benchmark::State& state)
{
    Fight& f = fight();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    for (auto _ : state) {
        auto renderer = f.makeRenderer();
        f.frame(*renderer, 0.0f);
        finishDrawing();
        benchmark::DoNotOptimize(renderer.get());
        state.PauseTiming();
        renderer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildRenderer)
    ->Name("BM_BuildRendererFirstFight")
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildRenderer)->Name("BM_BuildRendererNextFight")->Unit(benchmark::kMillisecond);

// One frame's drawing calls (what the main thread spends in render()).
void BM_RenderLargestMap(benchmark::State& state)
{
    Fight& f = fight();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    auto renderer = f.makeRenderer();
    for (int i = 0; i < 10; ++i) {
        f.frame(*renderer, 1.0f / 60.0f);
        f.window->display();
    }
    for (auto _ : state) {
        f.frame(*renderer, 1.0f / 60.0f);
        state.PauseTiming();
        f.window->display();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RenderLargestMap)->Unit(benchmark::kMicrosecond);

// The same frame until the picture is finished (software rasteriser included).
void BM_RenderLargestMapFinished(benchmark::State& state)
{
    Fight& f = fight();
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    auto renderer = f.makeRenderer();
    for (auto _ : state) {
        f.frame(*renderer, 1.0f / 60.0f);
        finishDrawing();
        f.window->display();
    }
}
BENCHMARK(BM_RenderLargestMapFinished)->Unit(benchmark::kMicrosecond);

} // namespace
