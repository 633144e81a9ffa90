// The shipped effects catalogue, its atlases and every picture, sound and
// effect name that the game data and the tileset refer to: all must exist and
// load, and loading them must log none of the "missing file" lines.

#include "BattleEngineLib/content/TileSet.h"
#include "BattleEngineLib/data/GameData.h"
#include "client/render/AtlasCache.h"
#include "client/render/BattleFx.h"
#include "client/render/TileTextures.h"

#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Substrings searched for in captured standard output; the appearance of any one of them means a
// loading step printed a complaint.
const char* const kMissingFileLines[] = {"Texture introuvable", "Echec de l'ouverture du fichier",
                                         "Animation introuvable ou vide", "Chemin refusé", "image pivotée"};

void expectNoMissingFileLines(const std::string& log)
{
    // One expectation per substring, so a failure names the whole log once for each line that
    // turned up.
    for (const char* line : kMissingFileLines) {
        EXPECT_EQ(log.find(line), std::string::npos) << "logged: " << log;
    }
}

// The fixture reads the game data and the shipped catalogue again for every test, and clears the
// atlas cache both before loading and after each test, so that atlases loaded by one test cannot
// carry over into the next.
class EffectsCatalogueAssets : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // A fatal failure inside SetUp keeps the test body from running, so no test goes on
        // without game data.
        ASSERT_TRUE(data_.loadFile("./assets/data/gamedata.json", error)) << error;
        sk::AtlasCache::clear();
        // Capture only wraps the catalogue load, so loadLog_ holds exactly what that load printed.
        testing::internal::CaptureStdout();
        const bool loaded = fx_.loadCatalogue("./assets/spellsprites/effects.json", &error, "./");
        // The captured output is collected before the ASSERT, so a failed load cannot return early
        // and leave capture running.
        loadLog_ = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << error;
    }

    void TearDown() override
    {
        fx_.clear();
        sk::AtlasCache::clear();
    }

    // The ASSERT_NE returns from this helper only, so a caller looping over names goes on to the
    // next name after an unknown one. A name found in the catalogue must also have a sheet with
    // frames.
    void expectEffect(const std::string& name, const std::string& usedBy)
    {
        auto entry = fx_.catalogue().find(name);
        ASSERT_NE(entry, fx_.catalogue().end()) << "effect \"" << name << "\" (" << usedBy << ") is not in the catalogue";
        EXPECT_TRUE(sk::AtlasCache::hasFrames(entry->second.sheet)) << name << " : " << entry->second.sheet;
    }

    sk::battle::GameData data_;
    BattleFx fx_;
    std::string loadLog_;
};

// Besides a quiet load log, each entry needs a sheet, and each frame rectangle must fit its
// texture. For a 64-pixel-wide texture, a frame with left 32 and width 40 fails, because 72 > 64.
TEST_F(EffectsCatalogueAssets, CatalogueLoadsEveryAtlasWithoutAMissingFileLine)
{
    expectNoMissingFileLines(loadLog_);
    EXPECT_FALSE(fx_.catalogue().empty());
    for (const auto& [name, spec] : fx_.catalogue()) {
        EXPECT_FALSE(spec.sheet.empty()) << name;
        const sk::SpriteAtlas& atlas = sk::AtlasCache::load(spec.sheet);
        ASSERT_FALSE(atlas.frames.empty()) << name << " : " << spec.sheet;
        const sf::Vector2u size = atlas.texture.getSize();
        for (const sk::AtlasFrame& frame : atlas.frames) {
            EXPECT_TRUE(frame.left >= 0 && frame.top >= 0 && frame.left + frame.width <= static_cast<int>(size.x) &&
                        frame.top + frame.height <= static_cast<int>(size.y))
                << name << ": a frame lies outside its picture";
        }
    }
}

TEST_F(EffectsCatalogueAssets, EveryEffectTheClientNamesIsInTheCatalogue)
{
    // Effect names the client asks for directly by name.
    for (const char* name : {"combo_mark", "collision", "sparkles", "ping", "ping_attack", "ping_retreat",
                             "ping_danger", "ping_arrow", "ping_attack_arrow", "ping_retreat_arrow",
                             "ping_danger_arrow"}) {
        expectEffect(name, "client");
    }
    for (const char* event : {"combo", "collision", "death", "lifesteal", "push", "pull", "teleport"}) {
        // Events are looked up through the catalogue's event map, and the effect each one maps to
        // must itself be in the catalogue.
        auto mapped = fx_.events().find(event);
        ASSERT_NE(mapped, fx_.events().end()) << "event \"" << event << "\" is not mapped";
        expectEffect(mapped->second, std::string("event ") + event);
    }
}

TEST_F(EffectsCatalogueAssets, EveryVisualOfTheGameDataIsInTheCatalogue)
{
    for (const sk::battle::ClassDef& classDef : data_.classes) {
        for (const sk::battle::SpellDef& spell : classDef.spells) {
            const sk::battle::SpellVisual& visual = spell.visual;
            // Each of the eight visual fields may be empty, meaning the spell has no such visual;
            // only non-empty names are checked.
            for (const std::string* name : {&visual.cast, &visual.projectile.effect, &visual.impact, &visual.status,
                                            &visual.tick, &visual.glyph, &visual.glyphTrigger, &visual.blockBreak}) {
                if (!name->empty()) {
                    expectEffect(*name, spell.id);
                }
            }
            if (!spell.fx.empty()) {
                // spell.fx is checked as an atlas path, not as a catalogue name.
                EXPECT_TRUE(sk::AtlasCache::hasFrames(spell.fx)) << spell.id << " fx " << spell.fx;
            }
        }
    }
}

TEST_F(EffectsCatalogueAssets, EveryPictureAndSoundOfTheGameDataLoads)
{
    // Paths are collected first, empty ones included; the loops below skip the empty ones.
    std::vector<std::string> pictures;
    std::vector<std::string> sounds;
    for (const sk::battle::ClassDef& classDef : data_.classes) {
        pictures.push_back(classDef.icon);
        pictures.push_back(classDef.preview);
        for (const sk::battle::SpellDef& spell : classDef.spells) {
            pictures.push_back(spell.icon);
            pictures.push_back(spell.visual.block);
            sounds.push_back(spell.sound);
            sounds.push_back(spell.visual.impactSound);
        }
    }
    for (const sk::battle::OrbDef& orb : data_.bonuses.orbs) {
        pictures.push_back(orb.icon);
    }
    for (const std::string& path : pictures) {
        if (!path.empty()) {
            sf::Texture texture;
            EXPECT_TRUE(texture.loadFromFile(path)) << path;
        }
    }
    for (const std::string& path : sounds) {
        if (!path.empty()) {
            // A sound is only opened, not played.
            sf::InputSoundFile sound;
            EXPECT_TRUE(sound.openFromFile(path)) << path;
        }
    }
}

TEST(TilesetAssets, EveryTileOfTheTilesetHasItsPicture)
{
    sk::TileTextures textures;
    testing::internal::CaptureStdout();
    for (const sk::TileDef& tile : sk::TileSet::instance().tiles) {
        // Tiles of category EMPTY that have no texture are skipped; every other tile has its
        // texture requested while stdout is captured.
        if (tile.category != sk::TileCategory::EMPTY || !tile.texture.empty()) {
            textures.texture(tile, false);
        }
    }
    expectNoMissingFileLines(testing::internal::GetCapturedStdout());
}

} // namespace
