#pragma once

// Scratch folders and small pictures for the character and effect tests.

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fxtest {

// A folder of its own under the system's temporary folder, removed with the
// object. Paths given back end without a separator.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
    {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("sk-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path() const { return path_.string(); }
    std::string operator/(const std::string& relative) const { return (path_ / relative).string(); }

private:
    std::filesystem::path path_;
};

inline void writeText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

inline void writePicture(const std::string& path, unsigned width, unsigned height,
                         sf::Color color = sf::Color(200, 200, 200))
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    sf::Image image;
    image.create(width, height, color);
    ASSERT_TRUE(image.saveToFile(path)) << path;
}

// An atlas of `frames` regions of 8 x 8 pixels in one row, indexes in order.
inline std::string atlasText(int frames)
{
    std::string text = "\nsheet.png\nsize: " + std::to_string(frames * 8) + ",8\nformat: RGBA8888\n";
    for (int i = 0; i < frames; ++i) {
        text += "frame\n  rotate: false\n  xy: " + std::to_string(i * 8) + ", 0\n  size: 8, 8\n"
                "  orig: 8, 8\n  offset: 0, 0\n  index: " + std::to_string(i) + "\n";
    }
    return text;
}

// Writes base + ".txt" and base + ".png" for an atlas of `frames` frames.
inline void writeAtlas(const std::string& base, int frames)
{
    writeText(base + ".txt", atlasText(frames));
    writePicture(base + ".png", static_cast<unsigned>(frames * 8), 8);
}

} // namespace fxtest
