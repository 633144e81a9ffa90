/*
 * Gives a test a private temporary folder. The constructor makes a uniquely named folder under the
 * system's temporary folder, and the destructor removes it with all its content. writeFile and
 * readFile move whole files in and out as raw bytes. Copying is deleted, so only one object ever
 * removes a given folder.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace sktest {

// A fresh folder under the system's temporary folder, removed with its content.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the trailing six X's in place, so the pattern must be a writable buffer
        // ending with them.
        std::string pattern = (std::filesystem::temp_directory_path() / "skarnel-test-XXXXXX").string();
        // On failure path_ stays empty, and file(name) then returns the bare name.
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void writeFile(const std::string& path, const std::string& text) {
    // trunc drops any earlier content, and binary stops newline translation.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file reads as an empty string; the tests use that to spot a file that is not
    // there.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace sktest
