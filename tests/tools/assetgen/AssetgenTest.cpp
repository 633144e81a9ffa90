// Runs the asset generator as the build does and checks what it writes: the
// same bytes every run, the files the client reads, sound levels without
// clipping, loops that join without a click, and fonts with the needed glyphs.

#include "tools/assetgen/AssetFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every file the build expects, from the per-kind lists in
// tools/assetgen/outputs/, as CMake reads them.
std::vector<std::string> readExpectedOutputs() {
    // Gathers every path from each .txt list, with comment lines dropped by assetOutputList, and
    // sorts them. Duplicates are kept. The paths are relative, so the tests must run from the
    // build folder.
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator("tools/assetgen/outputs")) {
        if (entry.path().extension() == ".txt") {
            const auto listed = sktest::assetOutputList(entry.path().filename().string());
            paths.insert(paths.end(), listed.begin(), listed.end());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Built during static initialisation, before any test runs.
const std::vector<std::string> expectedOutputs = readExpectedOutputs();

using sktest::runAssetGenerator;

// Little-endian read. Each byte is cast to unsigned char first so that bytes above 0x7F are not
// sign-extended. Bytes 44 AC 00 00 give 44100.
std::uint32_t le32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// Big-endian read, the byte order TrueType tables use: bytes 00 01 give 1.
std::uint16_t be16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) << 8 | static_cast<unsigned char>(b[at + 1]));
}

// Joined from two big-endian 16-bit halves.
std::uint32_t be32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(be16(b, at)) << 16 | be16(b, at + 2);
}

struct Wav {
    unsigned channels = 0;
    unsigned rate = 0;
    unsigned bits = 0;
    std::vector<std::int16_t> samples; // interleaved
    // Interleaved samples divided by channels and rate: 2,646,000 stereo samples at 44100 Hz give
    // 30 seconds.
    double seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
};

// Walks the RIFF chunks that follow the 12-byte header. A buffer that is not RIFF/WAVE gives an
// empty Wav.
Wav readWav(const std::string& bytes) {
    Wav wav;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return wav;
    }
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = le32(bytes, at + 4);
        if (id == "fmt ") {
            // A chunk's data starts at at+8. Channels sit 2 bytes into it, the rate 4 bytes in and
            // the bits per sample 14 bytes in; only the low byte of channels and bits is read.
            wav.channels = static_cast<unsigned char>(bytes[at + 10]);
            wav.rate = le32(bytes, at + 12);
            wav.bits = static_cast<unsigned char>(bytes[at + 22]);
        } else if (id == "data") {
            // The count is clamped to the bytes really present, so a cut file gives fewer samples.
            // Samples are read as 16-bit little-endian whatever `bits` says.
            const std::size_t count = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
            wav.samples.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t p = at + 8 + 2 * i;
                wav.samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[p]) |
                                                           static_cast<unsigned char>(bytes[p + 1]) << 8);
            }
        }
        // Chunks are padded to an even length: a size of 9 advances 8 + 9 + 1 = 18 bytes.
        at += 8 + size + (size & 1);
    }
    return wav;
}

struct Ogg {
    unsigned channels = 0;
    unsigned rate = 0;
    // Stays -1 when no stream was read.
    std::int64_t lastGranule = -1;
    // Granule position over rate: 22050 samples at 44100 Hz give 0.5 seconds.
    double seconds() const { return rate ? static_cast<double>(lastGranule) / rate : 0.0; }
};

// The stream's format from its Vorbis identification header, and its length
// from the granule position (samples) of its last page.
Ogg readOgg(const std::string& bytes) {
    Ogg ogg;
    // Finds the identification header: packet type 1 followed by "vorbis".
    const std::size_t id = bytes.find("\x01vorbis");
    if (bytes.compare(0, 4, "OggS") != 0 || id == std::string::npos || id + 16 > bytes.size()) {
        return ogg;
    }
    // Channels sit 11 bytes after the packet start, past the type byte, the six letters and the
    // 4-byte version; the rate follows at 12.
    ogg.channels = static_cast<unsigned char>(bytes[id + 11]);
    ogg.rate = le32(bytes, id + 12);
    // The last "OggS" is taken as the last page. Its granule position is 8 little-endian bytes at
    // offset 6, built here from the high byte down.
    const std::size_t last = bytes.rfind("OggS");
    std::int64_t granule = 0;
    for (int i = 7; i >= 0; --i) {
        granule = granule << 8 | static_cast<unsigned char>(bytes[last + 6 + static_cast<std::size_t>(i)]);
    }
    ogg.lastGranule = granule;
    return ogg;
}

// Whether a TrueType font maps a code point to a glyph (format 4 cmap).
bool fontHasGlyph(const std::string& font, std::uint16_t codePoint) {
    if (font.size() < 12) {
        return false;
    }
    // The table directory starts at byte 12 with 16-byte records: tag, checksum, offset, length.
    const std::uint16_t tables = be16(font, 4);
    for (std::uint16_t t = 0; t < tables; ++t) {
        const std::size_t entry = 12 + 16u * t;
        if (entry + 16 > font.size() || font.compare(entry, 4, "cmap") != 0) {
            continue;
        }
        const std::size_t cmap = be32(font, entry + 8);
        // A cmap holds a version, a subtable count at +2, and 8-byte encoding records from +4,
        // each with an offset at +4 relative to the cmap start.
        const std::uint16_t subtables = be16(font, cmap + 2);
        for (std::uint16_t s = 0; s < subtables; ++s) {
            const std::size_t sub = cmap + be32(font, cmap + 4 + 8u * s + 4);
            // Only format 4 subtables are searched, so a font mapping only through other formats
            // reports false.
            if (be16(font, sub) != 4) {
                continue;
            }
            // Format 4 stores twice the segment count at +6, the end codes from +14, then two pad
            // bytes, then the start codes. Segments are sorted by end, so the first end at or
            // above the code point decides: with a segment 0x20..0x7E, 0x41 is found.
            const std::uint16_t segments = be16(font, sub + 6) / 2;
            const std::size_t ends = sub + 14;
            const std::size_t starts = ends + 2u * segments + 2;
            for (std::uint16_t i = 0; i < segments; ++i) {
                if (codePoint <= be16(font, ends + 2u * i)) {
                    return codePoint >= be16(font, starts + 2u * i);
                }
            }
        }
    }
    return false;
}

// The files under ./assets/ are the build's run of the generator.
std::string generated(const std::string& path) {
    // Relative to the working folder, like every path in these tests.
    return sktest::readFile("./assets/" + path);
}

// A second run writes exactly the files the build expects, with the same bytes.
TEST(Assetgen, aFreshRunWritesTheBuildsFilesByteForByte) {
    // The run is shared with the other tests, so the generator runs once per program.
    const sktest::FreshAssetRun& run = sktest::freshAssetRun();
    const sktest::TempFolder& folder = run.folder;
    ASSERT_EQ(run.status, 0) << sktest::assetGenerator();
    std::set<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
        if (entry.is_regular_file()) {
            // generic_string uses forward slashes, matching the form of the output lists.
            written.insert(fs::relative(entry.path(), folder.path()).generic_string());
        }
    }
    // Catches both missing and extra files.
    EXPECT_EQ(written, std::set<std::string>(expectedOutputs.begin(), expectedOutputs.end()));
    for (const auto& path : expectedOutputs) {
        const std::string fresh = sktest::readFile(folder.file(path));
        ASSERT_FALSE(fresh.empty()) << path;
        // EXPECT_TRUE on == prints only the path on failure, not both files' binary contents as
        // EXPECT_EQ would.
        EXPECT_TRUE(fresh == generated(path)) << path << " differs between two runs";
    }

    std::string listed;
    ASSERT_EQ(runAssetGenerator({"--list"}, &listed), 0);
    std::set<std::string> fromList;
    std::size_t start = 0;
    // Splits the printed list at each newline; text after the last newline is not taken.
    for (std::size_t end; (end = listed.find('\n', start)) != std::string::npos; start = end + 1) {
        fromList.insert(listed.substr(start, end - start));
    }
    EXPECT_EQ(fromList, written);
}

TEST(Assetgen, refusesToRunWhenTheBuildsListDiffers) {
    sktest::TempFolder other;
    const std::string out = other.path().string();
    // Both runs must fail: one with an --expect list that differs from the generator's own, one
    // with --expect given no value.
    EXPECT_NE(runAssetGenerator({"--out", out, "--expect", "sound/McOof.wav"}), 0);
    EXPECT_NE(runAssetGenerator({"--out", out, "--expect"}), 0);
    // The refusals happen before anything is written.
    EXPECT_TRUE(fs::is_empty(other.path()));
    EXPECT_NE(runAssetGenerator({"--unknown"}), 0);
}

TEST(Assetgen, musicsAreStereoLoopsOfTwentyToFortySecondsWithoutClippingOrClick) {
    for (const char* path : {"music/SAM1_BGM16_sence_anxiety.wav", "music/SAM1_BGM04_battle_battle1.wav"}) {
        const Wav wav = readWav(generated(path));
        ASSERT_EQ(wav.channels, 2u) << path;
        EXPECT_EQ(wav.rate, 44100u) << path;
        EXPECT_EQ(wav.bits, 16u) << path;
        EXPECT_GE(wav.seconds(), 20.0) << path;
        EXPECT_LE(wav.seconds(), 40.0) << path;

        // A step is the difference between a sample and the same channel's sample one frame later;
        // stereo is interleaved, hence i + 2.
        int peak = 0;
        std::vector<int> steps;
        for (std::size_t i = 0; i < wav.samples.size(); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(wav.samples[i])));
            if (i + 2 < wav.samples.size()) {
                steps.push_back(std::abs(wav.samples[i + 2] - wav.samples[i]));
            }
        }
        // Full scale counts as clipping, and the peak must also pass half scale.
        EXPECT_LT(peak, 32767) << path << " clips";
        EXPECT_GT(peak, 16384) << path << " is too quiet";

        // The jump from the last frame back to the first is no bigger than
        // the usual step between neighbouring frames.
        std::sort(steps.begin(), steps.end());
        // Takes the 99.9th percentile: with 1,000,000 steps it is the step at index 999,000.
        const int usual = steps[steps.size() * 999 / 1000];
        // Index of the left sample of the last frame; adding the channel picks left or right.
        const std::size_t lastFrame = wav.samples.size() - 2;
        for (std::size_t channel = 0; channel < 2; ++channel) {
            const int seam = std::abs(wav.samples[channel] - wav.samples[lastFrame + channel]);
            EXPECT_LE(seam, usual) << path << " clicks at the loop point";
        }
    }
}

TEST(Assetgen, hitSoundIsAShortMonoWaveWithoutClipping) {
    const Wav wav = readWav(generated("sound/McOof.wav"));
    ASSERT_EQ(wav.channels, 1u);
    EXPECT_EQ(wav.rate, 44100u);
    EXPECT_GT(wav.seconds(), 0.1);
    EXPECT_LT(wav.seconds(), 1.0);
    int peak = 0;
    for (std::int16_t s : wav.samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_LT(peak, 32767);
    EXPECT_GT(peak, 16384);
    // Silent at both ends: no click when it starts or stops.
    EXPECT_LT(std::abs(wav.samples.front()), 200);
    EXPECT_LT(std::abs(wav.samples.back()), 200);
}

TEST(Assetgen, interfaceSoundsAreShortVorbisFiles) {
    for (const char* path : {"sound/ui/tick.ogg", "sound/ui/combo.ogg", "sound/ui/ping.ogg", "sound/ui/emote.ogg"}) {
        const Ogg ogg = readOgg(generated(path));
        EXPECT_EQ(ogg.rate, 44100u) << path;
        EXPECT_TRUE(ogg.channels == 1 || ogg.channels == 2) << path;
        EXPECT_GT(ogg.seconds(), 0.05) << path;
        EXPECT_LT(ogg.seconds(), 2.0) << path;
    }
}

TEST(Assetgen, fontsAreTrueTypeAndTheSymbolFaceHasTheHudGlyphs) {
    for (const char* path : {"font/OpenSans-Regular.ttf", "font/neuropol_x_rg.ttf", "font/arial.ttf"}) {
        const std::string font = generated(path);
        ASSERT_GE(font.size(), 4u) << path;
        // 00 01 00 00 is the version tag of a TrueType-outline font.
        EXPECT_EQ(font.substr(0, 4), std::string("\x00\x01\x00\x00", 4)) << path;
        // é fits in 16 bits; fontHasGlyph only takes code points up to 0xFFFF.
        EXPECT_TRUE(fontHasGlyph(font, u'é')) << path;
    }
    const std::string symbols = generated("font/arial.ttf");
    EXPECT_TRUE(fontHasGlyph(symbols, 0x25CF)); // ●
    EXPECT_TRUE(fontHasGlyph(symbols, 0x25B2)); // ▲
    EXPECT_FALSE(fontHasGlyph(symbols, 0x4E00)); // no CJK: the lookup can say no
}

} // namespace
