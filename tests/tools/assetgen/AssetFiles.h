#pragma once

// What the asset generator tests share: where the build's generator is, and
// the size a PNG declares.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace sktest {

// The generator of the build that built the test program.
inline std::string assetGenerator() {
    const char* binary = std::getenv("SK_BINARY_DIR");
    const std::filesystem::path buildFolder =
        binary != nullptr ? std::filesystem::path(binary) : std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return (buildFolder / "tools" / "assetgen" / "assetgen").string();
}

struct PngSize {
    unsigned width = 0;
    unsigned height = 0;
};

// The size in a PNG's header; 0 x 0 when the bytes are not a PNG.
inline PngSize pngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return {};
    }
    auto be32 = [&](std::size_t at) {
        unsigned v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return v;
    };
    return {be32(16), be32(20)};
}

} // namespace sktest
