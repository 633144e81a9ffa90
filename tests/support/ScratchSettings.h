#pragma once

// The process-wide settings of a test program, kept inside a scratch folder: nothing a test saves reaches the
// working folder (the source tree, where the tests run, whose "client.json" is the player's own when the game is
// started from there).

#include "client/shell/ClientSettings.h"
#include "tools/TempFolder.h"

#include <filesystem>
#include <string>

namespace sktest {

// The scratch folder, removed with its content when the test program ends. The settings are first made inside
// it, so that even their first load writes nothing elsewhere; they then name their file by its full path, so
// that a save made after a test moved the working folder lands there too.
inline TempFolder& scratchSettingsFolder()
{
    static TempFolder folder;
    static const bool ready = [] {
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        ClientSettings::instance();
        std::filesystem::current_path(previous);
        ClientSettings::instance() = ClientSettings(folder.file("client.json"));
        return true;
    }();
    static_cast<void>(ready);
    return folder;
}

// The process-wide settings with their defaults, saved to a fresh "client.json" of the scratch folder.
inline ClientSettings& freshScratchSettings()
{
    const std::string path = scratchSettingsFolder().file("client.json");
    std::filesystem::remove(path);
    ClientSettings::instance() = ClientSettings(path);
    return ClientSettings::instance();
}

} // namespace sktest
