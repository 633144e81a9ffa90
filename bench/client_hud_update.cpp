// HUD update plus layout, as the battle screen runs them every frame: a still frame (nothing changed since the
// last one) and a frame in which the turn passes to the next fighter. Needs a display (text is measured with
// the font's glyphs): run under xvfb-run from the source folder.

#include "BattleEngineLib/data/GameDataStore.h"
#include "BattleEngineLib/model/BattleState.h"
#include "client/battle/BattleHud.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/Font.hpp>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct HudFixture {
    ui::Gui gui;
    sf::Font font;
    std::unique_ptr<BattleHud> hud;
    sk::battle::BattleState state;
    const sk::battle::GameData* data = nullptr;

    HudFixture()
    {
        font.loadFromFile("./assets/font/neuropol_x_rg.ttf");
        gui.setSize({1280, 720});
        hud = std::make_unique<BattleHud>(&gui, font);
        data = &sk::GameDataStore::instance().ensureLoaded();
        state.phase = sk::battle::Phase::FIGHT;
        state.round = 4;
        for (int id = 0; id < 4; ++id) {
            sk::battle::Fighter fighter;
            fighter.id = id;
            fighter.team = 1 + id % 2;
            fighter.classId = data->classes.empty() ? 0 : data->classes[static_cast<std::size_t>(id) % data->classes.size()].id;
            fighter.name = "Joueur" + std::to_string(id);
            fighter.hp = 80;
            fighter.maxHp = 100;
            fighter.shield = id == 1 ? 12 : 0;
            fighter.ap = 6;
            fighter.mp = 3;
            fighter.bank = 30000;
            sk::battle::ActiveEffect effect;
            effect.name = "Gel";
            effect.turns = 2;
            fighter.effects.push_back(effect);
            state.fighters.push_back(fighter);
            state.order.push_back(id);
        }
        hud->layout(1280, 720);
        frame(20.5f);
        frame(20.4f);
    }

    void frame(float seconds)
    {
        hud->layout(1280, 720);
        hud->update(state, *data, 0, -1, -1, state.currentFighterId() == 0, seconds);
    }
};

void stillFrame(benchmark::State& run)
{
    HudFixture fixture;
    float seconds = 20.4f;
    for (auto _ : run) {
        // The clock moves within the same whole second: nothing shown changes.
        seconds = seconds > 20.05f ? seconds - 0.001f : 20.4f;
        fixture.frame(seconds);
    }
}
BENCHMARK(stillFrame)->Unit(benchmark::kMicrosecond);

void turnChange(benchmark::State& run)
{
    HudFixture fixture;
    for (auto _ : run) {
        fixture.state.turnIndex = (fixture.state.turnIndex + 1) % 4;
        fixture.state.fighters[static_cast<std::size_t>(fixture.state.turnIndex)].ap -= 1;
        fixture.frame(40.f);
    }
}
BENCHMARK(turnChange)->Unit(benchmark::kMicrosecond);

} // namespace
