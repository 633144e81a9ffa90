// The search mode of the decision: which step it takes from the two search
// scores, that it draws nothing and changes nothing, and how it gives up when
// its own cancel flag is set.

#include "BotDecisionTestSupport.h"

#include "BattleEngineLib/bots/BotSearch.h"

#include <future>
#include <type_traits>

namespace {

using namespace bottest;

constexpr int kNone = BotScoredAction::kNoCandidate;

// The decision service copies the caller's options and points the copy at its
// own flag; taking the options by value keeps two callers from ever sharing one.
static_assert(std::is_same_v<decltype(&decideBotAction),
                             BotAction (*)(const BattleState&, const BattleMap&, const GameData&, int, std::mt19937&,
                                           BotOptions)>);

struct StepRow {
    int cast;
    int move;
    BotSearchStep expected;
};

const StepRow kStepRows[] = {
    {5, 9, BotSearchStep::Move},      // 5 < 9 - 3
    {6, 9, BotSearchStep::Cast},      // 6 >= 9 - 3
    {3, 3, BotSearchStep::Cast},      // below 4, but at least 2 and the move below 6
    {1, 5, BotSearchStep::Retreat},   // neither is worth it
    {4, 7, BotSearchStep::Cast},
    {4, 8, BotSearchStep::Move},
    {3, 6, BotSearchStep::Move},      // a weak cast loses to a move of 6
    {6, 6, BotSearchStep::Cast},
    {2, 5, BotSearchStep::Cast},
    {2, kNone, BotSearchStep::Cast},
    {1, kNone, BotSearchStep::Retreat},
    {kNone, 6, BotSearchStep::Move},
    {kNone, 5, BotSearchStep::Retreat},
    {kNone, kNone, BotSearchStep::Retreat},
    // "No candidate" minus the margin must not wrap round to a huge score.
    {5, kNone, BotSearchStep::Cast},
    {-20, 6, BotSearchStep::Move},
};

TEST(BotSearchDecision, TableOfStepsFromTheCastAndMoveScores)
{
    for (const StepRow& row : kStepRows) {
        EXPECT_EQ(botSearchStep(row.cast, row.move), row.expected) << "cast " << row.cast << ", move " << row.move;
    }
}

BotOptions searching(std::atomic<bool>* cancel = nullptr)
{
    BotOptions options;
    options.search = true;
    options.cancel = cancel;
    return options;
}

// A ranged fighter with an enemy in reach: the search casts.
struct Scene {
    GameData data = botData();
    BattleMap map = openMap(12, 12);
    BattleState state = fight({bot(0, 1, Cell(2, 5), kRangedClass), bot(1, 1, Cell(0, 11)), bot(2, 2, Cell(6, 5)),
                               bot(3, 2, Cell(11, 0))});
};

TEST(BotSearchDecision, DrawsNothingChangesNothingAndRepeatsItself)
{
    const Scene scene;
    const std::string before = image(scene.state, scene.map);
    std::mt19937 rng(9);
    const BotAction first = decideBotAction(scene.state, scene.map, scene.data, 0, rng, searching());
    EXPECT_EQ(first, castOn(0, Cell(6, 5)));
    EXPECT_TRUE(rng == std::mt19937(9));
    EXPECT_EQ(image(scene.state, scene.map), before);

    std::mt19937 other(1234);
    EXPECT_EQ(decideBotAction(scene.state, scene.map, scene.data, 0, other, searching()), first);
}

TEST(BotSearchDecision, CancelledSearchFallsBackOnTheRetreatMove)
{
    Scene scene;
    scene.state.fighters[0].hp = 40;  // hurt, so the retreat keeps away from the enemies
    std::atomic<bool> cancel{true};
    std::mt19937 rng(1);
    EXPECT_GT(botBestCast(scene.state, scene.map, scene.data, scene.state.fighters[0], true).score, 0)
        << "outside a decision no flag is read";

    const BotAction decided = decideBotAction(scene.state, scene.map, scene.data, 0, rng, searching(&cancel));
    BotAction retreat;
    ASSERT_TRUE(botGreedyMove(scene.state, scene.map, scene.data, scene.state.fighters[0], rng, false, retreat, true));
    EXPECT_EQ(decided, retreat);
    EXPECT_EQ(botCancelFlag(), nullptr) << "the flag pointer is put back when the decision returns";
}

TEST(BotSearchDecision, SetFlagAbandonsEveryStageOfTheSearch)
{
    const Scene scene;
    const Fighter& actor = scene.state.fighters[0];
    std::atomic<bool> cancel{true};
    {
        const BotCancelScope scope(&cancel);
        EXPECT_EQ(botBestCast(scene.state, scene.map, scene.data, actor, true).score, kNone);
        EXPECT_EQ(botBestCast(scene.state, scene.map, scene.data, actor, false).score, kNone);
        EXPECT_EQ(botBestMoveThenCast(scene.state, scene.map, scene.data, actor).score, kNone);
        cancel = false;
        EXPECT_GT(botBestCast(scene.state, scene.map, scene.data, actor, true).score, 0) << "read at each checkpoint";
    }
    EXPECT_EQ(botCancelFlag(), nullptr);
}

TEST(BotSearchDecision, EachThreadReadsOnlyItsOwnDecisionsFlag)
{
    const Scene scene;
    std::mt19937 rng(1);
    const BotAction full = decideBotAction(scene.state, scene.map, scene.data, 0, rng, searching());
    BotAction retreat;
    botGreedyMove(scene.state, scene.map, scene.data, scene.state.fighters[0], rng, false, retreat, true);
    ASSERT_NE(full, retreat);

    for (int round = 0; round < 5; ++round) {
        std::atomic<bool> stop{true};
        std::atomic<bool> go{false};
        std::promise<void> start;
        std::shared_future<void> started = start.get_future().share();
        auto decide = [&](BotOptions options) {
            started.wait();
            std::mt19937 own(1);
            return decideBotAction(scene.state, scene.map, scene.data, 0, own, options);
        };
        std::future<BotAction> stopped = std::async(std::launch::async, decide, searching(&stop));
        std::future<BotAction> running = std::async(std::launch::async, decide, searching(&go));
        start.set_value();
        EXPECT_EQ(stopped.get(), retreat);
        EXPECT_EQ(running.get(), full);
    }
}

} // namespace
