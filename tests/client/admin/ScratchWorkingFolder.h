#pragma once

#include "tools/TempFolder.h"

#include <cstdlib>
#include <filesystem>

namespace sktest {

// Makes a fresh folder that sees the project's assets the working directory for the
// life of the object, so that whatever a screen writes in its working folder lands there and not in the sources.
class ScratchWorkingFolder {
public:
    ScratchWorkingFolder() : previous_(std::filesystem::current_path()) {
        const char* source = std::getenv("SK_SOURCE_DIR");
        std::filesystem::create_directory_symlink(std::filesystem::path(source != nullptr ? source : ".") / "assets",
                                                  folder_.path() / "assets");
        std::filesystem::current_path(folder_.path());
    }
    ~ScratchWorkingFolder() { std::filesystem::current_path(previous_); }
    ScratchWorkingFolder(const ScratchWorkingFolder&) = delete;
    ScratchWorkingFolder& operator=(const ScratchWorkingFolder&) = delete;

    static bool haveDisplay() {
        const char* display = std::getenv("DISPLAY");
        return display != nullptr && *display != '\0';
    }

private:
    std::filesystem::path previous_;
    TempFolder folder_;
};

} // namespace sktest
