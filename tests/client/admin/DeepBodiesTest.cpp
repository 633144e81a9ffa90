// The readers of the administration and spectator screens given bodies nested
// to the limit and far past it: read as before, or refused with nothing changed.

#include "client/admin/AdminScreen.h"
#include "client/admin/Director.h"
#include "client/admin/SpectatorModeScreen.h"
#include "client/shell/ClientSettings.h"
#include "ScratchWorkingFolder.h"
#include "support/DeepJson.h"
#include "tests/client/admin/AdminTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using sktest::DeepBodyReader;

// Each reader gives a two-letter code, a valid body, a function that opens a fresh screen, a
// function that delivers a line to it, and a probe that reports the reader's visible state as a
// string.
TEST(AdminDeepBodies, EachReaderReadsTheDeepestBodyAndRefusesDeeperOnes) {
    admintest::Outbox outbox;
    ui::Gui gui;
    gui.setSize({1280, 720});
    // The tab option and remembered tab are saved here and put back at the end, because screens
    // built below may change them.
    const int savedTab = ClientSettings::instance().adminTab;
    const sf::String savedRemembered = AdminScreen::rememberedTab();
    std::unique_ptr<AdminScreen> screen;
    // The inner closure copies "first", since the vector passed to open is gone once open returns;
    // the screen and gui are captured by reference.
    const auto open = [&](std::vector<std::string> first) {
        return [&, first] {
            // Resetting first destroys the old screen before the new one is built, so the two
            // never exist at the same time.
            screen.reset();
            screen = std::make_unique<AdminScreen>(&gui);
            for (const std::string& line : first) {
                screen->onMessage(line);
            }
        };
    };
    const auto deliver = [&](const std::string& line) { screen->onMessage(line); };
    const std::string tournaments = R"(UL{"tournaments":[{"id":8,"name":"Coupe","status":"RUNNING"}]})";

    // The "UT" reader first opens the screen with tournament 8 in the list, so that its details
    // body is for the selected tournament.
    const std::vector<DeepBodyReader> readers = {
        {"TL", R"({"teams":[{"id":3,"name":"Éclairs"},{"id":4,"name":"Orage"}]})", open({}), deliver,
         [&] { return std::to_string(screen->teamsPanel->list->getItemCount()); }},
        {"UL", R"({"tournaments":[{"id":8,"name":"Coupe","status":"RUNNING"}]})", open({}), deliver,
         [&] { return std::to_string(screen->tournamentPanel->selectedId); }},
        {"UT", R"({"id":8,"name":"Coupe","status":"RUNNING","matches":[{"id":2,"teamA":1,"teamB":2}]})",
         open({tournaments}), deliver, [&] { return std::to_string(screen->tournamentPanel->matchRowIds.size()); }},
    };
    for (const DeepBodyReader& reader : readers) {
        sktest::expectDeepBodiesRefused(reader);
    }
    screen.reset();
    ClientSettings::instance().adminTab = savedTab;
    AdminScreen::rememberedTab() = savedRemembered;
}

// The spectator screen loads a font and a shader: it needs a display.
TEST(SpectatorDeepBodies, EachReaderReadsTheDeepestBodyAndRefusesDeeperOnes) {
    // Without a display the test is skipped, not failed.
    if (!sktest::ScratchWorkingFolder::haveDisplay()) {
        GTEST_SKIP() << "no display";
    }
    sktest::ScratchWorkingFolder scratch;
    ui::Gui gui;
    gui.setSize({1280, 720});
    std::unique_ptr<sk::SpectatorModeScreen> screen;
    // Between openings the gui and the Director singleton are emptied too, because the "HL" probe
    // reads the Director's highlights, not the screen.
    const auto open = [&] {
        screen.reset();
        gui.removeAllWidgets();
        sk::Director::instance().reset();
        screen = std::make_unique<sk::SpectatorModeScreen>(&gui);
    };
    const auto deliver = [&](const std::string& line) { screen->onMessage(line); };

    const std::vector<DeepBodyReader> readers = {
        {"SL", R"({"sessions":[{"session":8,"phase":"PLACEMENT"},{"session":9,"phase":"FIGHT"}]})", open, deliver,
         [&] { return std::to_string(screen->livePanel->entries().size()); }},
        {"RL", R"({"replays":[{"id":"r1","title":"Finale"}]})", open, deliver,
         [&] { return std::to_string(screen->replaysPanel->replayIds.size()); }},
        {"HL", R"({"highlights":[{"live":true,"session":4,"from":1,"age":400}]})", open, deliver,
         [] { return std::to_string(sk::Director::instance().highlights.size()); }},
    };
    for (const DeepBodyReader& reader : readers) {
        sktest::expectDeepBodiesRefused(reader);
    }
    // The screen is dropped before its widgets are removed and the Director is reset, so the next
    // test starts empty.
    screen.reset();
    gui.removeAllWidgets();
    sk::Director::instance().reset();
}

} // namespace
