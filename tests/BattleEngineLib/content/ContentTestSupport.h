#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace sk::test {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("sk-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder as text, with a trailing "/".
    std::string prefix() const { return path_.string() + "/"; }

    // Writes `bytes` to the relative path, creating its folders.
    void write(const std::string& relativePath, const std::string& bytes) const
    {
        const std::filesystem::path file = path_ / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }

private:
    std::filesystem::path path_;
};

// A file of the checked-in map fixtures.
inline std::string mapFixture(const std::string& relative)
{
    const char* root = std::getenv("SK_SOURCE_DIR");
    return std::string(root != nullptr ? root : ".") + "/tests/BattleEngineLib/fixtures/maps/" + relative;
}

} // namespace sk::test
