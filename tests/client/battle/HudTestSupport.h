#pragma once

// What the heads-up display tests share: a settings object writing into its own temporary folder (never the
// working directory's "client.json"), a real font, and a GUI without a window.

#include "client/shell/ClientSettings.h"
#include "client/shell/Palette.h"
#include "tools/TempFolder.h"

#include <SFML/Graphics/Font.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace hudtest {

// The process-wide settings are first made inside a scratch folder, then pointed at a file of that folder:
// nothing a test saves reaches the source tree.
inline sktest::TempFolder& settingsFolder()
{
    static sktest::TempFolder* folder = [] {
        auto* made = new sktest::TempFolder();
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(made->path());
        ClientSettings::instance();
        std::filesystem::current_path(previous);
        return made;
    }();
    return *folder;
}

// Defaults, saved to a fresh file of the scratch folder; returns the settings.
inline ClientSettings& freshSettings()
{
    const std::string path = settingsFolder().file("client.json");
    std::filesystem::remove(path);
    ClientSettings::instance() = ClientSettings(path);
    ClientSettings::instance().soundActive = false;
    ClientSettings::instance().sound = false;
    sk::Palette::setColorBlind(false);
    return ClientSettings::instance();
}

inline const sf::Font& font()
{
    static const sf::Font loaded = [] {
        sf::Font f;
        if (!f.loadFromFile("/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf"))
            f.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        return f;
    }();
    return loaded;
}

// Measuring text needs an OpenGL context, which needs a display.
inline bool hasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

} // namespace hudtest
