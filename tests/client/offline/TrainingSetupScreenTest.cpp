/*
 * Checks what the training setup screen does when it cannot write the chosen spells to the
 * settings file. It stays shown once to tell the player, keeps the choices for the current run,
 * and lets the second action through whether or not that save works. SetupScreen installs a fresh
 * screen as the frame loop's current one and removes it again on destruction. act records a
 * pending action and runs one update frame, and stillShown then tells whether the screen handed
 * over. changeSpells alters the picker so the screen has a change to save.
 */
#include "client/offline/TrainingSetupScreen.h"

#include "client/lobby/SpellPicker.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/Screen.h"
#include "client/ui/Gui.h"
#include "client/ui/String.h"
#include "support/ScratchSettings.h"
#include "tools/BlockedFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using sk::TrainingSetupScreen;

// The screen of the frame loop, gone with the test.
struct SetupScreen {
    // The screen gets the address of gui, which is declared first and so is built before it.
    SetupScreen() : screen(new TrainingSetupScreen(&gui)) { sk::currentScreen() = screen; }
    ~SetupScreen() {
        // Deletes whatever screen is current at this point, which may be the one the setup screen
        // handed over to, not the setup screen itself.
        delete sk::currentScreen();
        sk::currentScreen() = nullptr;
        sk::destroyRetiredScreens();
    }
    SetupScreen(const SetupScreen&) = delete;
    SetupScreen& operator=(const SetupScreen&) = delete;

    // Records the action as its button would and runs the frame that carries it out.
    void act(TrainingSetupScreen::Action action) {
        screen->pendingAction = action;
        sk::currentScreen()->update(0.f);
        // Screens retired during the frame are destroyed here, before stillShown compares the
        // current screen with the setup one.
        sk::destroyRetiredScreens();
    }
    bool stillShown() const { return sk::currentScreen() == screen; }

    ui::Gui gui;
    TrainingSetupScreen* screen;
};

// Changes the shown class's spells: its first one out, the first one not chosen in.
std::vector<int> changeSpells(sk::SpellPicker& picker) {
    const std::vector<std::int32_t> before = picker.selection;
    // Finds the lowest id not in the selection; a selection of {0, 1, 3} gives 2.
    int unused = 0;
    while (std::find(before.begin(), before.end(), unused) != before.end()) {
        ++unused;
    }
    // Needs a non-empty selection, since front() is read.
    picker.toggle(before.front());
    picker.toggle(unused);
    return {picker.selection.begin(), picker.selection.end()};
}

TEST(TrainingSetupScreen, ChoicesThatCannotBeSavedHoldTheHandOverOnceToSaySo) {
    struct Case {
        const char* name;
        bool folderBack;  // the fault is gone before the second action
    };
    // Two runs of the same scenario, which differ only in whether the blocked path is freed before
    // the second action.
    for (const Case c : {Case{"the next save succeeds", true}, Case{"the next save fails too", false}}) {
        SCOPED_TRACE(c.name);
        const std::string path = sktest::freshScratchSettings().path();
        SetupScreen setup;
        const std::string intro = ui::toUtf8(setup.screen->introLabel()->getText());
        ASSERT_TRUE(setup.screen->playerClassBox->setSelectedItemById("1"));
        const std::vector<int> spells = changeSpells(*setup.screen->spellPicker);
        ASSERT_TRUE(setup.screen->spellsChanged);

        // From here the settings path is blocked, so the save that the next action triggers fails.
        sktest::BlockedFile blocked(path);
        setup.act(TrainingSetupScreen::Puzzles);
        // The first failed save keeps the screen up, and its intro label now shows the failure
        // text.
        ASSERT_TRUE(setup.stillShown()) << "held back to tell the player";
        EXPECT_EQ(ui::toUtf8(setup.screen->introLabel()->getText()), blocked.settingsFailureText());
        EXPECT_NE(blocked.settingsFailureText(), intro);
        // The in-memory settings hold the new spells even though they were not written.
        EXPECT_EQ(ClientSettings::instance().spellsForClass(1), spells) << "kept for this run";

        if (c.folderBack) {
            blocked.unblock();
        }
        // The same action again goes on in both cases: the hold-back happens only once.
        setup.act(TrainingSetupScreen::Puzzles);
        EXPECT_FALSE(setup.stillShown()) << "the second action goes on";
        EXPECT_EQ(ClientSettings::instance().spellsForClass(1), spells);
        // A settings file is on disk only in the case where the path was unblocked.
        EXPECT_EQ(std::filesystem::is_regular_file(path), c.folderBack);
        if (c.folderBack) {
            // A separate ClientSettings read from the path checks the file itself, not the
            // in-memory copy.
            EXPECT_EQ(ClientSettings(path).spellsForClass(1), spells) << "written by the second save";
        }
    }
}

} // namespace
