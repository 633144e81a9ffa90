// The map tiles, character sheets, masks and plate badges as the build's run
// of the generator left them under ./assets: a fresh run paints the same
// bytes, every tile the tileset names has a picture with room for its
// diamond around the anchor, every frame list keeps its frames inside a sheet
// whose mask has the same size, and the badges exist.

#include "tools/assetgen/AssetFiles.h"

#include "BattleEngineLib/content/TileSet.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sktest::assetOutputList;

sktest::PngSize sizeOf(const std::string& path) { return sktest::pngSize(sktest::readFile(path)); }

TEST(PictureAssets, aFreshRunPaintsTheSameTilesSheetsMasksAndBadgesByteForByte) {
    const sktest::FreshAssetRun& run = sktest::freshAssetRun();
    ASSERT_EQ(run.status, 0) << sktest::assetGenerator();
    for (const char* list : {"pictures-tiles.txt", "pictures-characters.txt"}) {
        const auto paths = assetOutputList(list);
        ASSERT_FALSE(paths.empty()) << list;
        for (const std::string& path : paths) {
            const std::string fresh = sktest::readFile(run.folder.file(path));
            ASSERT_FALSE(fresh.empty()) << path;
            EXPECT_TRUE(fresh == sktest::readFile("./assets/" + path)) << path << " differs between two runs";
        }
    }
}

// The renderer puts the anchor pixel on the cell's centre: the picture must
// hold the 120 x 60 diamond around it, and tall obstacles rise above it.
TEST(PictureAssets, everyTileOfTheTilesetHasAPictureWithRoomForItsDiamond) {
    const auto tiles = assetOutputList("pictures-tiles.txt");
    const std::set<std::string> tileList(tiles.begin(), tiles.end());
    int drawn = 0;
    for (const auto& tile : sk::TileSet::instance().tiles) {
        if (tile.category == sk::TileCategory::EMPTY) {
            continue;
        }
        SCOPED_TRACE(tile.id);
        ASSERT_EQ(tile.texture.rfind("assets/", 0), 0u) << tile.texture;
        EXPECT_TRUE(tileList.count(tile.texture.substr(7)) == 1) << "absent de pictures-tiles.txt";
        const sktest::PngSize size = sizeOf("./" + tile.texture);
        ASSERT_GT(size.width, 0u) << tile.texture;
        EXPECT_GE(tile.anchor.x, 60.f);
        EXPECT_GE(tile.anchor.y, 30.f);
        EXPECT_GE(static_cast<float>(size.width), tile.anchor.x + 60.f);
        EXPECT_GE(static_cast<float>(size.height), tile.anchor.y + 30.f);
        if (tile.category == sk::TileCategory::OBSTACLE) {
            EXPECT_GT(tile.anchor.y, 45.f) << "an obstacle stands taller than a flat cell";
        }
        ++drawn;
    }
    // The shipped tileset plus the three built-in tiles.
    EXPECT_GE(drawn, 18);
}

struct Frame {
    int left, top, width, height, originX, originAboveBottom;
};

// The client's reading: lines split on '\n', fields on ';', empty pieces dropped.
std::vector<Frame> readFrames(const std::string& path) {
    std::vector<Frame> frames;
    std::istringstream in(sktest::readFile(path));
    for (std::string line; std::getline(in, line);) {
        std::vector<int> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, ';');) {
            if (!field.empty()) {
                fields.push_back(std::atoi(field.c_str()));
            }
        }
        if (fields.size() >= 6) {
            frames.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
        }
    }
    return frames;
}

struct SheetKind {
    const char* name;
    std::size_t minimumFrames;
};

// Idle and walk loop over several frames; the actions play a few frames once.
const SheetKind sheetKinds[] = {{"static-sheet", 4}, {"sheet", 6},     {"magical_attack-sheet", 5},
                                {"physical_attack-sheet", 5}, {"die-sheet", 5}, {"take_damage-sheet", 3}};

TEST(PictureAssets, everyFrameListKeepsItsFramesInsideASheetWhoseMaskHasTheSameSize) {
    const auto characters = assetOutputList("pictures-characters.txt");
    const std::set<std::string> characterList(characters.begin(), characters.end());
    for (const char* folder : {"Mage", "Archer", "Protecteur", "Warrior"}) {
        for (const char* facing : {"bottomright", "topright"}) {
            for (const auto& kind : sheetKinds) {
                const std::string name = std::string(facing) + "-" + kind.name;
                const std::string base = std::string("./assets/") + folder + "/" + name;
                SCOPED_TRACE(base);
                EXPECT_TRUE(characterList.count(std::string(folder) + "/" + name + ".png") == 1);
                EXPECT_TRUE(characterList.count(std::string(folder) + "/mask/" + name + ".png") == 1);
                const sktest::PngSize sheet = sizeOf(base + ".png");
                const sktest::PngSize mask = sizeOf(std::string("./assets/") + folder + "/mask/" + name + ".png");
                ASSERT_GT(sheet.width, 0u);
                EXPECT_EQ(mask.width, sheet.width);
                EXPECT_EQ(mask.height, sheet.height);
                const auto frames = readFrames(base + ".anim.odrel");
                EXPECT_GE(frames.size(), kind.minimumFrames);
                for (const auto& f : frames) {
                    EXPECT_GE(f.left, 0);
                    EXPECT_GE(f.top, 0);
                    EXPECT_GT(f.width, 0);
                    EXPECT_GT(f.height, 0);
                    EXPECT_LE(static_cast<unsigned>(f.left + f.width), sheet.width);
                    EXPECT_LE(static_cast<unsigned>(f.top + f.height), sheet.height);
                    // The feet, where the origin goes, lie inside the frame.
                    EXPECT_GT(f.originX, 0);
                    EXPECT_LT(f.originX, f.width);
                    EXPECT_GE(f.originAboveBottom, 0);
                    EXPECT_LT(f.originAboveBottom, f.height);
                }
            }
        }
    }
}

TEST(PictureAssets, thePlateBadgesAreBigEnoughForTheirFigures) {
    struct Badge {
        const char* path;
        unsigned minWidth, minHeight;
    };
    const Badge badges[] = {{"ui/characterdata/life_bg.png", 60, 20},
                            {"ui/characterdata/pa_bg.png", 24, 24},
                            {"ui/characterdata/pm_bg.png", 24, 24},
                            {"ui/characterdata/shield_bg.png", 30, 30}};
    const auto characters = assetOutputList("pictures-characters.txt");
    const std::set<std::string> characterList(characters.begin(), characters.end());
    for (const auto& badge : badges) {
        SCOPED_TRACE(badge.path);
        EXPECT_TRUE(characterList.count(badge.path) == 1);
        const sktest::PngSize size = sizeOf(std::string("./assets/") + badge.path);
        EXPECT_GE(size.width, badge.minWidth);
        EXPECT_GE(size.height, badge.minHeight);
    }
}

} // namespace
