#pragma once

#include <filesystem>
#include <string>

namespace sktest {

// Puts an empty folder in the place of the file at `path` (removing the file), so that nothing can be renamed
// over it: every save of that file fails until unblock() or the end of the scope.
class BlockedFile {
public:
    explicit BlockedFile(std::string path) : path_(std::move(path)) {
        std::filesystem::remove(path_);
        std::filesystem::create_directory(path_);
    }
    ~BlockedFile() { unblock(); }
    BlockedFile(const BlockedFile&) = delete;
    BlockedFile& operator=(const BlockedFile&) = delete;

    void unblock() {
        std::error_code ignored;
        if (std::filesystem::is_directory(path_, ignored)) {
            std::filesystem::remove(path_, ignored);
        }
    }

    // What the player is told when a save of the client settings meets the folder.
    std::string settingsFailureText() const {
        return "Impossible d'enregistrer les réglages : un dossier porte ce nom (" + path_ + ").";
    }

private:
    std::string path_;
};

} // namespace sktest
