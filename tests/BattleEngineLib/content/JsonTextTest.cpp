// The one parser of outside JSON text: how deep it lets a text nest, how it
// counts brackets around strings and comments, and the file readers that use it.

#include "BattleEngineLib/content/JsonText.h"
#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/content/MapTestSupport.h"
#include "BattleEngineLib/content/Puzzle.h"
#include "BattleEngineLib/content/TileSet.h"
#include "BattleEngineLib/data/GameData.h"
#include "support/DeepJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sktest::kDeepestRead;
using sktest::kFarTooDeep;
using sktest::nestedArrays;
using sktest::withDeepMember;

// Marks a text whose nesting never passes the limit.
constexpr std::size_t kNone = std::string_view::npos;

TEST(JsonText, NestingIsCountedOnBracketsOutsideStringsAndComments)
{
    struct Case {
        const char* what;
        std::string text;
        bool comments;
        std::size_t passedAt;
    };
    const std::vector<Case> cases = {
        {"flat", R"({"a":1,"b":[1,2],"c":{}})", false, kNone},
        {"two levels", "[[1],{\"a\":1}]", false, kNone},
        {"third level", "[[[1]]]", false, 2},
        {"closed levels free their place", "[[]][[]][[]]", false, kNone},
        {"brackets in a string", R"(["[[[{{{"])", false, kNone},
        {"escaped quote keeps the string open", R"(["\"[[[", 1])", false, kNone},
        {"escaped backslash closes it", R"(["\\", [[1]]])", false, 8},
        {"line comment", "[// [[[\n1]", true, kNone},
        {"comment ends at a carriage return", "[// x\r[[1]]]", true, 7},
        {"comment ends at a NUL byte", std::string("[// x\0[[1]]]", 12), true, 7},
        {"block comment", "[/* [[[ */1]", true, kNone},
        {"block comment closed by its first end", "[/* */ [[1]] */]", true, 8},
        {"without comments a slash hides nothing", "[// [[\n1]", false, 5},
        {"more closings than openings", "]]][[", false, kNone},
        {"unterminated string", "[\"[[[", false, kNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sk::jsonNestingPassedAt(c.text, 2, c.comments), c.passedAt) << c.what;
    }
}

TEST(JsonText, TextNestedToTheLimitReadsAndOneLevelMoreIsRefused)
{
    // A text nested exactly kMaxJsonDepth deep reads and dumps back to the same text, so the limit
    // itself is allowed.
    const std::string atLimit = nestedArrays(sk::kMaxJsonDepth);
    const nlohmann::json read = sk::parseJsonText(atLimit);
    ASSERT_FALSE(read.is_discarded());
    EXPECT_EQ(read.dump(), atLimit);
    EXPECT_NO_THROW(sk::parseJsonTextOrThrow(atLimit));

    // One level past the limit and a depth far beyond it are refused by the non-throwing reader,
    // with and without comments, and the throwing form raises the library's parse_error, whose
    // message names the limit.
    for (const std::size_t depth : {sk::kMaxJsonDepth + 1, std::size_t{500'000}}) {
        const std::string text = nestedArrays(depth);
        EXPECT_TRUE(sk::parseJsonText(text).is_discarded()) << depth;
        EXPECT_TRUE(sk::parseJsonText(text, true).is_discarded()) << depth;
        try {
            sk::parseJsonTextOrThrow(text);
            // Reached only when no exception was thrown, so the case is recorded as a failure.
            ADD_FAILURE() << depth << " levels were read";
        } catch (const nlohmann::json::parse_error& error) {
            EXPECT_NE(std::string(error.what()).find("imbrication de plus de 256 niveaux"), std::string::npos);
        }
    }
}

TEST(JsonText, OrdinaryTextsReadAsTheLibraryReadsThem)
{
    // Each text must read as nlohmann::json::parse reads it with exceptions off and the same
    // comment flag: both refuse it or both accept it, with equal values. Trailing text and an
    // empty text are refused by both.
    const std::vector<std::pair<std::string, bool>> cases = {
        {R"({"a":[1,2,{"b":null}],"c":"é"})", false},
        {"/* note */ {\"a\": 1} // fin", true},
        {"[1e999]", false},
        {"{} trailing", false},
        {"", false},
    };
    for (const auto& [text, comments] : cases) {
        const nlohmann::json expected = nlohmann::json::parse(text, nullptr, false, comments);
        const nlohmann::json read = sk::parseJsonText(text, comments);
        EXPECT_EQ(read.is_discarded(), expected.is_discarded()) << text;
        if (!expected.is_discarded()) {
            EXPECT_EQ(read, expected) << text;
        }
    }
}

std::string fileText(const std::string& path)
{
    // The path is opened relative to the working directory, and the whole file is read as bytes.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each file reader given its valid text with a deep extra member: read as
// before at the limit, refused far past it with the reader's own error and
// what it held kept.
TEST(JsonText, FileReadersReadTheDeepestTextAndRefuseDeeperOnes)
{
    struct Reader {
        const char* what;
        std::string valid;
        // Reads the text; true when accepted, else `error` says why.
        std::function<bool(const std::string&, std::string&)> read;
        // What a refused text must leave as it was.
        std::function<bool()> unchanged;
    };
    // The targets live outside the lambdas and are captured by reference, so what the deepest
    // accepted read stored is still there when the refused reads run, and unchanged can check it.
    sk::battle::GameData gameData;
    const std::string gameDataText = fileText("tests/BattleEngineLib/fixtures/gamedata/valid.json");
    sk::TileSet tiles;
    sk::PuzzleDef puzzle;
    const std::vector<Reader> readers = {
        {"game data", gameDataText,
         [&](const std::string& text, std::string& error) { return gameData.parse(text, error); },
         [&] { return gameData.sourceText == withDeepMember(gameDataText, kDeepestRead); }},
        {"map", sk::test::baseMapDocument().dump(),
         [](const std::string& text, std::string& error) {
             // Each call builds a new map and nothing is kept, so this reader's unchanged check is
             // simply true.
             return sk::Map::fromJson(text, &error, &sk::test::testTiles()) != nullptr;
         },
         [] { return true; }},
        {"tileset", R"({"tiles":[{"id":"lave","category":"liquid"}]})",
         [&](const std::string& text, std::string& error) { return tiles.parse(text, &error); },
         [&] { return tiles.find("lave") != nullptr; }},
        {"puzzle", R"({"id": "p1", "map": 4, "fighters": [{"class": 1, "x": 3, "y": 7}, {"team": 2, "class": 2, "x": 9, "y": 7}]})",
         [&](const std::string& text, std::string& error) { return sk::parsePuzzle(text, puzzle, error); },
         [&] { return puzzle.id == "p1"; }},
    };
    for (const Reader& reader : readers) {
        std::string error;
        // The refusals only mean something if the read at kDeepestRead succeeds, so ASSERT stops
        // the test there.
        ASSERT_TRUE(reader.read(withDeepMember(reader.valid, kDeepestRead), error)) << reader.what << ": " << error;
        for (const std::size_t depth : {kDeepestRead + 1, kFarTooDeep}) {
            // Cleared before each refused read, so the non-empty check sees this read's own
            // message.
            error.clear();
            EXPECT_FALSE(reader.read(withDeepMember(reader.valid, depth), error)) << reader.what << " " << depth;
            EXPECT_FALSE(error.empty()) << reader.what << " " << depth;
            EXPECT_TRUE(reader.unchanged()) << reader.what << " " << depth;
        }
    }
}

} // namespace
