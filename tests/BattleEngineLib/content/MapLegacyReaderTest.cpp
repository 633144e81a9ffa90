/*
 * Tests Map::fromLegacyText, which reads a header of height, width and a third number, then
 * comma-separated cell lines. Every test goes through readLegacy, which fixes the map id at 9 and
 * uses the shared test tileset, so tile names resolve to the same TileInfo on every run. The
 * header tests sort headers into those refused with the header error and those accepted. The cell
 * tests check how a line sets tile and team, which lines are skipped, and that later lines
 * override earlier ones. A last test mutates a valid text byte by byte to show parsing never
 * throws.
 */
#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/content/MapTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sk::Map;
using sk::test::testTiles;

// Id 9 lets the first test check that the id passed in is copied onto the map. The error pointer
// defaults to null, and the reader must accept that even on failure.
std::unique_ptr<Map> readLegacy(const std::string& text, std::string* error = nullptr)
{
    return Map::fromLegacyText(text, 9, error, &testTiles());
}

TEST(MapLegacyReader, headerGivesHeightThenWidth)
{
    // The sentinel value shows that a successful read leaves the error string alone.
    std::string error = "untouched";
    const auto map = readLegacy("10 12 0\n", &error);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(error, "untouched");
    EXPECT_EQ(map->width, 12);
    EXPECT_EQ(map->height, 10);
    EXPECT_EQ(map->id, 9);
    EXPECT_EQ(map->name, "");
    EXPECT_TRUE(map->tournament);
    ASSERT_EQ(map->cells.size(), 120u);
    // cell takes x then y, so (11, 9) is the last cell of a 12-wide, 10-high map. A cell that no
    // cell line names stays walkable with an empty tile.
    EXPECT_TRUE(map->cell(11, 9)->info.walkable);
    EXPECT_EQ(map->cell(11, 9)->tile, "");
}

TEST(MapLegacyReader, badHeadersAreRefused)
{
    // Refused headers: empty or blank text, a missing third field, non-numeric or comma-separated
    // fields, a zero, negative or above-200 dimension, and overlong digit runs.
    const char* headers[] = {
        "", "   \n", "abc", "10 12", "10\n12", "10 12 x", "10,12,0", "0 12 0", "10 0 0", "201 12 0", "10 201 0",
        "-1 5 0",
        // Long digit runs are clamped (never wrapped) and then out of range.
        "99999999999999999999999 5 0", "4294967306 5 0", "5 -99999999999999999999 0",
    };
    for (const char* header : headers) {
        SCOPED_TRACE(header);
        std::string error;
        EXPECT_EQ(readLegacy(header, &error), nullptr);
        EXPECT_EQ(error, "en-tête invalide");
    }
    // A null error pointer is also accepted when the read fails, and only the null result is
    // checked.
    EXPECT_EQ(readLegacy("10 12", nullptr), nullptr);
}

TEST(MapLegacyReader, headerEdgesAndOddSpacingAreAccepted)
{
    struct Case {
        const char* text;
        int width;
        int height;
    };
    // 1 and 200 are the accepted bounds. A plus sign, tabs, carriage returns and newlines all act
    // as separators. The third field may be a huge negative, and words after the header are
    // ignored.
    const Case cases[] = {
        {"1 1 0", 1, 1},
        {"200 200 0", 200, 200},
        {"  +3\t\r\n 4 -99999999999999999999", 4, 3},
        {"10 12 0 trailing words", 12, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto map = readLegacy(c.text);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->width, c.width);
        EXPECT_EQ(map->height, c.height);
    }
}

TEST(MapLegacyReader, cellLinesSetTileAndTeam)
{
    struct Case {
        const char* line;
        const char* tile;
        int team;
    };
    // Fields are x, y, two flags and a team. A nonzero third field gives stone whatever the fourth
    // field is, as in 3,4,-5,1,0. Otherwise the fourth field picks grass when nonzero and water
    // when zero. Spaces and signs before numbers, a trailing carriage return, extra fields and
    // junk after the team digits are all tolerated.
    const Case cases[] = {
        {"3,4,0,1,2", "grass", 2},
        {"3,4,1,1,0", "stone", 0},
        {"3,4,1,0,1", "stone", 1},
        {"3,4,0,0,0", "water", 0},
        {"3,4,0,7,7", "grass", 7},
        {" 3, +4,  0,\t1,-2", "grass", -2},
        {"3,4,0,1,2\r", "grass", 2},
        {"3,4,0,1,2,extra;stuff", "grass", 2},
        {"3,4,0,1,1junk", "grass", 1},
        {"3,4,-5,1,0", "stone", 0},
        // A team of many digits is clamped to the int range.
        {"3,4,0,1,99999999999999999999", "grass", 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto map = readLegacy(std::string("10 12 0\n") + c.line + "\n");
        ASSERT_NE(map, nullptr);
        const sk::MapCell* cell = map->cell(3, 4);
        EXPECT_EQ(cell->tile, c.tile);
        EXPECT_EQ(cell->team, c.team);
        // The whole TileInfo must equal the tileset's entry for the chosen tile, not just the tile
        // name.
        const sk::TileInfo expected = testTiles().find(c.tile)->info();
        EXPECT_EQ(cell->info, expected);
    }
}

TEST(MapLegacyReader, linesThatAreNotCellLinesAreSkipped)
{
    // Each line must leave every cell at its default. These are wrong separators, fewer than five
    // fields, a space before a comma, an empty or sign-only field, a non-digit start, a line
    // starting with #, and a blank line.
    const char* lines[] = {
        "3;4;0;1;2", "3,4,0,1", "3 ,4,0,1,2", "3,4,0,1,", "a,4,0,1,2", "3,4,0,1,+", "# 3,4,0,1,2", "",
        // Cells outside the map.
        "12,4,1,1,1", "3,10,1,1,1", "-1,4,1,1,1", "3,-1,1,1,1",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const auto map = readLegacy(std::string("10 12 0\n") + line + "\n");
        ASSERT_NE(map, nullptr);
        for (const auto& cell : map->cells) {
            EXPECT_EQ(cell.tile, "");
            EXPECT_EQ(cell.team, 0);
        }
    }
}

TEST(MapLegacyReader, firstLineIsTheRestOfTheHeaderLineAndLaterLinesOverride)
{
    // The text after the three header numbers on the first line is read as the first cell line.
    // CRLF endings work, and the last line needs no newline. Cell (1, 1) is first set to grass
    // with team 1, then overridden to water with team 2.
    const auto map = readLegacy("3 3 0 1,1,0,1,1\n2,2,1,0,0\r\n1,1,0,0,2\n0,0,0,1,1");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->cell(1, 1)->tile, "water");
    EXPECT_EQ(map->cell(1, 1)->team, 2);
    EXPECT_EQ(map->cell(2, 2)->tile, "stone");
    EXPECT_EQ(map->cell(0, 0)->tile, "grass");
    EXPECT_EQ(map->cell(0, 0)->team, 1);
    EXPECT_FALSE(map->cell(1, 1)->zone);
}

TEST(MapLegacyReader, cellRulesComeFromTheTileset)
{
    sk::TileSet tiles;
    tiles.loadDefaults();
    // The default grass definition is copied, changed and put back, so the expected info can only
    // have come from the tileset passed in.
    sk::TileDef grass = *tiles.find("grass");
    grass.walkable = false;
    grass.damage = 4;
    tiles.addOrReplace(grass);
    const auto map = Map::fromLegacyText("2 2 0\n0,0,0,1,0\n", 1, nullptr, &tiles);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->cell(0, 0)->info, (sk::TileInfo{false, false, 4, 0}));
}

TEST(MapLegacyReader, mutatedTextsNeverThrow)
{
    // Each byte of the text is replaced in turn by each of eight characters, including NUL,
    // newline and the signs. Every result must be either a map or null with the header error, and
    // never an exception.
    const std::string text = "3 4 0\n1,2,0,1,1\n2,3,1,1,2\n0,0,0,0,0\n";
    const char replacements[] = {'-', '+', ',', '\n', '9', ' ', 'x', '\0'};
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (char replacement : replacements) {
            std::string mutated = text;
            mutated[i] = replacement;
            std::string error;
            std::unique_ptr<Map> map;
            EXPECT_NO_THROW(map = Map::fromLegacyText(mutated, 1, &error, &testTiles()));
            EXPECT_TRUE(map != nullptr || error == "en-tête invalide");
        }
    }
}

} // namespace
