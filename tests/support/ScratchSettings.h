#pragma once

// The process-wide settings of a test program, kept inside a scratch folder: nothing a test saves reaches the
// working folder (the source tree, where the tests run).

#include "client/shell/ClientSettings.h"
#include "tools/TempFolder.h"

#include <filesystem>
#include <string>

namespace sktest {

// The scratch folder. The settings are first made inside it, so that even their first load writes nothing
// elsewhere.
inline TempFolder& scratchSettingsFolder()
{
    static TempFolder* folder = [] {
        auto* made = new TempFolder();
        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(made->path());
        ClientSettings::instance();
        std::filesystem::current_path(previous);
        return made;
    }();
    return *folder;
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
