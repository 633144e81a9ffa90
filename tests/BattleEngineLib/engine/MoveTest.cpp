/*
 * Tests BattleEngine::move on the small map built by moveEngine. The tests cover refusals with
 * their exact sentences and no state change, paths cut to the movement points, tackles, orb
 * pick-up along the path, and the turn ending when movement and action points run out. Each test
 * builds a fresh engine, calls move, then reads the fighters' state and the event batch through
 * events and kinds.
 */
#include "EngineTestSupport.h"

#include <functional>

namespace {

using namespace enginetest;
using sk::battle::CommandResult;
using sk::battle::Phase;

// Fighter 0 (team 1) on (0, 0) to play, with 6 AP and 3 MP; fighter 1 (team 2)
// on (7, 7); an obstacle on (2, 1); a 8 x 8 map.
BattleEngine moveEngine(const GameData& data)
{
    BattleMap map = openMap(8, 8);
    map.setCell(Cell(2, 1), false, true);
    // Turn order is fighter 0 then fighter 1, and the seed is 1.
    return BattleEngine(&data, map, fightState({fighter(0, 1, {0, 0}), fighter(1, 2, {7, 7})}, {0, 1}), 1);
}

TEST(Move, EveryRefusalGivesItsSentenceAndChangesNothing)
{
    const GameData data = engineData();
    struct Case {
        const char* name;
        std::function<void(BattleEngine&)> prepare;
        int fighterId;
        std::vector<Cell> path;
        const char* sentence;
    };
    const auto nothing = [](BattleEngine&) {};
    // Each case gives a name used in failure messages, a change made to the engine before the
    // call, the mover, the path and the expected sentence.
    const Case cases[] = {
        {"placement", [](BattleEngine& e) { e.state.phase = Phase::PLACEMENT; }, 0, {{1, 0}},
         "Ce n'est pas votre tour."},
        {"ended", [](BattleEngine& e) { e.state.phase = Phase::ENDED; }, 0, {{1, 0}}, "Ce n'est pas votre tour."},
        {"another fighter's turn", nothing, 1, {{7, 6}}, "Ce n'est pas votre tour."},
        {"unknown fighter", nothing, 12, {{1, 0}}, "Ce n'est pas votre tour."},
        {"no movement point", [](BattleEngine& e) { e.state.fighters[0].mp = 0; }, 0, {{1, 0}}, "Plus de PM."},
        {"empty path", nothing, 0, {}, "Chemin vide."},
        {"first step not adjacent", nothing, 0, {{1, 1}}, "Chemin invalide."},
        {"step into an obstacle", nothing, 0, {{1, 0}, {1, 1}, {2, 1}}, "Chemin invalide."},
        {"step onto a fighter", [](BattleEngine& e) { e.state.fighters[1].cell = Cell(0, 2); }, 0,
         {{0, 1}, {0, 2}}, "Chemin invalide."},
        {"step outside the map", nothing, 0, {{-1, 0}}, "Chemin invalide."},
    };
    for (const Case& c : cases) {
        // A fresh engine per case keeps one case's prepare step from leaking into the next.
        BattleEngine engine = moveEngine(data);
        // The orb lies on (1, 0), the first step of most paths, so a move accepted by mistake
        // would also show as a missing orb.
        engine.state.orbs = {lyingOrb(30, "action", Cell(1, 0))};
        c.prepare(engine);
        const EngineImage before(engine);
        const CommandResult result = engine.move(c.fighterId, c.path, 0);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_EQ(result.error, c.sentence) << c.name;
        // Compares the whole engine with the image taken before the call, so a refusal must leave
        // both the state and the pending events as they were.
        expectUntouched(before, engine);
    }
}

TEST(Move, PathLongerThanTheMovementPointsIsCutWithoutError)
{
    const GameData data = engineData();
    BattleEngine engine = moveEngine(data);
    // Five steps with 3 MP: only the first three are taken, and no error is given.
    const CommandResult result = engine.move(0, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}, 0);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(engine.state.fighters[0].cell, Cell(0, 3));
    EXPECT_EQ(engine.state.fighters[0].mp, 0);
    EXPECT_EQ(engine.state.fighters[0].ap, 6);
    const json batch = events(engine);
    ASSERT_EQ(kinds(batch), (std::vector<std::string>{"move"}));
    // The move event lists only the steps taken, an empty tackles array, and the AP and MP left
    // afterwards.
    EXPECT_EQ(batch[0], (json{{"t", "move"},
                              {"f", 0},
                              {"path", json::array({json::array({0, 1}), json::array({0, 2}), json::array({0, 3})})},
                              {"tackles", json::array()},
                              {"ap", 6},
                              {"mp", 0}}));
    // The turn stays with fighter 0 because 6 AP remain.
    EXPECT_EQ(engine.state.currentFighterId(), 0);
}

TEST(Move, TackledToZeroStaysPutAndEndsTheTurnWithoutActionPoints)
{
    const GameData data = engineData();
    BattleEngine engine = moveEngine(data);
    // An enemy on (1, 0) is next to the mover on (0, 0), so the very first step is tackled.
    engine.state.fighters[1].cell = Cell(1, 0);
    engine.state.fighters[0].mp = 1;
    engine.state.fighters[0].ap = 0;
    ASSERT_TRUE(engine.move(0, {{0, 1}, {0, 2}}, 0).ok);
    EXPECT_EQ(engine.state.fighters[0].cell, Cell(0, 0));
    const json batch = events(engine);
    ASSERT_GE(batch.size(), 3u);
    // The tackle at step 0 takes the only MP, so no step is made and the path in the event is
    // empty; with 0 AP the turn then ends and passes to fighter 1.
    EXPECT_EQ(batch[0]["path"], json::array());
    EXPECT_EQ(batch[0]["tackles"], json::array({json{{"step", 0}, {"mp", 1}, {"ap", 0}}}));
    EXPECT_EQ(batch[0]["mp"], 0);
    EXPECT_EQ(kinds(batch)[1], "endturn");
    EXPECT_EQ(engine.state.currentFighterId(), 1);
}

TEST(Move, TackleLossesComeFromTheValidation)
{
    const GameData data = engineData();
    BattleEngine engine = moveEngine(data);
    // The enemy sits on (0, 1), next to the start cell, so the tackle is counted before the first
    // step.
    engine.state.fighters[1].cell = Cell(0, 1);
    ASSERT_TRUE(engine.move(0, {{1, 0}, {2, 0}}, 0).ok);
    // 3 MP, dodge 0 against lock 0: 2 MP and 2 AP lost, one step taken.
    EXPECT_EQ(engine.state.fighters[0].cell, Cell(1, 0));
    EXPECT_EQ(engine.state.fighters[0].mp, 0);
    EXPECT_EQ(engine.state.fighters[0].ap, 4);
    const json move = events(engine)[0];
    // Each tackle entry gives the step index at which it happened and the MP and AP it took away.
    EXPECT_EQ(move["tackles"], json::array({json{{"step", 0}, {"mp", 2}, {"ap", 2}}}));
    EXPECT_EQ(move["ap"], 4);
}

TEST(Move, OrbsOnThePathArePickedUpInOrderAfterTheMove)
{
    const GameData data = engineData();
    BattleEngine engine = moveEngine(data);
    engine.state.fighters[0].hp = 50;
    // The orbs are listed out of path order on purpose: pick-up follows the path, so uid 30 on (0,
    // 1) comes before uid 31 on (0, 2), and uid 32 off the path stays.
    engine.state.orbs = {lyingOrb(31, "soin", Cell(0, 2)), lyingOrb(30, "action", Cell(0, 1)),
                         lyingOrb(32, "soin", Cell(5, 5))};
    ASSERT_TRUE(engine.move(0, {{0, 1}, {0, 2}}, 0).ok);
    const json batch = events(engine);
    EXPECT_EQ(kinds(batch), (std::vector<std::string>{"move", "orb-", "stats", "orb-", "heal"}));
    EXPECT_EQ(batch[1], (json{{"t", "orb-"}, {"uid", 30}, {"f", 0}, {"kind", "action"}, {"x", 0}, {"y", 1}}));
    EXPECT_EQ(batch[3]["uid"], 31);
    // The action orb raises AP from 6 to 8, and the heal orb raises hp from 50 to 70.
    EXPECT_EQ(engine.state.fighters[0].ap, 8);
    EXPECT_EQ(engine.state.fighters[0].hp, 70);
    ASSERT_EQ(engine.state.orbs.size(), 1u);
    EXPECT_EQ(engine.state.orbs[0].uid, 32);
}

TEST(Move, LastMovementPointWithoutActionPointsEndsTheTurnUnlessAnOrbGivesSome)
{
    const GameData data = engineData();
    BattleEngine spent = moveEngine(data);
    spent.state.fighters[0].ap = 0;
    // All 3 MP are spent with 0 AP, so the turn ends, and the next turn starts at the time passed
    // in, 9000.
    ASSERT_TRUE(spent.move(0, {{0, 1}, {0, 2}, {0, 3}}, 9'000).ok);
    EXPECT_EQ(kinds(events(spent)), (std::vector<std::string>{"move", "endturn", "turn", "stats", "timer"}));
    EXPECT_EQ(spent.state.turnStart, 9'000);

    BattleEngine refuelled = moveEngine(data);
    refuelled.state.fighters[0].ap = 0;
    refuelled.state.orbs = {lyingOrb(30, "action", Cell(0, 2))};
    ASSERT_TRUE(refuelled.move(0, {{0, 1}, {0, 2}, {0, 3}}, 9'000).ok);
    // An action orb on the second step gives 2 AP, so the turn does not end after the last step.
    EXPECT_EQ(kinds(events(refuelled)), (std::vector<std::string>{"move", "orb-", "stats"}));
    EXPECT_EQ(refuelled.state.currentFighterId(), 0);
    EXPECT_EQ(refuelled.state.fighters[0].ap, 2);
}

}  // namespace
