// The effects catalogue, its atlases and the pictures and sounds that the game
// data names, as the build's run of the generator left them under ./assets:
// every visual the game asks for has a catalogue entry, every entry an atlas
// whose frames lie inside its sheet, every named picture and sound exists,
// the output lists agree with what is there, and a fresh run gives the same
// bytes.

#include "tools/assetgen/AssetFiles.h"
#include "tools/assetgen/AtlasText.h"

#include "BattleEngineLib/data/AssetPath.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using sktest::AtlasFrame;
using sktest::AtlasText;
using sktest::readAtlasText;

// Parsing with exceptions off returns a discarded value for a missing or broken file; the
// is_object checks then fail instead of an exception escaping.
json readJson(const std::string& path) {
    return json::parse(sktest::readFile(path), nullptr, false);
}

const json& catalogue() {
    // A function-local static: parsed once, on first use.
    static const json value = readJson("./assets/spellsprites/effects.json");
    return value;
}

const json& gameData() {
    static const json value = readJson("./assets/data/gamedata.json");
    return value;
}

using sktest::assetOutputList;
using sktest::pngSize;
using sktest::PngSize;

// Every effect name the spells of the game data refer to.
std::set<std::string> spellVisualNames() {
    std::set<std::string> names;
    for (const json& cls : gameData()["classes"]) {
        for (const json& spell : cls["spells"]) {
            // A spell with no visual gives an empty object, so every lookup falls back to "".
            const json visual = spell.value("visual", json::object());
            for (const char* key : {"cast", "impact", "status", "tick", "glyph", "glyphTrigger", "blockBreak"}) {
                const std::string name = visual.value(key, "");
                if (!name.empty()) {
                    names.insert(name);
                }
            }
            if (visual.contains("projectile")) {
                names.insert(visual["projectile"].value("effect", ""));
            }
        }
    }
    // Drops the empty name that missing keys and projectiles without an effect put in.
    names.erase("");
    return names;
}

class EffectCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        // These assertions run before each test. The `effects` member is bound when the fixture is
        // built, before SetUp.
        ASSERT_TRUE(catalogue().is_object()) << "effects.json is not a JSON object";
        ASSERT_TRUE(catalogue()["effects"].is_object());
        ASSERT_TRUE(gameData().is_object());
    }
    const json& effects = catalogue()["effects"];
};

TEST_F(EffectCatalogue, namesEveryVisualOfTheSpellsAndEveryEffectTheScreensPlay) {
    std::set<std::string> wanted = spellVisualNames();
    EXPECT_GE(wanted.size(), 60u);
    for (const char* name : {"combo_mark", "collision", "sparkles", "combo", "death", "lifesteal", "push", "pull",
                             "teleport"}) {
        wanted.insert(name);
    }
    // Each ping kind plus its "_arrow" companion.
    for (const std::string ping : {"ping", "ping_attack", "ping_retreat", "ping_danger"}) {
        wanted.insert(ping);
        wanted.insert(ping + "_arrow");
    }
    for (const std::string& name : wanted) {
        EXPECT_TRUE(effects.contains(name)) << "no catalogue entry for " << name;
    }
}

TEST_F(EffectCatalogue, mapsTheFightEventsToEntriesOfTheCatalogue) {
    // events maps fight event names to catalogue names, which must exist too.
    const json& events = catalogue()["events"];
    ASSERT_TRUE(events.is_object());
    for (const char* event : {"combo", "collision", "death", "lifesteal", "push", "pull", "teleport"}) {
        ASSERT_TRUE(events.contains(event) && events[event].is_string()) << event;
        EXPECT_TRUE(effects.contains(events[event].get<std::string>())) << event;
    }
}

TEST_F(EffectCatalogue, everyEntryIsWellFormedForItsReader) {
    for (const auto& [name, entry] : effects.items()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(entry.is_object());
        ASSERT_TRUE(entry.contains("sheet") && entry["sheet"].is_string());
        // The form of the sheet path is judged by the battle library's isAssetPath.
        EXPECT_TRUE(sk::battle::isAssetPath(entry["sheet"].get<std::string>()));
        if (entry.contains("fps")) {
            EXPECT_TRUE(entry["fps"].is_number() && entry["fps"].get<double>() > 0.0);
        }
        if (entry.contains("anchor")) {
            // An anchor is two numbers, each from 0 to 1.
            ASSERT_TRUE(entry["anchor"].is_array() && entry["anchor"].size() == 2);
            for (const json& v : entry["anchor"]) {
                EXPECT_TRUE(v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 1.0);
            }
        }
        if (entry.contains("layer")) {
            const std::string layer = entry["layer"].get<std::string>();
            EXPECT_TRUE(layer == "ground" || layer == "top") << layer;
        }
        if (entry.contains("color")) {
            // A colour is 3 or 4 whole numbers from 0 to 255.
            ASSERT_TRUE(entry["color"].is_array() && entry["color"].size() >= 3 && entry["color"].size() <= 4);
            for (const json& v : entry["color"]) {
                EXPECT_TRUE(v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() <= 255);
            }
        }
        for (const char* flag : {"loop", "rotate", "additive"}) {
            if (entry.contains(flag)) {
                EXPECT_TRUE(entry[flag].is_boolean()) << flag;
            }
        }
    }
}

// A looping effect tied to no fighter or glyph would stay until the fight is
// cleared: the pings must end by themselves, after the marker's 3 seconds.
TEST_F(EffectCatalogue, pingsLoopForTheMarkersThreeSecondsAndSpellVisualsThatEndAlone) {
    for (const std::string ping : {"ping", "ping_attack", "ping_retreat", "ping_danger"}) {
        for (const std::string& name : {ping, ping + "_arrow"}) {
            ASSERT_TRUE(effects.contains(name)) << name;
            EXPECT_TRUE(effects[name].value("loop", false)) << name;
            EXPECT_DOUBLE_EQ(effects[name].value("duration", 0.0), 3.0) << name;
        }
    }
    // Casts, impacts, ticks and event flashes are played once and then removed.
    std::set<std::string> lasting{"combo_mark"};
    for (const json& cls : gameData()["classes"]) {
        for (const json& spell : cls["spells"]) {
            const json visual = spell.value("visual", json::object());
            for (const char* key : {"status", "glyph"}) {
                lasting.insert(visual.value(key, ""));
            }
            if (visual.contains("projectile")) {
                lasting.insert(visual["projectile"].value("effect", ""));
            }
        }
    }
    for (const auto& [name, entry] : effects.items()) {
        // Any other looping entry needs a positive duration to end it.
        if (lasting.count(name) == 0 && entry.value("loop", false)) {
            EXPECT_GT(entry.value("duration", 0.0), 0.0) << name << " loops with nothing to end it";
        }
    }
}

TEST_F(EffectCatalogue, everySheetHasAnAtlasWhoseFramesLieInsideItsGeneratedPicture) {
    std::set<std::string> sheets;
    for (const auto& [name, entry] : effects.items()) {
        // The set keeps each sheet once, though several entries may share it.
        sheets.insert(entry["sheet"].get<std::string>());
    }
    for (const std::string& sheet : sheets) {
        SCOPED_TRACE(sheet);
        // Sheet paths start with "assets/"; the atlas text and the picture are that path plus
        // ".txt" and ".png".
        const std::string text = sktest::readFile("./" + sheet + ".txt");
        ASSERT_FALSE(text.empty()) << "atlas text missing";
        const AtlasText atlas = readAtlasText(text);
        const std::vector<AtlasFrame>& frames = atlas.frames;
        EXPECT_EQ(atlas.rotated, 0) << "a rotated region would be skipped";
        EXPECT_GE(frames.size(), 6u);
        EXPECT_LE(frames.size(), 16u);
        const PngSize size = pngSize(sktest::readFile("./" + sheet + ".png"));
        ASSERT_GT(size.width, 0u) << "sheet picture missing or not a PNG";
        for (const AtlasFrame& frame : frames) {
            EXPECT_GE(frame.left, 0);
            EXPECT_GE(frame.top, 0);
            // The right and bottom edges must stay inside the picture: a 32-wide frame at left 96
            // fits a 128-wide sheet.
            EXPECT_LE(static_cast<unsigned>(frame.left + frame.width), size.width);
            EXPECT_LE(static_cast<unsigned>(frame.top + frame.height), size.height);
        }
        // Frames must not overlap, or one would show a piece of another.
        for (std::size_t i = 0; i < frames.size(); ++i) {
            for (std::size_t j = i + 1; j < frames.size(); ++j) {
                const AtlasFrame& a = frames[i];
                const AtlasFrame& b = frames[j];
                // Two frames are apart when one lies wholly left of, right of, above or below the
                // other. Shared edges count as apart, since a frame's far edge is exclusive.
                const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                                   a.top + a.height <= b.top || b.top + b.height <= a.top;
                EXPECT_TRUE(apart) << "frames " << i << " and " << j << " overlap";
            }
        }
    }
}

TEST(EffectAtlasReading, followsTheClientsRulesForOrderPagesAndIncompleteRegions) {
    // Traced: "sheet.png" closes any region, and "size: 64,32" is not indented, so it is ignored.
    // b gets index 2 and a index 1. "noposition" has a size but no xy, so it is no frame, and the
    // blank line closes it, so the later indented xy goes nowhere. Sorting by index gives a (left
    // 0), then b (left 32).
    const std::string text = "sheet.png\nsize: 64,32\nb\n  xy: 32, 0\n  size: 32, 32\n  index: 2\n"
                             "a\n  xy: 0, 0\n  size: 32, 32\n  index: 1\nnoposition\n  size: 8, 8\n\n  xy: 9, 9\n";
    const std::vector<AtlasFrame> frames = readAtlasText(text).frames;
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].left, 0);
    EXPECT_EQ(frames[1].left, 32);
}

TEST(GameDataAssets, everyPictureAndSoundTheGameDataNamesIsGenerated) {
    const json& data = gameData();
    ASSERT_TRUE(data.is_object());
    std::vector<std::string> pictures, sounds;
    for (const json& cls : data["classes"]) {
        pictures.push_back(cls.value("icon", ""));
        pictures.push_back(cls.value("preview", ""));
        for (const json& spell : cls["spells"]) {
            pictures.push_back(spell.value("icon", ""));
            sounds.push_back(spell.value("sound", ""));
            const json visual = spell.value("visual", json::object());
            // block and impactSound are optional, so they are checked only when given; the other
            // keys must always name a file.
            if (!visual.value("block", "").empty()) {
                pictures.push_back(visual.value("block", ""));
            }
            if (!visual.value("impactSound", "").empty()) {
                sounds.push_back(visual.value("impactSound", ""));
            }
        }
    }
    for (const json& orb : data["bonuses"]["orbs"]) {
        pictures.push_back(orb.value("icon", ""));
    }
    for (const std::string kind : {"here", "attack", "retreat", "danger"}) {
        pictures.push_back("assets/ui/pings/" + kind + ".png");
    }
    // At least 45 pictures in all.
    EXPECT_GE(pictures.size(), 8u + 28u + 2u + 3u + 4u);
    for (const std::string& path : pictures) {
        ASSERT_TRUE(sk::battle::isAssetPath(path)) << path;
        // A width above zero shows the file exists and starts with a PNG header.
        EXPECT_GT(pngSize(sktest::readFile("./" + path)).width, 0u) << path;
    }
    for (const std::string& path : sounds) {
        ASSERT_TRUE(sk::battle::isAssetPath(path)) << path;
        // Sounds must begin with the Ogg page mark.
        EXPECT_EQ(sktest::readFile("./" + path).substr(0, 4), "OggS") << path;
    }
}

// The wall blocks stand on their cell's centre at (60, 120) and the orbs float
// over it: the pictures are a cell wide and reach below that point.
TEST(GameDataAssets, wallAndOrbPicturesAreACellWideAndStandOnTheCellCentre) {
    for (const char* path : {"walls/rempart.png", "walls/eboulis.png", "ui/orbs/soin.png", "ui/orbs/energie.png",
                             "ui/orbs/protection.png"}) {
        const PngSize size = pngSize(sktest::readFile(std::string("./assets/") + path));
        // A cell is 120 wide, and a height above 120 reaches below the centre at 120.
        EXPECT_EQ(size.width, 120u) << path;
        EXPECT_GT(size.height, 120u) << path;
    }
}

TEST(GeneratedOutputLists, nameExactlyTheSheetsOfTheAtlasesAndTheNamedPictures) {
    std::set<std::string> atlases;
    for (const auto& entry : fs::directory_iterator("./assets/spellsprites/fx")) {
        if (entry.path().extension() == ".txt") {
            // Each atlas text implies a sheet picture of the same stem.
            atlases.insert("spellsprites/fx/" + entry.path().stem().string() + ".png");
        }
    }
    const std::vector<std::string> listed = assetOutputList("pictures-effects.txt");
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), atlases);
    // The set comparison ignores duplicates; the size check catches them.
    EXPECT_EQ(listed.size(), atlases.size()) << "a sheet is listed twice";

    // Every catalogue sheet is among them, so every atlas the client loads is built.
    for (const auto& [name, entry] : catalogue()["effects"].items()) {
        const std::string sheet = entry["sheet"].get<std::string>();
        // A sheet "assets/spellsprites/fx/x" must match the atlas entry "spellsprites/fx/x.png".
        EXPECT_EQ(atlases.count(sheet.substr(std::string("assets/").size()) + ".png"), 1u) << name;
    }
    for (const char* list : {"pictures-icons.txt", "spell-sounds.txt"}) {
        for (const std::string& path : assetOutputList(list)) {
            // For these lists only the files' presence is checked.
            EXPECT_TRUE(fs::is_regular_file("./assets/" + path)) << path;
        }
    }
}

TEST(GeneratedOutputLists, aFreshRunPaintsTheSameSheetsIconsAndSoundsByteForByte) {
    const sktest::FreshAssetRun& run = sktest::freshAssetRun();
    ASSERT_EQ(run.status, 0) << sktest::assetGenerator();
    // The byte-for-byte comparison covers just these three lists.
    for (const char* list : {"pictures-effects.txt", "pictures-icons.txt", "spell-sounds.txt"}) {
        for (const std::string& path : assetOutputList(list)) {
            const std::string fresh = sktest::readFile(run.folder.file(path));
            ASSERT_FALSE(fresh.empty()) << path;
            EXPECT_TRUE(fresh == sktest::readFile("./assets/" + path)) << path << " differs between two runs";
        }
    }
}

} // namespace
