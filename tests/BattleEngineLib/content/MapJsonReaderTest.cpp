/*
 * Checks Map::fromJson, the reader of "sk-map" version 2 map text, against the shared test
 * tileset. Each test starts from baseMapDocument, a valid 3 × 2 document, changes some keys, dumps
 * it to text and reads it back through readMap. The tests fix which texts are refused and with
 * which message, which defaults and clamps apply to numbers, how palette indexes, tileset entries
 * and per-map rules decide each cell's tile information, and how start and zone lists land on
 * cells. The last test checks that none of a set of mutated texts throws.
 */
#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/content/MapTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using nlohmann::json;
using sk::Map;
using sk::test::baseMapDocument;
using sk::test::testTiles;

// Dumps the document so the reader sees text, as from a file; error may be null.
std::unique_ptr<Map> readMap(const json& document, std::string* error = nullptr)
{
    return Map::fromJson(document.dump(), error, &testTiles());
}

TEST(MapJsonReader, readsAValidMap)
{
    json document = baseMapDocument();
    document["id"] = 12;
    document["name"] = "Arène";
    document["tournament"] = false;
    // The error text is written only on refusal, so a preset value must survive a successful read.
    std::string error = "untouched";
    const auto map = readMap(document, &error);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(map->width, 3);
    EXPECT_EQ(map->height, 2);
    EXPECT_EQ(map->id, 12);
    EXPECT_EQ(map->name, "Arène");
    EXPECT_FALSE(map->tournament);
    ASSERT_EQ(map->cells.size(), 6u);
    EXPECT_EQ(map->cell(1, 0)->tile, "stone");
    // Stone comes from the test tileset: not walkable and blocking sight.
    EXPECT_FALSE(map->cell(1, 0)->info.walkable);
    EXPECT_TRUE(map->cell(1, 0)->info.obstacle);
    EXPECT_EQ(map->cell(2, 1)->tile, "grass");
    EXPECT_TRUE(map->cell(2, 1)->info.walkable);
    // Cells are stored column by column.
    EXPECT_EQ(&map->cells[1 * 2 + 0], map->cell(1, 0));
    // With height 2, cell (1,0) sits at index 1 × 2 + 0 = 2, and it also carries its own
    // coordinates.
    EXPECT_EQ(map->cells[1 * 2 + 0].position, sk::battle::Cell(1, 0));
    // Coordinates outside the map, on either side, give null and not another cell.
    EXPECT_EQ(map->cell(3, 0), nullptr);
    EXPECT_EQ(map->cell(0, -1), nullptr);
}

TEST(MapJsonReader, optionalKeysTakeTheirDefaults)
{
    // With no id, name or tournament key, the id is 0, the name is empty and tournament is on;
    // every cell of the base document has no team and lies outside the zone.
    const auto map = readMap(baseMapDocument());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->id, 0);
    EXPECT_EQ(map->name, "");
    EXPECT_TRUE(map->tournament);
    for (const auto& cell : map->cells) {
        EXPECT_EQ(cell.team, 0);
        EXPECT_FALSE(cell.zone);
    }
}

TEST(MapJsonReader, refusalsGiveTheirMessages)
{
    // Only the format and size refusals use the reader's own French texts. Every other refusal
    // passes on the JSON library's exception message unchanged, which shows how each key is read.
    const std::string format = "format \"sk-map\" version 2 attendu";
    const std::string dims = "dimensions invalides";
    const std::string number = "[json.exception.type_error.302] type must be number, but is ";
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        std::string message;
    };
    // The rules and start cases show that entries of "rules" are read with value() and that each
    // start entry is read with at() on a two-number array. A rules entry that is not an object, or
    // a null zone, is refused, whereas a "rules" value that is not an object is ignored.
    const Case cases[] = {
        {"version 1", [](json& d) { d["version"] = 1; }, format},
        {"no format", [](json& d) { d.erase("format"); }, format},
        {"no version", [](json& d) { d.erase("version"); }, format},
        {"other format", [](json& d) { d["format"] = "SK-MAP"; }, format},
        {"format not text", [](json& d) { d["format"] = 5; },
         "[json.exception.type_error.302] type must be string, but is number"},
        {"version as text", [](json& d) { d["version"] = "2"; }, number + "string"},
        {"width 0", [](json& d) { d["width"] = 0; }, dims},
        {"width 201", [](json& d) { d["width"] = 201; }, dims},
        {"height 0", [](json& d) { d["height"] = 0; }, dims},
        {"height -3", [](json& d) { d["height"] = -3; }, dims},
        // Huge numbers are clamped: never wrapped round to a small size.
        {"width 1e10", [](json& d) { d["width"] = 1e10; }, dims},
        {"width 2^32 + 1", [](json& d) { d["width"] = 4294967297LL; }, dims},
        {"width 2^64 - 1", [](json& d) { d["width"] = 18446744073709551615ULL; }, dims},
        {"height -1e300", [](json& d) { d["height"] = -1e300; }, dims},
        {"no width", [](json& d) { d.erase("width"); }, "[json.exception.out_of_range.403] key 'width' not found"},
        {"no height", [](json& d) { d.erase("height"); }, "[json.exception.out_of_range.403] key 'height' not found"},
        {"width as text", [](json& d) { d["width"] = "3"; }, number + "string"},
        {"width null", [](json& d) { d["width"] = nullptr; }, number + "null"},
        {"no palette", [](json& d) { d.erase("palette"); },
         "[json.exception.out_of_range.403] key 'palette' not found"},
        {"palette of numbers", [](json& d) { d["palette"] = {1}; },
         "[json.exception.type_error.302] type must be string, but is number"},
        {"no tiles", [](json& d) { d.erase("tiles"); }, "[json.exception.out_of_range.403] key 'tiles' not found"},
        {"tiles not an array", [](json& d) { d["tiles"] = json::object(); },
         "[json.exception.type_error.302] type must be array, but is object"},
        {"tile row not an array", [](json& d) { d["tiles"][1] = 5; },
         "[json.exception.type_error.302] type must be array, but is number"},
        {"tile entry as text", [](json& d) { d["tiles"][0][2] = "0"; }, number + "string"},
        {"name not text", [](json& d) { d["name"] = 5; },
         "[json.exception.type_error.302] type must be string, but is number"},
        {"tournament as number", [](json& d) { d["tournament"] = 1; },
         "[json.exception.type_error.302] type must be boolean, but is number"},
        {"id as text", [](json& d) { d["id"] = "4"; }, number + "string"},
        {"rules entry not an object", [](json& d) { d["rules"] = {{"grass", json::array()}}; },
         "[json.exception.type_error.306] cannot use value() with array"},
        {"rules walkable as text", [](json& d) { d["rules"] = {{"stone", {{"walkable", "oui"}}}}; },
         "[json.exception.type_error.302] type must be boolean, but is string"},
        {"rules damage as text", [](json& d) { d["rules"] = {{"stone", {{"damage", "3"}}}}; }, number + "string"},
        {"start not an object", [](json& d) { d["start"] = json::array(); },
         "[json.exception.type_error.302] type must be object, but is array"},
        {"start team not a list", [](json& d) { d["start"] = {{"1", 5}}; },
         "[json.exception.type_error.302] type must be array, but is number"},
        {"start entry of one number", [](json& d) { d["start"] = {{"2", {{3}}}}; },
         "[json.exception.out_of_range.401] array index 1 is out of range"},
        {"start entry an object", [](json& d) { d["start"] = {{"1", {{{"x", 1}}}}}; },
         "[json.exception.type_error.304] cannot use at() with object"},
        {"zone not a list", [](json& d) { d["zone"] = {{"a", 1}}; },
         "[json.exception.type_error.302] type must be array, but is object"},
        {"zone null", [](json& d) { d["zone"] = nullptr; },
         "[json.exception.type_error.302] type must be array, but is null"},
        {"zone entry with text", [](json& d) { d["zone"] = {{1, "a"}}; }, number + "string"},
    };
    // Each case changes a fresh copy of the base document, so one refusal never leaks into the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json document = baseMapDocument();
        c.change(document);
        std::string error;
        EXPECT_EQ(readMap(document, &error), nullptr);
        EXPECT_EQ(error, c.message);
    }
}

TEST(MapJsonReader, textsThatAreNotAJsonObjectAreInvalidJson)
{
    const std::string valid = baseMapDocument().dump();
    // Every text that is not exactly one JSON object gets the same "JSON invalide": valid JSON
    // arrays and strings, two documents back to back, and documents with comments.
    const std::string texts[] = {
        "",
        "[]",
        "[" + valid + "]",
        "\"sk-map\"",
        "{",
        // Map files are strict JSON: comments are refused.
        valid + " // carte",
        "/* carte */ " + valid,
        valid + valid,
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_EQ(Map::fromJson(text, &error, &testTiles()), nullptr);
        EXPECT_EQ(error, "JSON invalide");
    }
    // A null error pointer is allowed.
    EXPECT_EQ(Map::fromJson("[]", nullptr, &testTiles()), nullptr);
    // A format refusal with no error pointer also returns null.
    EXPECT_EQ(Map::fromJson(R"({"format": "x"})", nullptr, &testTiles()), nullptr);
}

TEST(MapJsonReader, sizeLimitsAreInclusive)
{
    // Both ends of the 1 to 200 range are accepted; a side of 200 gives 40 000 cells.
    for (int side : {1, 200}) {
        json document = baseMapDocument();
        document["width"] = side;
        document["height"] = side;
        const auto map = readMap(document);
        ASSERT_NE(map, nullptr) << side;
        EXPECT_EQ(map->cells.size(), static_cast<std::size_t>(side * side));
    }
}

TEST(MapJsonReader, integersAcceptBooleansAndTruncateFloats)
{
    // Integer keys take booleans as 0 and 1 and cut floats toward zero: 3.9 gives 3, true gives 1
    // and −7.8 gives −7. The tile entries false, true and 1.7 become palette indexes 0, 1 and 1,
    // that is grass, stone and stone.
    json document = baseMapDocument();
    document["width"] = 3.9;
    document["height"] = true;
    document["id"] = -7.8;
    document["tiles"] = {{false, true, 1.7}};
    const auto map = readMap(document);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->width, 3);
    EXPECT_EQ(map->height, 1);
    EXPECT_EQ(map->id, -7);
    EXPECT_EQ(map->cell(0, 0)->tile, "grass");
    EXPECT_EQ(map->cell(1, 0)->tile, "stone");
    EXPECT_EQ(map->cell(2, 0)->tile, "stone");
}

TEST(MapJsonReader, hugeIdsAndDamageAreClamped)
{
    // Out-of-range numbers stop at the int limits: 1e20 gives 2147483647, and the damage is
    // clamped the same way. A negative heal ends at 0.
    json document = baseMapDocument();
    document["id"] = 1e20;
    document["rules"] = {{"grass", {{"walkable", true}, {"damage", 99999999999999999999.0}, {"heal", -1e15}}}};
    auto map = readMap(document);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->id, 2147483647);
    EXPECT_EQ(map->cell(0, 0)->info.damage, 2147483647);
    EXPECT_EQ(map->cell(0, 0)->info.heal, 0);

    // −4294967296 is −2^32, which would become 0 if cut to 32 bits, and here it reads as
    // −2147483648.
    document["id"] = -4294967296LL;
    map = readMap(document);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->id, -2147483647 - 1);
}

TEST(MapJsonReader, paletteIndexOutsideThePaletteGivesGrass)
{
    json document = baseMapDocument();
    document["palette"] = {"stone", "water"};
    // With a two-name palette, −1, 2 and 1e300 fall outside it and give walkable grass; 1 gives
    // water and 0 gives stone.
    document["tiles"] = {{-1, 2, 1}, {0, 1e300, 1}};
    const auto map = readMap(document);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->cell(0, 0)->tile, "grass");
    EXPECT_EQ(map->cell(1, 0)->tile, "grass");
    EXPECT_EQ(map->cell(2, 0)->tile, "water");
    EXPECT_EQ(map->cell(0, 1)->tile, "stone");
    EXPECT_EQ(map->cell(1, 1)->tile, "grass");
    EXPECT_TRUE(map->cell(0, 0)->info.walkable);
}

TEST(MapJsonReader, cellsThatTilesDoNotReachStayOpenGround)
{
    json document = baseMapDocument();
    document["width"] = 4;
    document["height"] = 3;
    // Row 0 has six entries for a width of 4, and the extra two are ignored. Row 1 has one entry,
    // and row 2 is missing.
    document["tiles"] = {{1, 1, 1, 1, 1, 1}, {1}};
    const auto map = readMap(document);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->cell(3, 0)->tile, "stone");
    const sk::MapCell* shortRow = map->cell(1, 1);
    const sk::MapCell* missingRow = map->cell(0, 2);
    // Unreached cells keep an empty tile name, which tileId() reads as grass, and they are open
    // walkable ground.
    for (const sk::MapCell* cell : {shortRow, missingRow}) {
        EXPECT_TRUE(cell->info.walkable);
        EXPECT_FALSE(cell->info.obstacle);
        EXPECT_EQ(cell->tile, "");
        EXPECT_EQ(cell->tileId(), "grass");
    }

    // Extra rows and entries beyond the map are ignored, even of a wrong type.
    document["height"] = 1;
    document["width"] = 1;
    // At width 1 only entry 0 of row 0 is read, so "x" and the second row are never looked at.
    document["tiles"] = {{0, "x"}, "not a row"};
    EXPECT_NE(readMap(document), nullptr);
}

TEST(MapJsonReader, unknownTileIsImpassableAndBlocksSight)
{
    json document = baseMapDocument();
    // A name absent from the tileset is kept as written, but the cell can be neither walked nor
    // seen through.
    document["palette"] = {"nowhere"};
    document["tiles"] = {{0}};
    const auto map = readMap(document);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->cell(0, 0)->tile, "nowhere");
    EXPECT_FALSE(map->cell(0, 0)->info.walkable);
    EXPECT_TRUE(map->cell(0, 0)->info.obstacle);
    EXPECT_EQ(map->cell(0, 0)->tileId(), "nowhere");
}

TEST(MapJsonReader, mapRulesOverrideTheTileset)
{
    json document = baseMapDocument();
    document["palette"] = {"grass", "stone", "lava", "mud"};
    document["tiles"] = {{0, 1, 2}, {3, 0, 0}};
    // A map rule replaces the tileset entry whole, and its missing keys default to not walkable,
    // blocks sight, 0 and 0. An empty rule therefore makes grass impassable, and stone made
    // walkable still blocks sight. Lava has no rule and keeps its tileset values; mud's damage of
    // −5 reads as 0, and its heal of 3 stays.
    document["rules"] = {{"grass", json::object()},
                         {"stone", {{"walkable", true}}},
                         {"mud", {{"walkable", true}, {"obstacle", false}, {"damage", -5}, {"heal", 3}}}};
    const auto map = readMap(document);
    ASSERT_NE(map, nullptr);
    const sk::TileInfo impassable{false, true, 0, 0};
    EXPECT_EQ(map->cell(0, 0)->info, impassable);
    EXPECT_EQ(map->cell(1, 0)->info, (sk::TileInfo{true, true, 0, 0}));
    EXPECT_EQ(map->cell(2, 0)->info, (sk::TileInfo{true, false, 10, 0}));  // lava from the tileset
    EXPECT_EQ(map->cell(0, 1)->info, (sk::TileInfo{true, false, 0, 3}));
    EXPECT_EQ(map->cell(0, 1)->tile, "mud");

    // A "rules" value that is not an object gives no rules at all.
    document["rules"] = {1, 2};
    const auto plain = readMap(document);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->cell(0, 0)->info.walkable);
}

TEST(MapJsonReader, startCellsLaterTeamWinsAndOutsideCellsAreSkipped)
{
    json document = baseMapDocument();
    document["width"] = 10;
    document["height"] = 10;
    // Start lists are applied team by team in key order, so (0,0), listed by teams 1 and 2, ends
    // as 2. Numbers past the second in an entry are ignored, cells outside the 10 × 10 map are
    // skipped, and team 3 leaves its cell at 0.
    document["start"] = {{"1", {{0, 0}, {5, 5, "extra"}}}, {"2", {{0, 0}, {99, 99}, {-1, 0}}}, {"3", {{1, 1}}}};
    // (4,5,9) keeps its first two numbers and (10,0) lies just outside; the repeated (4,4) marks
    // the same cell again.
    document["zone"] = {{4, 4}, {4, 5, 9}, {10, 0}, {4, 4}};
    const auto map = readMap(document);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->cell(0, 0)->team, 2);
    EXPECT_EQ(map->cell(5, 5)->team, 1);
    EXPECT_EQ(map->cell(1, 1)->team, 0);
    EXPECT_TRUE(map->cell(4, 4)->zone);
    EXPECT_TRUE(map->cell(4, 5)->zone);
    // Counting every cell shows that no other cell was marked, so exactly two zone cells remain.
    int zoneCount = 0;
    for (const auto& cell : map->cells) {
        zoneCount += cell.zone ? 1 : 0;
    }
    EXPECT_EQ(zoneCount, 2);
}

TEST(MapJsonReader, mutatedTextsNeverThrow)
{
    json document = baseMapDocument();
    document["start"] = {{"1", {{0, 0}}}, {"2", {{2, 1}}}};
    document["zone"] = {{1, 1}};
    document["rules"] = {{"stone", {{"walkable", false}, {"damage", 2}}}};
    const std::string text = document.dump();
    // Every prefix of the text, from empty to whole, is read, and so is every single-character
    // replacement from this set. None may throw, each must give a map or an error text, and an
    // accepted map must hold width × height cells.
    const char replacements[] = {'"', '[', ']', '{', '}', '-', '9', 'e', ',', 't'};
    for (std::size_t i = 0; i <= text.size(); ++i) {
        std::string error;
        EXPECT_NO_THROW(Map::fromJson(text.substr(0, i), &error, &testTiles()));
        for (char replacement : replacements) {
            // The full-length prefix is still read above, but there is no character left to
            // replace.
            if (i == text.size()) {
                break;
            }
            std::string mutated = text;
            mutated[i] = replacement;
            error.clear();
            std::unique_ptr<Map> map;
            EXPECT_NO_THROW(map = Map::fromJson(mutated, &error, &testTiles())) << mutated;
            EXPECT_TRUE(map != nullptr || !error.empty()) << mutated;
            if (map) {
                EXPECT_EQ(map->cells.size(), static_cast<std::size_t>(map->width * map->height));
            }
        }
    }
}

} // namespace
