// Opening the class selection from the server's "HC" line: the screen with its
// widgets, pickers, character models and preview, and the class pictures read
// from disk. The first build (cold picture and game-data caches) is what a
// player waits for; the warm builds show the cost of the screen itself. Needs a
// display (run under xvfb-run from the repository root so that ./assets
// resolves). Goal: at most 100 ms from "HC" to a built screen.

#include "client/lobby/ClassSelectionScreen.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const char* const kStart = R"({"ban":10,"talents":3,"seconds":40,"team":2})";

sf::RenderWindow& window() {
    static sf::RenderWindow shown(sf::VideoMode(1280, 720), "bench");
    return shown;
}

// Built from the line and laid out as on its first frame; with `drawn`, drawn
// once as well, so that every picture it shows has reached the graphics driver.
void openOnce(ui::Gui& gui, bool drawn) {
    auto screen = std::make_unique<sk::ClassSelectionScreen>(&gui, kStart);
    screen->layout(1280.f, 720.f);
    if (drawn) {
        window().clear();
        screen->draw(window());
        gui.draw();
        window().display();
    }
}

// Each kind first with cold caches (one iteration: the pictures are read from
// disk), then warm.
void ClassSelectionBuiltFromHcCold(benchmark::State& state) {
    ui::Gui gui(window());
    for (auto _ : state) {
        openOnce(gui, false);
    }
}
BENCHMARK(ClassSelectionBuiltFromHcCold)->Iterations(1)->Unit(benchmark::kMillisecond);

void ClassSelectionBuiltFromHcWarm(benchmark::State& state) {
    ui::Gui gui(window());
    for (auto _ : state) {
        openOnce(gui, false);
    }
}
BENCHMARK(ClassSelectionBuiltFromHcWarm)->Unit(benchmark::kMillisecond);

void ClassSelectionFirstFrameWarm(benchmark::State& state) {
    ui::Gui gui(window());
    for (auto _ : state) {
        openOnce(gui, true);
    }
}
BENCHMARK(ClassSelectionFirstFrameWarm)->Unit(benchmark::kMillisecond);

} // namespace
