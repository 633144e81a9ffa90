// What the generated effect sheets and interface pictures hold, pixel by
// pixel: frames with something to see, nothing between the frames (a
// smoothed sprite would show it at its edges), loops whose last frame leads
// back into the first, and wall blocks whose hit-point bar lands over them.

#include "tools/assetgen/AtlasText.h"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using sktest::AtlasFrame;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Sheet {
    std::string path; // without extension
    std::vector<AtlasFrame> frames;
    sf::Image image;
};

std::vector<Sheet> loadSheets() {
    std::vector<Sheet> sheets;
    for (const auto& entry : fs::directory_iterator("./assets/spellsprites/fx")) {
        if (entry.path().extension() != ".txt") {
            continue;
        }
        Sheet sheet;
        sheet.path = (entry.path().parent_path() / entry.path().stem()).string();
        sheet.frames = sktest::readAtlasText(readText(entry.path().string())).frames;
        EXPECT_TRUE(sheet.image.loadFromFile(sheet.path + ".png")) << sheet.path;
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

const std::vector<Sheet>& sheets() {
    static const std::vector<Sheet> all = loadSheets();
    return all;
}

// Pixels of a frame whose alpha is above a faint haze.
int visiblePixels(const sf::Image& image, const AtlasFrame& frame) {
    int count = 0;
    for (int y = frame.top; y < frame.top + frame.height; ++y) {
        for (int x = frame.left; x < frame.left + frame.width; ++x) {
            count += image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).a > 24 ? 1 : 0;
        }
    }
    return count;
}

// Mean difference of colour weighted by alpha between two frames of a sheet.
double frameDifference(const sf::Image& image, const AtlasFrame& a, const AtlasFrame& b) {
    double sum = 0.0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const sf::Color p = image.getPixel(static_cast<unsigned>(a.left + x), static_cast<unsigned>(a.top + y));
            const sf::Color q = image.getPixel(static_cast<unsigned>(b.left + x), static_cast<unsigned>(b.top + y));
            sum += std::abs(p.r * p.a - q.r * q.a) + std::abs(p.g * p.a - q.g * q.a) + std::abs(p.b * p.a - q.b * q.a);
        }
    }
    return sum / (a.width * a.height);
}

TEST(EffectSheetPixels, framesShowSomethingAndNothingLiesBetweenThem) {
    ASSERT_GE(sheets().size(), 60u);
    for (const Sheet& sheet : sheets()) {
        SCOPED_TRACE(sheet.path);
        ASSERT_FALSE(sheet.frames.empty());
        // One-shot effects may fade to nothing at the very end; most frames show it.
        int shown = 0;
        for (const AtlasFrame& frame : sheet.frames) {
            shown += visiblePixels(sheet.image, frame) >= 20 ? 1 : 0;
        }
        EXPECT_GE(shown * 4, static_cast<int>(sheet.frames.size()) * 3);
        EXPECT_GE(visiblePixels(sheet.image, sheet.frames[sheet.frames.size() / 2]), 20) << "the middle frame is empty";

        const sf::Vector2u size = sheet.image.getSize();
        int stray = 0;
        for (unsigned y = 0; y < size.y; ++y) {
            for (unsigned x = 0; x < size.x; ++x) {
                bool inside = false;
                for (const AtlasFrame& f : sheet.frames) {
                    inside = inside || (static_cast<int>(x) >= f.left && static_cast<int>(x) < f.left + f.width &&
                                        static_cast<int>(y) >= f.top && static_cast<int>(y) < f.top + f.height);
                }
                stray += !inside && sheet.image.getPixel(x, y).a != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(stray, 0) << "pixels outside every frame";
    }
}

// A looping effect plays its last frame and then its first again: that step
// must be no bigger than the ordinary steps between neighbouring frames.
TEST(EffectSheetPixels, loopsJoinTheirLastFrameToTheirFirst) {
    const nlohmann::json catalogue = nlohmann::json::parse(readText("./assets/spellsprites/effects.json"), nullptr, false);
    ASSERT_TRUE(catalogue.is_object());
    std::set<std::string> looping;
    for (const auto& [name, entry] : catalogue["effects"].items()) {
        if (entry.value("loop", false)) {
            looping.insert("./" + entry.value("sheet", std::string()));
        }
    }
    ASSERT_FALSE(looping.empty());
    int checked = 0;
    for (const Sheet& sheet : sheets()) {
        if (looping.count(sheet.path) == 0 || sheet.frames.size() < 3) {
            continue;
        }
        SCOPED_TRACE(sheet.path);
        double largest = 0.0;
        for (std::size_t i = 0; i + 1 < sheet.frames.size(); ++i) {
            largest = std::max(largest, frameDifference(sheet.image, sheet.frames[i], sheet.frames[i + 1]));
        }
        const double wrap = frameDifference(sheet.image, sheet.frames.back(), sheet.frames.front());
        EXPECT_LE(wrap, largest * 1.5 + 1.0);
        ++checked;
    }
    EXPECT_GE(checked, 20);
}

TEST(InterfacePicturePixels, iconsAreFilledAndTheirCornersStayClear) {
    std::vector<std::string> icons;
    for (const char* cls : {"mage", "archer", "protecteur", "guerrier"}) {
        for (int slot = 0; slot < 7; ++slot) {
            icons.push_back(std::string("./assets/ui/spells/") + cls + "_" + std::to_string(slot) + ".png");
        }
        icons.push_back(std::string("./assets/ui/classes/") + cls + ".png");
        icons.push_back(std::string("./assets/ui/classes/") + cls + "_preview.png");
    }
    for (const char* kind : {"here", "attack", "retreat", "danger"}) {
        icons.push_back(std::string("./assets/ui/pings/") + kind + ".png");
    }
    for (const std::string& path : icons) {
        sf::Image image;
        ASSERT_TRUE(image.loadFromFile(path)) << path;
        const sf::Vector2u size = image.getSize();
        int solid = 0;
        for (unsigned y = size.y / 4; y < size.y * 3 / 4; ++y) {
            for (unsigned x = size.x / 4; x < size.x * 3 / 4; ++x) {
                solid += image.getPixel(x, y).a > 200 ? 1 : 0;
            }
        }
        EXPECT_GT(solid * 5, static_cast<int>(size.x * size.y / 4)) << path << ": the middle is mostly empty";
        EXPECT_EQ(image.getPixel(0, 0).a, 0) << path << ": the corner is not clear";
    }
}

// The battle screen puts a block's hit-point bar 130 pixels above its foot
// minus the first opaque row: the block must start well inside the picture.
TEST(InterfacePicturePixels, wallBlocksStartHighEnoughForTheirBar) {
    for (const char* path : {"./assets/walls/rempart.png", "./assets/walls/eboulis.png"}) {
        sf::Image image;
        ASSERT_TRUE(image.loadFromFile(path)) << path;
        unsigned firstRow = image.getSize().y;
        for (unsigned y = 0; y < image.getSize().y && firstRow == image.getSize().y; ++y) {
            for (unsigned x = 0; x < image.getSize().x; ++x) {
                if (image.getPixel(x, y).a > 40) {
                    firstRow = y + 1;
                    break;
                }
            }
        }
        EXPECT_GT(firstRow, 5u) << path;
        EXPECT_LT(firstRow, 80u) << path;
        // Opaque down at the cell's centre, where the block stands.
        EXPECT_GT(image.getPixel(60, 110).a, 200) << path;
    }
}

} // namespace
