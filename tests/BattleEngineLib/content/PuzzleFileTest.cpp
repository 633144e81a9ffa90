/*
 * Tests the puzzle-file reader sk::parsePuzzle and the step reader sk::parsePuzzleActions by
 * feeding them JSON text and checking the PuzzleDef fields, the PuzzleAction lists and the exact
 * error text on refusal. Most cases start from puzzleText, a minimal accepted puzzle, so each test
 * changes only the keys it is about. Together the tests pin down defaults for absent keys,
 * clamping of every integer to the 32-bit range, what the record holds after a refusal, and that
 * no input, however broken, makes the reader throw.
 */
#include "BattleEngineLib/content/Puzzle.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using sk::PuzzleAction;
using sk::PuzzleDef;
using sk::battle::Cell;

// A puzzle with one fighter per team; `extra` is spliced into the object.
std::string puzzleText(const std::string& extra = "")
{
    return R"({"id": "p1", "map": 4, "fighters": [{"class": 1, "x": 3, "y": 7}, {"team": 2, "class": 2, "x": 11, "y": 7}])" +
           extra + "}";
}

TEST(PuzzleFile, readsEveryKeyOfAFullPuzzle)
{
    const std::string text = R"(
    // A comment before the object is allowed, and inside it too.
    {
      "id": "duel", "order": 3, "title": "Le duel", "goal": "Battez-le.", "hint": "Visez bien.", "map": 4,
      "fighters": [
        {"team": 1, "class": 1, "name": "Ana", "x": 3, "y": 7, "hp": 50, "spells": [0, 2, 4, 5],
         "marks": ["marque"], "ap": 9, "mp": 0},
        /* the enemy */
        {"team": 2, "class": 4, "name": "Brute", "x": 11, "y": 7}
      ],
      "solution": [{"fighter": 0, "cast": 2, "x": 11, "y": 7}, {"fighter": 1, "move": [[2, 3], [2, 4]]}],
      "trap": [{"fighter": 0}]
    })";
    // The step at index 1 uses "fighter": 1, which is the list position of the enemy; steps name
    // fighters by their index in "fighters".
    PuzzleDef def;
    std::string error;
    ASSERT_TRUE(sk::parsePuzzle(text, def, error)) << error;
    EXPECT_EQ(def.id, "duel");
    EXPECT_EQ(def.order, 3);
    EXPECT_EQ(def.title, "Le duel");
    EXPECT_EQ(def.goal, "Battez-le.");
    EXPECT_EQ(def.hint, "Visez bien.");
    EXPECT_EQ(def.map, 4);
    ASSERT_EQ(def.fighters.size(), 2u);
    const sk::PuzzleFighter& ana = def.fighters[0];
    EXPECT_EQ(ana.team, 1);
    EXPECT_EQ(ana.classId, 1);
    EXPECT_EQ(ana.name, "Ana");
    EXPECT_EQ(ana.x, 3);
    EXPECT_EQ(ana.y, 7);
    EXPECT_EQ(ana.hp, 50);
    EXPECT_EQ(ana.spells, (std::vector<std::int32_t>{0, 2, 4, 5}));
    EXPECT_EQ(ana.marks, (std::vector<std::string>{"marque"}));
    EXPECT_EQ(ana.ap, 9);
    EXPECT_EQ(ana.mp, 0);
    // Brute gives no hp, ap or mp. Absent hp reads as 0 and absent ap and mp as -1; the state
    // tests show that these values mean "keep the class value".
    const sk::PuzzleFighter& brute = def.fighters[1];
    EXPECT_EQ(brute.team, 2);
    EXPECT_EQ(brute.hp, 0);
    EXPECT_EQ(brute.ap, -1);
    EXPECT_EQ(brute.mp, -1);
    EXPECT_TRUE(brute.spells.empty());
    EXPECT_TRUE(brute.marks.empty());

    ASSERT_EQ(def.solution.size(), 2u);
    EXPECT_EQ(def.solution[0].kind, PuzzleAction::CAST);
    EXPECT_EQ(def.solution[0].fighter, 0);
    EXPECT_EQ(def.solution[0].spell, 2);
    EXPECT_EQ(def.solution[0].x, 11);
    EXPECT_EQ(def.solution[0].y, 7);
    EXPECT_EQ(def.solution[1].kind, PuzzleAction::MOVE);
    EXPECT_EQ(def.solution[1].fighter, 1);
    EXPECT_EQ(def.solution[1].path, (std::vector<Cell>{Cell(2, 3), Cell(2, 4)}));
    // A step with only "fighter" becomes NONE with spell -1; the test helper plays such a step as
    // ending the turn.
    ASSERT_EQ(def.trap.size(), 1u);
    EXPECT_EQ(def.trap[0].kind, PuzzleAction::NONE);
    EXPECT_EQ(def.trap[0].spell, -1);
}

TEST(PuzzleFile, missingOptionalKeysTakeTheirDefaults)
{
    PuzzleDef def;
    std::string error;
    ASSERT_TRUE(sk::parsePuzzle(puzzleText(), def, error)) << error;
    // With no "title" key the title falls back to the id, here "p1".
    EXPECT_EQ(def.title, "p1");
    EXPECT_EQ(def.order, 0);
    EXPECT_TRUE(def.goal.empty());
    EXPECT_TRUE(def.hint.empty());
    EXPECT_TRUE(def.solution.empty());
    EXPECT_TRUE(def.trap.empty());
}

TEST(PuzzleFile, numbersReadAsThirtyTwoBitIntegers)
{
    PuzzleDef def;
    std::string error;
    // Booleans read as 0 or 1, and fractions are truncated toward zero: 2.9 gives 2 and -2.9 gives
    // -2.
    ASSERT_TRUE(sk::parsePuzzle(puzzleText(R"(, "order": 2.9, "map": true)"), def, error)) << error;
    EXPECT_EQ(def.order, 2);
    EXPECT_EQ(def.map, 1);
    // 4294967301 is 2^32 + 5. Wrapping would give 5, but the reader holds the value at INT32_MAX.
    ASSERT_TRUE(sk::parsePuzzle(puzzleText(R"(, "order": -2.9, "map": 4294967301)"), def, error)) << error;
    EXPECT_EQ(def.order, -2);
    EXPECT_EQ(def.map, 2147483647) << "an integer beyond the range is held at the limit";
    ASSERT_TRUE(sk::parsePuzzle(puzzleText(R"(, "order": 1e300, "map": -1e300)"), def, error)) << error;
    EXPECT_EQ(def.order, 2147483647) << "a fraction beyond the range is held at the limit";
    // The minimum is written -2147483647 - 1 because the literal 2147483648 does not fit an int,
    // so `-2147483648` would not be an int expression.
    EXPECT_EQ(def.map, -2147483647 - 1);
}

TEST(PuzzleFile, integersOutsideTheRangeAreClampedNotWrapped)
{
    struct Case {
        const char* order;
        std::int32_t expected;
    };
    // Each value past a limit is clamped. Wrapping would turn 4294967297 into 1 and
    // 18446744073709551615 into -1; the last two rows show that in-range values pass through
    // unchanged.
    const Case cases[] = {
        {"4294967297", 2147483647},
        {"2147483648", 2147483647},
        {"18446744073709551615", 2147483647},
        {"-2147483649", -2147483647 - 1},
        {"-9223372036854775808", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"-5", -5},
    };
    for (const Case& c : cases) {
        PuzzleDef def;
        std::string error;
        ASSERT_TRUE(sk::parsePuzzle(puzzleText(std::string(R"(, "order": )") + c.order), def, error)) << error;
        EXPECT_EQ(def.order, c.expected) << c.order;
    }
    PuzzleDef def;
    std::string error;
    // This "fighters" key repeats the base key and replaces it. The second fighter in team 2 keeps
    // the puzzle valid so that parsing gets far enough to check clamping in fighter cells, hp,
    // spell lists and step fields.
    ASSERT_TRUE(sk::parsePuzzle(
        puzzleText(R"(, "fighters": [{"class": 1, "x": 4294967299, "y": -4294967296, "hp": 4294967396, "spells": [4294967296]},
                                     {"team": 2, "class": 2, "x": 1, "y": 1}],
                   "solution": [{"fighter": 4294967296, "cast": 4294967297, "x": 1, "y": 1}])"),
        def, error))
        << error;
    EXPECT_EQ(def.fighters[0].x, 2147483647);
    EXPECT_EQ(def.fighters[0].y, -2147483647 - 1);
    EXPECT_EQ(def.fighters[0].hp, 2147483647);
    EXPECT_EQ(def.fighters[0].spells, (std::vector<std::int32_t>{2147483647}));
    EXPECT_EQ(def.solution[0].fighter, 2147483647);
    EXPECT_EQ(def.solution[0].spell, 2147483647);
}

// The error is either the reader's own text or the nlohmann exception message copied unchanged. An
// array at the top level gets the same text as unparsable input. Teams other than 1 and 2 do not
// satisfy the rule that each side needs a fighter, and a fighter without "team" counts as team 1.
TEST(PuzzleFile, refusalsGiveTheirErrorText)
{
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"not JSON", "{\"id\": ", "JSON invalide"},
        {"not an object", "[1, 2]", "JSON invalide"},
        {"no id", R"({"map": 1, "fighters": []})", "[json.exception.out_of_range.403] key 'id' not found"},
        {"no map", R"({"id": "a", "fighters": []})", "[json.exception.out_of_range.403] key 'map' not found"},
        {"no fighters", R"({"id": "a", "map": 1})", "[json.exception.out_of_range.403] key 'fighters' not found"},
        {"id of another type", R"({"id": 3, "map": 1, "fighters": []})",
         "[json.exception.type_error.302] type must be string, but is number"},
        {"map of another type", R"({"id": "a", "map": "1", "fighters": []})",
         "[json.exception.type_error.302] type must be number, but is string"},
        {"fighters not an array", R"({"id": "a", "map": 1, "fighters": {}})",
         "[json.exception.type_error.302] type must be array, but is object"},
        {"fighter not an object", R"({"id": "a", "map": 1, "fighters": [3]})",
         "[json.exception.type_error.302] type must be object, but is number"},
        {"fighter without class", R"({"id": "a", "map": 1, "fighters": [{"x": 1, "y": 1}]})",
         "[json.exception.out_of_range.403] key 'class' not found"},
        {"cast step without y", puzzleText(R"(, "solution": [{"cast": 0, "x": 1}])"),
         "[json.exception.out_of_range.403] key 'y' not found"},
        {"path cell with one element", puzzleText(R"(, "trap": [{"move": [[1]]}])"),
         "[json.exception.out_of_range.401] array index 1 is out of range"},
        {"only team 1", R"({"id": "a", "map": 1, "fighters": [{"class": 1, "x": 1, "y": 1}]})",
         "il faut au moins un combattant dans chaque équipe"},
        {"team 3 everywhere",
         R"({"id": "a", "map": 1, "fighters": [{"team": 3, "class": 1, "x": 1, "y": 1}, {"team": 3, "class": 1, "x": 2, "y": 1}]})",
         "il faut au moins un combattant dans chaque équipe"},
        {"only team 2", R"({"id": "a", "map": 1, "fighters": [{"team": 2, "class": 1, "x": 1, "y": 1}]})",
         "il faut au moins un combattant dans chaque équipe"},
    };
    for (const Case& c : cases) {
        PuzzleDef def;
        std::string error;
        // The fixture `def` is fresh in each iteration, so any partial reading from a previous
        // case cannot leak into the next one.
        EXPECT_FALSE(sk::parsePuzzle(c.text, def, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

// Text that is not JSON is refused before the record is touched, so the earlier id and order
// survive.
TEST(PuzzleFile, unparsableTextLeavesTheRecordAsItWas)
{
    PuzzleDef def;
    def.id = "before";
    def.order = 7;
    std::string error;
    EXPECT_FALSE(sk::parsePuzzle("not json", def, error));
    EXPECT_EQ(def.id, "before");
    EXPECT_EQ(def.order, 7);
}

// Text that is valid JSON resets the record first and then fills it key by key. "id" and "order"
// are stored before the string "map" fails its type check, and the old hint is already gone, so a
// caller must not use `def` after a false return.
TEST(PuzzleFile, aFailureKeepsWhatWasReadBeforeIt)
{
    PuzzleDef def;
    def.hint = "stale";
    std::string error;
    EXPECT_FALSE(sk::parsePuzzle(R"({"id": "half", "order": 4, "map": "x", "fighters": []})", def, error));
    EXPECT_EQ(def.id, "half");
    EXPECT_EQ(def.order, 4);
    EXPECT_TRUE(def.hint.empty()) << "the record is reset before reading";
}

// The team-0 fighter stands in for team 1; the state tests confirm that team 0 is treated as team
// 1.
TEST(PuzzleFile, oneEnemyAndOneFighterOfTeamZeroIsAccepted)
{
    PuzzleDef def;
    std::string error;
    EXPECT_TRUE(sk::parsePuzzle(
        R"({"id": "a", "map": 1, "fighters": [{"team": 2, "class": 1, "x": 1, "y": 1}, {"team": 0, "class": 1, "x": 2, "y": 1}]})",
        def, error))
        << error;
}

// In order, the steps show that a move path reads only the first two numbers of each cell ([2, 4,
// 9] gives (2, 4)), that "move" decides the kind even when empty and alongside "cast", and that an
// empty object reads as fighter 0 with kind NONE.
TEST(PuzzleFile, stepsReadMoveCastOrNothing)
{
    const nlohmann::json steps = nlohmann::json::parse(R"([
        {"fighter": 1, "move": [[2, 3], [2, 4, 9]]},
        {"fighter": 0, "cast": 2, "x": 5, "y": 5},
        {"fighter": 0},
        {"fighter": 3, "move": [], "cast": 1},
        {}
    ])");
    const std::vector<PuzzleAction> actions = sk::parsePuzzleActions(steps);
    ASSERT_EQ(actions.size(), 5u);
    EXPECT_EQ(actions[0].kind, PuzzleAction::MOVE);
    EXPECT_EQ(actions[0].path, (std::vector<Cell>{Cell(2, 3), Cell(2, 4)}));
    EXPECT_EQ(actions[1].kind, PuzzleAction::CAST);
    EXPECT_EQ(actions[1].spell, 2);
    EXPECT_EQ(actions[1].x, 5);
    EXPECT_EQ(actions[1].y, 5);
    EXPECT_EQ(actions[2].kind, PuzzleAction::NONE);
    EXPECT_EQ(actions[3].kind, PuzzleAction::MOVE) << "move wins over cast";
    EXPECT_EQ(actions[3].fighter, 3);
    EXPECT_EQ(actions[3].spell, -1);
    EXPECT_TRUE(actions[3].path.empty());
    EXPECT_EQ(actions[4].fighter, 0);
    EXPECT_EQ(actions[4].kind, PuzzleAction::NONE);
}

// nlohmann::json keeps object members sorted by key, so "a" is read before "b" whatever their
// order in the text.
TEST(PuzzleFile, stepsGivenAsAnObjectAreReadInKeyOrder)
{
    const nlohmann::json steps = nlohmann::json::parse(R"({"b": {"fighter": 2}, "a": {"fighter": 1}})");
    const std::vector<PuzzleAction> actions = sk::parsePuzzleActions(steps);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].fighter, 1);
    EXPECT_EQ(actions[1].fighter, 2);
}

// A text of n bytes yields n + 1 prefixes and 6n one-byte variants. Each variant must either be
// accepted or be refused with a non-empty error; an exception escaping parsePuzzle would fail the
// test.
TEST(PuzzleFile, arbitraryTextNeverThrows)
{
    // Every prefix of a valid file, and the file with each byte replaced, is
    // either accepted or refused with an error text.
    const std::string text = R"({"id": "a", "map": 1, "fighters": [{"class": 1, "x": 1, "y": 1, "marks": ["m"]},
        {"team": 2, "class": 1, "x": 2, "y": 1, "spells": [1]}], "solution": [{"move": [[1, 2]]}, {"cast": 0, "x": 1, "y": 1}]})";
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        PuzzleDef def;
        std::string error;
        if (!sk::parsePuzzle(text.substr(0, cut), def, error)) {
            EXPECT_FALSE(error.empty());
        }
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (const char replacement : {'0', '"', '[', '{', 't', '-'}) {
            std::string changed = text;
            changed[at] = replacement;
            PuzzleDef def;
            std::string error;
            if (!sk::parsePuzzle(changed, def, error)) {
                EXPECT_FALSE(error.empty());
            }
        }
    }
}

} // namespace
