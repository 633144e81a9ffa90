/*
 * Tests TileSet, the table of tile kinds that maps look up by id. The tests cover the built-in
 * tiles, reading a JSON tileset from text or from a file, falling back to the built-ins, per-key
 * defaults and clamping, replacement by id, the process-wide instance and legacyTileId. A
 * successful parse starts from the built-ins and appends file tiles or replaces them by id; a
 * refused text leaves the set as it was. Files are written with sk::test::TempFolder, and stdout
 * capture checks what the loader prints.
 */
#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/content/TileSet.h"
#include "BattleEngineLib/content/ContentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using sk::TileCategory;
using sk::TileDef;
using sk::TileSet;

std::vector<std::string> idsOf(const TileSet& tiles)
{
    std::vector<std::string> ids;
    for (const TileDef& def : tiles.tiles) {
        ids.push_back(def.id);
    }
    return ids;
}

// The order matters: idsOf returns ids in table order, and the tests compare whole vectors.
const std::vector<std::string> kBuiltIn{"grass", "stone", "water"};

TEST(TileSet, builtInTilesMatchTheirTable)
{
    TileSet tiles;
    tiles.loadDefaults();
    ASSERT_EQ(idsOf(tiles), kBuiltIn);
    const TileDef* grass = tiles.find("grass");
    ASSERT_NE(grass, nullptr);
    EXPECT_EQ(grass->name, "Herbe");
    EXPECT_EQ(grass->category, TileCategory::GROUND);
    EXPECT_EQ(grass->texture, "assets/tiles/resized/Grass_01.png");
    EXPECT_FLOAT_EQ(grass->anchor.x, 66.0f);
    EXPECT_FLOAT_EQ(grass->anchor.y, 45.0f);
    EXPECT_TRUE(grass->walkable);
    EXPECT_FALSE(grass->blocksLineOfSight);
    EXPECT_EQ(grass->group, "Sols");

    const TileDef* stone = tiles.find("stone");
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(stone->name, "Rocher");
    EXPECT_EQ(stone->category, TileCategory::OBSTACLE);
    EXPECT_FALSE(stone->walkable);
    EXPECT_TRUE(stone->blocksLineOfSight);
    EXPECT_FLOAT_EQ(stone->anchor.x, 70.0f);
    EXPECT_FLOAT_EQ(stone->anchor.y, 59.0f);

    const TileDef* water = tiles.find("water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->category, TileCategory::LIQUID);
    EXPECT_FALSE(water->walkable);
    EXPECT_FALSE(water->blocksLineOfSight);
    EXPECT_EQ(water->shader, "water");
    EXPECT_EQ(water->group, "Liquides");
    EXPECT_FLOAT_EQ(water->anchor.x, 69.0f);
    EXPECT_FLOAT_EQ(water->anchor.y, 33.0f);
    EXPECT_EQ(tiles.find("lava"), nullptr);
}

TEST(TileSet, missingFileFallsBackToTheBuiltInTiles)
{
    sk::test::TempFolder folder;
    const std::string path = folder.prefix() + "tileset.json";
    TileSet tiles;
    std::string error;
    // loadFile only reads. On failure it reports the path and leaves the set empty; only
    // loadFileOrDefaults falls back to the built-ins.
    EXPECT_FALSE(tiles.loadFile(path, &error));
    EXPECT_EQ(error, "Fichier introuvable : " + path);
    EXPECT_TRUE(tiles.tiles.empty());

    tiles.loadFileOrDefaults(path);
    EXPECT_EQ(idsOf(tiles), kBuiltIn);
    ASSERT_NE(tiles.find("grass"), nullptr);
    EXPECT_FLOAT_EQ(tiles.find("grass")->anchor.x, 66.0f);
    EXPECT_EQ(tiles.find("lava"), nullptr);
}

TEST(TileSet, refusedTextsLeaveTheSetUnchanged)
{
    // The first message covers anything that is not an object with a "tiles" array, including
    // commented text. The second covers an array with no usable entry: entries that are not
    // objects or lack a string id are skipped, so all five entries in the last row are dropped.
    const std::string notObject = "Jeu de tuiles invalide (objet avec un tableau \"tiles\" attendu).";
    const std::string noTile = "Le jeu de tuiles ne contient aucune tuile.";
    struct Case {
        const char* text;
        std::string message;
    };
    const Case cases[] = {
        {"", notObject},
        {"not json", notObject},
        {"[]", notObject},
        {"{}", notObject},
        {R"({"tiles": {}})", notObject},
        {R"({"tiles": null})", notObject},
        // Tileset files are strict JSON: a comment makes the text unreadable.
        {"{\"tiles\": [{\"id\": \"lava\"}]} // lave", notObject},
        {"/* c */ {\"tiles\": [{\"id\": \"lava\"}]}", notObject},
        {R"({"tiles": []})", noTile},
        {R"({"tiles": [1, "x", null, {"name": "sans id"}, {"id": 5}]})", noTile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TileSet tiles;
        tiles.loadDefaults();
        // The extra "mark" tile makes any reload or reset visible: a refused text must keep all
        // four ids.
        tiles.addOrReplace(TileDef{"mark", "", TileCategory::GROUND, "", {}, true, false, 0, 0, "", ""});
        std::string error = "unchanged";
        EXPECT_FALSE(tiles.parse(c.text, &error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(idsOf(tiles), (std::vector<std::string>{"grass", "stone", "water", "mark"}));
    }
}

TEST(TileSet, entryOfTheWrongTypeMakesTheWholeTilesetInvalid)
{
    const char* texts[] = {
        R"({"tiles": [{"id": "lava"}, {"id": "mud", "name": 3}]})",
        R"({"tiles": [{"id": "mud", "category": ["liquid"]}]})",
        R"({"tiles": [{"id": "mud", "texture": false}]})",
        R"({"tiles": [{"id": "mud", "walkable": 1}]})",
        R"({"tiles": [{"id": "mud", "blocksLineOfSight": "yes"}]})",
        R"({"tiles": [{"id": "mud", "anchor": ["a", 2]}]})",
        R"({"tiles": [{"id": "mud", "turnStart": {"damage": "10"}}]})",
        R"({"tiles": [{"id": "mud", "turnStart": {"heal": true}}]})",
        R"({"tiles": [{"id": "mud", "group": null}]})",
        R"({"tiles": [{"id": "mud", "shader": {}}]})",
    };
    sk::test::TempFolder folder;
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        TileSet tiles;
        tiles.loadDefaults();
        std::string error;
        testing::internal::CaptureStdout();
        EXPECT_NO_THROW(EXPECT_FALSE(tiles.parse(text, &error)));
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(error.rfind("Jeu de tuiles invalide : [json.exception.type_error.302]", 0), 0u) << error;
        EXPECT_EQ(printed, error + "\n");
        EXPECT_EQ(idsOf(tiles), kBuiltIn);

        // Through the first-use path the built-in tiles are used instead.
        folder.write("tileset.json", text);
        TileSet loaded;
        testing::internal::CaptureStdout();
        loaded.loadFileOrDefaults(folder.prefix() + "tileset.json");
        const std::string logged = testing::internal::GetCapturedStdout();
        // Through loadFileOrDefaults the refusal is printed exactly once, and the set still ends
        // with the built-ins.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1);
        EXPECT_EQ(idsOf(loaded), kBuiltIn);
    }
}

TEST(TileSet, fileTilesFollowTheBuiltInOnes)
{
    TileSet tiles;
    ASSERT_TRUE(tiles.parse(R"({"tiles": [{"id": "lava", "category": "liquid", "turnStart": {"damage": 10}}]})",
                            nullptr));
    // "lava" follows the built-ins. An absent name becomes the id, and a liquid is neither
    // walkable nor blocking unless the file says otherwise.
    EXPECT_EQ(idsOf(tiles), (std::vector<std::string>{"grass", "stone", "water", "lava"}));
    const TileDef* lava = tiles.find("lava");
    ASSERT_NE(lava, nullptr);
    EXPECT_EQ(lava->name, "lava");
    EXPECT_EQ(lava->category, TileCategory::LIQUID);
    EXPECT_FALSE(lava->walkable);
    EXPECT_FALSE(lava->blocksLineOfSight);
    EXPECT_EQ(lava->damage, 10);
    EXPECT_EQ(lava->heal, 0);
}

TEST(TileSet, fileTileReplacesTheBuiltInOneInPlace)
{
    TileSet tiles;
    ASSERT_TRUE(tiles.parse(R"({"tiles": [{"id": "mud"}, {"id": "grass", "walkable": false},
                                          {"id": "mud", "name": "Boue"}]})",
                            nullptr));
    // The file "grass" keeps the built-in slot at index 0. The second "mud" replaces the first
    // without adding a row.
    EXPECT_EQ(idsOf(tiles), (std::vector<std::string>{"grass", "stone", "water", "mud"}));
    EXPECT_FALSE(tiles.find("grass")->walkable);
    // A replacement takes only the file's keys, so name falls back to the id and texture to empty;
    // nothing is merged from the built-in grass.
    EXPECT_EQ(tiles.find("grass")->name, "grass");
    EXPECT_EQ(tiles.find("grass")->texture, "");
    EXPECT_EQ(tiles.find("mud")->name, "Boue");

    // A map cell of that grass is then not walkable.
    sk::Map map(2, 2, 1);
    map.setTile(0, 0, "grass", tiles);
    EXPECT_FALSE(map.cell(0, 0)->info.walkable);
}

TEST(TileSet, keysAreReadWithTheirDefaultsAndQuirks)
{
    struct Case {
        const char* entry;
        TileCategory category;
        bool walkable;
        bool blocks;
        int damage;
        int heal;
        float anchorX;
    };
    // Category sets the defaults: obstacle means not walkable and blocking, empty means neither,
    // and any other name means ground. Explicit keys override these defaults. A negative damage
    // reads as 0; values past the int or float range are clamped to the maximum; 7.9 truncates to
    // 7.
    const Case cases[] = {
        {R"({"id": "t"})", TileCategory::GROUND, true, false, 0, 0, 0},
        {R"({"id": "t", "category": "obstacle"})", TileCategory::OBSTACLE, false, true, 0, 0, 0},
        {R"({"id": "t", "category": "empty"})", TileCategory::EMPTY, false, false, 0, 0, 0},
        // Category names are case-sensitive: anything else is ground.
        {R"({"id": "t", "category": "OBSTACLE"})", TileCategory::GROUND, true, false, 0, 0, 0},
        {R"({"id": "t", "category": "obstacle", "walkable": true, "blocksLineOfSight": false})",
         TileCategory::OBSTACLE, true, false, 0, 0, 0},
        // An anchor of three numbers, or a turnStart that is not an object, is ignored.
        {R"({"id": "t", "anchor": [1, 2, 3], "turnStart": 5})", TileCategory::GROUND, true, false, 0, 0, 0},
        {R"({"id": "t", "anchor": [12.5, 7]})", TileCategory::GROUND, true, false, 0, 0, 12.5f},
        {R"({"id": "t", "turnStart": {"damage": -3, "heal": 4}})", TileCategory::GROUND, true, false, 0, 4, 0},
        // Out-of-range numbers are clamped, not converted with undefined results.
        {R"({"id": "t", "turnStart": {"damage": 1e10, "heal": 99999999999999999999}, "anchor": [1e300, 0]})",
         TileCategory::GROUND, true, false, 2147483647, 2147483647, 3.4028235e38f},
        {R"({"id": "t", "turnStart": {"damage": 7.9}})", TileCategory::GROUND, true, false, 7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        TileSet tiles;
        ASSERT_TRUE(tiles.parse(std::string(R"({"tiles": [)") + c.entry + "]}", nullptr));
        const TileDef* def = tiles.find("t");
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->category, c.category);
        EXPECT_EQ(def->walkable, c.walkable);
        EXPECT_EQ(def->blocksLineOfSight, c.blocks);
        EXPECT_EQ(def->damage, c.damage);
        EXPECT_EQ(def->heal, c.heal);
        EXPECT_FLOAT_EQ(def->anchor.x, c.anchorX);
    }
}

TEST(TileSet, loadFileReadsTheFileAsItIs)
{
    sk::test::TempFolder folder;
    folder.write("tiles.json", R"({"tiles": [{"id": "lava", "texture": "a.png", "group": "Liquides"}]})");
    TileSet tiles;
    std::string error = "untouched";
    ASSERT_TRUE(tiles.loadFile(folder.prefix() + "tiles.json", &error));
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(tiles.find("lava")->texture, "a.png");
    EXPECT_EQ(tiles.find("lava")->group, "Liquides");
}

TEST(TileSet, processWideInstanceIsLoadedOnceAndAlwaysHasTheBuiltInIds)
{
    // instance() returns one object per process, and its table always contains the built-in ids
    // whatever the file adds.
    EXPECT_STREQ(TileSet::kDefaultPath, "./assets/tiles/tileset.json");
    const TileSet& first = TileSet::instance();
    EXPECT_EQ(&first, &TileSet::instance());
    for (const std::string& id : kBuiltIn) {
        EXPECT_NE(first.find(id), nullptr) << id;
    }
}

TEST(TileSet, legacyTileIdPrefersStoneThenGrass)
{
    // A true second argument gives "stone" whatever the first. Otherwise the first argument
    // chooses "grass" when true and "water" when false.
    EXPECT_EQ(sk::legacyTileId(true, true), "stone");
    EXPECT_EQ(sk::legacyTileId(false, true), "stone");
    EXPECT_EQ(sk::legacyTileId(true, false), "grass");
    EXPECT_EQ(sk::legacyTileId(false, false), "water");
}

} // namespace
