/*
 * Tests sk::loadPuzzles, which reads puzzle definitions from the .json files of a folder and
 * returns the accepted ones sorted. It checks each puzzle against the shipped game data and a map
 * library rooted at the assets folder. Each test writes files into a temporary folder, captures
 * stdout around the load, and compares the resulting ids and log. Unreadable files are dropped
 * silently. Puzzles with a fighter that cannot be placed, or with a map that cannot be found, are
 * dropped with one refusal line naming the file and the reason.
 */
#include "BattleEngineLib/content/ContentTestSupport.h"
#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/content/PuzzleCatalogue.h"
#include "BattleEngineLib/content/PuzzleTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sk::puzzletest::shippedData;

// A puzzle file on the shipped training room (map 4), one fighter per team
// unless `fighters` says otherwise.
std::string puzzleFile(const std::string& id, int order,
                       const std::string& fighters = R"({"class": 1, "x": 3, "y": 7}, {"team": 2, "class": 2, "x": 11, "y": 7})",
                       int map = 4)
{
    // The JSON is built by concatenation. The default fighters are a class 1 fighter with no team
    // field at (3, 7) and a team 2 class 2 fighter at (11, 7), and both load on map 4.
    return R"({"id": ")" + id + R"(", "order": )" + std::to_string(order) + R"(, "map": )" + std::to_string(map) +
           R"(, "fighters": [)" + fighters + "]}";
}

class PuzzleCatalogue : public ::testing::Test {
protected:
    // The puzzles of the folder, with what was logged meanwhile.
    std::vector<sk::PuzzleDef> load(std::string& log)
    {
        ::testing::internal::CaptureStdout();
        // The real map files are read, so these tests depend on the shipped map 4 relative to the
        // working folder.
        std::vector<sk::PuzzleDef> puzzles = sk::loadPuzzles(folder.prefix(), shippedData(), maps);
        log = ::testing::internal::GetCapturedStdout();
        return puzzles;
    }

    static std::vector<std::string> ids(const std::vector<sk::PuzzleDef>& puzzles)
    {
        std::vector<std::string> found;
        for (const sk::PuzzleDef& puzzle : puzzles) {
            found.push_back(puzzle.id);
        }
        return found;
    }

    sk::test::TempFolder folder;
    sk::MapLibrary maps{"./assets/map/"};
};

TEST_F(PuzzleCatalogue, sortsByOrderThenByIdWhateverTheFileNames)
{
    // The file names a to e run in a different order from the result, which shows sorting ignores
    // file names. Order 0 comes first, then the three order-1 puzzles by id, then order 5.
    folder.write("a.json", puzzleFile("zeta", 1));
    folder.write("b.json", puzzleFile("alpha", 1));
    folder.write("c.json", puzzleFile("first", 0));
    folder.write("d.json", puzzleFile("mid", 1));
    folder.write("e.json", puzzleFile("last", 5));
    std::string log;
    EXPECT_EQ(ids(load(log)), (std::vector<std::string>{"first", "alpha", "mid", "zeta", "last"}));
    EXPECT_EQ(log, "");
}

TEST_F(PuzzleCatalogue, readsOnlyFilesEndingInLowerCaseJson)
{
    folder.write("kept.json", puzzleFile("kept", 0));
    // Only the exact lower-case .json suffix counts. Upper case, other extensions and .json inside
    // a longer name are all skipped.
    folder.write("shout.JSON", puzzleFile("shout", 0));
    folder.write("notes.txt", puzzleFile("notes", 0));
    folder.write("old.json.bak", puzzleFile("old", 0));
    std::string log;
    EXPECT_EQ(ids(load(log)), (std::vector<std::string>{"kept"}));
}

TEST_F(PuzzleCatalogue, unreadableFilesAreLeftOutSilently)
{
    // The lonely file has no order field and a single fighter. Like the invalid JSON file, it is
    // left out with no log line, unlike the refusals tested below.
    folder.write("broken.json", "{ not json");
    folder.write("lonely.json", R"({"id": "lonely", "map": 4, "fighters": [{"class": 1, "x": 3, "y": 7}]})");
    folder.write("good.json", puzzleFile("good", 0));
    std::string log;
    EXPECT_EQ(ids(load(log)), (std::vector<std::string>{"good"}));
    EXPECT_EQ(log, "");
}

TEST_F(PuzzleCatalogue, aMissingFolderGivesAnEmptyCatalogue)
{
    std::vector<sk::PuzzleDef> puzzles = sk::loadPuzzles(folder.prefix() + "nowhere", shippedData(), maps);
    EXPECT_TRUE(puzzles.empty());
}

TEST_F(PuzzleCatalogue, fightersThatCannotStandWhereTheFileSaysRefuseThePuzzleWithALogLine)
{
    struct Case {
        const char* file;
        std::string text;
        std::string reason;
    };
    // Every case pairs Ana with this enemy at (11, 7), so each file has one fault. Fighters are
    // numbered by their position in the list and named in the message.
    const std::string enemy = R"({"team": 2, "class": 2, "name": "Cible", "x": 11, "y": 7})";
    // Per the expected messages, (0, 0) and (0, 3) are non-walkable cells of map 4 and x 15 is off
    // the map. A fighter on an occupied cell is reported against the earlier fighter, and map 404
    // is not found.
    const Case cases[] = {
        {"class.json", puzzleFile("class", 0, R"({"class": 9, "name": "Ana", "x": 3, "y": 7}, )" + enemy),
         "le combattant 0 (Ana) a une classe inconnue (9)"},
        {"outside.json", puzzleFile("outside", 0, enemy + R"(, {"class": 1, "name": "Ana", "x": 15, "y": 7})"),
         "le combattant 1 (Ana) est hors de la carte (15, 7)"},
        {"negative.json", puzzleFile("negative", 0, R"({"class": 1, "name": "Ana", "x": 3, "y": -1}, )" + enemy),
         "le combattant 0 (Ana) est hors de la carte (3, -1)"},
        {"pillar.json", puzzleFile("pillar", 0, R"({"class": 1, "name": "Ana", "x": 0, "y": 0}, )" + enemy),
         "le combattant 0 (Ana) est sur une case non praticable (0, 0)"},
        {"water.json", puzzleFile("water", 0, R"({"class": 1, "name": "Ana", "x": 0, "y": 3}, )" + enemy),
         "le combattant 0 (Ana) est sur une case non praticable (0, 3)"},
        {"stacked.json", puzzleFile("stacked", 0, R"({"class": 1, "name": "Ana", "x": 11, "y": 7}, )" + enemy),
         "le combattant 1 (Cible) est sur la même case (11, 7) que le combattant 0 (Ana)"},
        {"nomap.json", puzzleFile("nomap", 0, R"({"class": 1, "x": 3, "y": 7}, )" + enemy, 404),
         "carte 404 introuvable"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case keeps the log down to that file's single refusal line.
        sk::test::TempFolder single;
        single.write(c.file, c.text);
        ::testing::internal::CaptureStdout();
        const std::vector<sk::PuzzleDef> puzzles = sk::loadPuzzles(single.prefix(), shippedData(), maps);
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(puzzles.empty()) << c.file;
        // The logged path is the folder prefix followed by the file name.
        EXPECT_EQ(log, "Énigme refusée (" + single.prefix() + c.file + ") : " + c.reason + "\n") << c.file;
    }
}

TEST_F(PuzzleCatalogue, aRefusedPuzzleDoesNotHideTheOthers)
{
    folder.write("bad.json", puzzleFile("bad", 0, R"({"class": 1, "x": 0, "y": 0}, {"team": 2, "class": 2, "x": 11, "y": 7})"));
    folder.write("good.json", puzzleFile("good", 1));
    std::string log;
    EXPECT_EQ(ids(load(log)), (std::vector<std::string>{"good"}));
    // The refused file still shows up in the log even though another puzzle loads.
    EXPECT_NE(log.find("bad.json"), std::string::npos);
}

} // namespace
