#pragma once

// The game's files that tests need before they read a screen: without its
// fonts a screen is laid out and drawn wrongly, and a test that measured it
// would prove nothing. Such a test stops at once and names the file.

#include <filesystem>
#include <optional>

namespace sktest {

// The first of the game's fonts missing under `root` (a folder holding
// "assets"); nothing when all are there.
inline std::optional<std::filesystem::path> missingGameFile(const std::filesystem::path& root)
{
    for (const char* file : {"assets/font/neuropol_x_rg.ttf", "assets/font/OpenSans-Regular.ttf"}) {
        if (!std::filesystem::is_regular_file(root / file)) {
            return root / file;
        }
    }
    return std::nullopt;
}

} // namespace sktest
