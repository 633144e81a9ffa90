/*
 * Checks the puzzle files shipped in ./assets/puzzles against the shipped game data and maps.
 * shippedPuzzles loads them once with sk::loadPuzzles and is the reference for the catalogue test
 * and for the parameterized ShippedPuzzle suite. That suite builds a real engine per puzzle
 * through the puzzletest helpers and checks three runs: the solution wins, doing nothing loses,
 * and the trap loses. All paths are relative, so the tests must run from the folder holding
 * assets.
 */
#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/content/PuzzleCatalogue.h"
#include "BattleEngineLib/content/PuzzleTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>

namespace {

using sk::PuzzleDef;
using sk::puzzletest::shippedData;
using sk::puzzletest::shippedMap;

const std::vector<PuzzleDef>& shippedPuzzles()
{
    static const std::vector<PuzzleDef> puzzles =
        sk::loadPuzzles("./assets/puzzles", shippedData(), sk::MapLibrary("./assets/map/"));
    return puzzles;
}

std::size_t puzzleFileCount()
{
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("./assets/puzzles")) {
        count += entry.path().extension() == ".json" ? 1 : 0;
    }
    return count;
}

TEST(ShippedPuzzles, everyFileIsAcceptedWithTextsAndDistinctIdsAndOrders)
{
    ::testing::internal::CaptureStdout();
    const std::vector<PuzzleDef> puzzles =
        sk::loadPuzzles("./assets/puzzles", shippedData(), sk::MapLibrary("./assets/map/"));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "no puzzle may be refused";
    EXPECT_EQ(puzzles.size(), puzzleFileCount());
    EXPECT_GE(puzzles.size(), 8u);
    std::set<std::string> ids;
    std::set<std::int32_t> orders;
    for (const PuzzleDef& puzzle : puzzles) {
        EXPECT_TRUE(ids.insert(puzzle.id).second) << puzzle.id;
        EXPECT_TRUE(orders.insert(puzzle.order).second) << puzzle.id;
        // A missing title falls back to the id, so this comparison catches a file without its own
        // title.
        EXPECT_NE(puzzle.title, puzzle.id) << "a French title of its own";
        EXPECT_FALSE(puzzle.goal.empty()) << puzzle.id;
        EXPECT_FALSE(puzzle.hint.empty()) << puzzle.id;
        EXPECT_FALSE(puzzle.solution.empty()) << puzzle.id;
    }
}

TEST(ShippedPuzzles, theProcessCatalogueHoldsTheShippedPuzzlesInOrder)
{
    const std::vector<PuzzleDef>& catalogue = sk::puzzleCatalogue();
    ASSERT_EQ(catalogue.size(), shippedPuzzles().size());
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        EXPECT_EQ(catalogue[i].id, shippedPuzzles()[i].id);
        if (i > 0) {
            EXPECT_LT(catalogue[i - 1].order, catalogue[i].order);
        }
    }
    // puzzleCatalogue must return the same vector object on every call, not a reloaded copy.
    EXPECT_EQ(&sk::puzzleCatalogue(), &catalogue) << "read once, then kept";
}

class ShippedPuzzle : public ::testing::TestWithParam<std::size_t> {
protected:
    const PuzzleDef& puzzle() const { return shippedPuzzles().at(GetParam()); }

    // The map is held in the fixture rather than in a local variable, so it lives for the whole
    // test body that uses the engine; `mutable` lets the const start() assign it.
    std::unique_ptr<sk::battle::BattleEngine> start() const
    {
        map = shippedMap(puzzle().map);
        return sk::puzzletest::puzzleEngine(shippedData(), map, puzzle());
    }

    // Plays the steps, each of which must be accepted.
    static void play(sk::battle::BattleEngine& engine, const std::vector<sk::PuzzleAction>& steps)
    {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // playStep returns "" when the engine accepts the step; otherwise its refusal text is
            // printed next to the step index.
            EXPECT_EQ(sk::puzzletest::playStep(engine, steps[i]), "") << "step " << i;
        }
    }

    mutable sk::battle::BattleMap map;
};

TEST_P(ShippedPuzzle, itsSolutionSolvesItAtMinimumRolls)
{
    SCOPED_TRACE(puzzle().id);
    const auto engine = start();
    ASSERT_FALSE(sk::isPuzzleSolved(engine->state));
    ASSERT_FALSE(sk::isPuzzleFailed(engine->state));
    play(*engine, puzzle().solution);
    EXPECT_TRUE(sk::isPuzzleSolved(engine->state));
    EXPECT_FALSE(sk::isPuzzleFailed(engine->state));
    // Round 1 means every step ran during team 1's turns. The judging tests show that reaching the
    // enemy's slot already counts as failed.
    EXPECT_EQ(engine->state.round, 1) << "solved before the enemy's first turn";
}

TEST_P(ShippedPuzzle, endingTheTurnsFailsIt)
{
    SCOPED_TRACE(puzzle().id);
    const auto engine = start();
    // endPlayerTurns ends turns until the puzzle is judged failed, with at most 16 attempts.
    sk::puzzletest::endPlayerTurns(*engine);
    EXPECT_FALSE(sk::isPuzzleSolved(engine->state));
    EXPECT_TRUE(sk::isPuzzleFailed(engine->state));
}

TEST_P(ShippedPuzzle, itsTrapIsPlayableButFallsShort)
{
    SCOPED_TRACE(puzzle().id);
    if (puzzle().trap.empty()) {
        GTEST_SKIP() << "no trap";
    }
    const auto engine = start();
    play(*engine, puzzle().trap);
    sk::puzzletest::endPlayerTurns(*engine);
    EXPECT_FALSE(sk::isPuzzleSolved(engine->state));
    EXPECT_TRUE(sk::isPuzzleFailed(engine->state));
}

INSTANTIATE_TEST_SUITE_P(EachPuzzle, ShippedPuzzle, ::testing::Range<std::size_t>(0, shippedPuzzles().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                             // Test names allow only letters, digits and underscores, so every
                             // other character of the id becomes '_', and "duel-2" becomes
                             // "duel_2". The unsigned char cast keeps std::isalnum defined for
                             // bytes above 127.
                             std::string name = shippedPuzzles().at(param.param).id;
                             for (char& c : name) {
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

} // namespace
