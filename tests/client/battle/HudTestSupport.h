#pragma once

// What the heads-up display tests share: a settings object writing into its own temporary folder (never the
// working directory's "client.json"), and the widget tests' font and display check.

#include "client/shell/ClientSettings.h"
#include "client/ui/UiTestSupport.h"
#include "client/shell/Palette.h"
#include "support/ScratchSettings.h"
#include "tools/TempFolder.h"

#include "client/battle/BattleHud.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/Font.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace hudtest {

inline sktest::TempFolder& settingsFolder()
{
    return sktest::scratchSettingsFolder();
}

// Defaults, saved to a fresh file of the scratch folder; returns the settings.
inline ClientSettings& freshSettings()
{
    ClientSettings& settings = sktest::freshScratchSettings();
    settings.soundActive = false;
    settings.sound = false;
    sk::Palette::setColorBlind(false);
    return settings;
}

using uitest::font;
using uitest::hasDisplay;

// A display of its own in a 1280 x 720 GUI, with fresh settings.
class HudFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!hasDisplay())
            GTEST_SKIP() << "measuring text needs a display";
        freshSettings();
        gui.setSize({1280, 720});
        hud = std::make_unique<BattleHud>(&gui, font());
    }

    ui::Gui gui;
    std::unique_ptr<BattleHud> hud;
};

} // namespace hudtest
