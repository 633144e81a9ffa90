// The widget layer's cost per frame for a HUD-sized tree (about 60 widgets and a combat log of 200 lines):
// - HudEventsAndLayout: the HUD's own per-frame work with nothing changing (every text, colour, place and
//   visibility set again, the layout read back for centring) plus the frame's mouse event. Goal: <= 1 ms CPU.
// - HudDraw: one draw of the whole tree into an off-screen target, with the draw calls it issued.
// Needs a display for the font's glyph textures: run under xvfb-run.
#include "tests/client/ui/HudScene.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

struct Frame {
    Frame()
    {
        target.create(1280, 720);
        gui = std::make_unique<ui::Gui>(target);
        scene = std::make_unique<uitest::HudSceneHolder>(*gui);
        gui->draw();
        gui->draw();
    }
    sf::RenderTexture target;
    std::unique_ptr<ui::Gui> gui;
    std::unique_ptr<uitest::HudSceneHolder> scene;
};

bool displayMissing(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0')
        return false;
    state.SkipWithError("no display: run under xvfb-run");
    return true;
}

void HudEventsAndLayout(benchmark::State& state)
{
    if (displayMissing(state))
        return;
    Frame frame;
    int step = 0;
    for (auto _ : state) {
        // The mouse wanders over the spell bar, the log and the map.
        const int x = 200 + (step * 37) % 800;
        const int y = 500 + (step * 13) % 200;
        ++step;
        frame.gui->handleEvent(uitest::mouseMove(x, y));
        (*frame.scene)->update(27.5f);
        benchmark::DoNotOptimize(frame.gui->isMouseOverWidget());
    }
    state.counters["widgets"] = static_cast<double>((*frame.scene)->widgetCount());
}
BENCHMARK(HudEventsAndLayout)->Unit(benchmark::kMicrosecond);

void HudDraw(benchmark::State& state)
{
    if (displayMissing(state))
        return;
    Frame frame;
    for (auto _ : state) {
        frame.target.clear();
        frame.gui->draw();
        frame.target.display();
    }
    state.counters["widgets"] = static_cast<double>((*frame.scene)->widgetCount());
    state.counters["drawCalls"] = frame.gui->getDrawCallCount();
}
BENCHMARK(HudDraw)->Unit(benchmark::kMicrosecond);

} // namespace
