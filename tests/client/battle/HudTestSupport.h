#pragma once

// What the heads-up display tests share: a settings object writing into its own temporary folder (never the
// working directory's "client.json"), and the widget tests' font and display check.

#include "client/shell/ClientSettings.h"
#include "client/ui/UiTestSupport.h"
#include "client/shell/Palette.h"
#include "support/ScratchSettings.h"
#include "tools/TempFolder.h"

#include <SFML/Graphics/Font.hpp>

#include <cstdlib>
#include <filesystem>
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

} // namespace hudtest
