/*
 * Checks the turn order that BattleEngine::computeOrder writes to state.order. Fighters of teams 1
 * and 2 are ranked by initiative, with a seeded draw below 1000 breaking ties. The team holding
 * the best key starts, teams then alternate, and a larger team's surplus plays last. Helpers pick
 * seeds by replaying the generator, then build an engine over a fresh state and read its order
 * back.
 */
#include "EngineTestSupport.h"

#include <climits>

namespace {

using namespace enginetest;

// The first seed whose draws (mod 1000) for fighters 0 and 2 satisfy `pick`.
int seedWhere(bool (*pick)(std::uint32_t, std::uint32_t))
{
    // Replays std::mt19937 for each candidate seed, taking four draws to match one draw per
    // fighter in the four-fighter tests.
    for (int seed = 1; seed < 1'000'000; ++seed) {
        std::mt19937 generator(static_cast<std::uint32_t>(seed));
        std::uint32_t draws[4];
        for (std::uint32_t& draw : draws) {
            draw = static_cast<std::uint32_t>(generator()) % 1000;
        }
        if (pick(draws[0], draws[2])) {
            return seed;
        }
    }
    // ADD_FAILURE is non-fatal, so the test goes on with seed 1 and its own expectations then
    // report the mismatch.
    ADD_FAILURE() << "no seed found";
    return 1;
}

std::vector<std::int32_t> orderFor(std::vector<Fighter> fighters, int seed)
{
    const GameData data = engineData();
    BattleState state;
    state.fighters = std::move(fighters);
    BattleEngine engine(&data, openMap(6, 6), state, seed);
    engine.computeOrder();
    return engine.state.order;
}

Fighter withInitiative(int id, int team, int initiative)
{
    Fighter made = fighter(id, team, {id, 0});
    made.stats[sk::battle::statIndex(Stat::INITIATIVE)] = initiative;
    return made;
}

// Both team leaders have initiative 5, so the draw decides who starts; the rest follow by
// alternating teams and descending initiative.
TEST(TurnOrder, BestKeyTeamStartsAndTeamsAlternate)
{
    const std::vector<Fighter> fighters = {withInitiative(0, 1, 5), withInitiative(1, 1, 4),
                                           withInitiative(2, 2, 5), withInitiative(3, 2, 3)};
    // A higher draw for fighter 2 puts team 2 first, giving 2, 0, 3, 1.
    const int teamTwoAhead = seedWhere([](std::uint32_t first, std::uint32_t third) { return third > first; });
    EXPECT_EQ(orderFor(fighters, teamTwoAhead), (std::vector<std::int32_t>{2, 0, 3, 1}));
    // A tie goes to team 1, the same result as a lower draw for fighter 2.
    const int tie = seedWhere([](std::uint32_t first, std::uint32_t third) { return third == first; });
    EXPECT_EQ(orderFor(fighters, tie), (std::vector<std::int32_t>{0, 2, 1, 3}));
    const int teamOneAhead = seedWhere([](std::uint32_t first, std::uint32_t third) { return third < first; });
    EXPECT_EQ(orderFor(fighters, teamOneAhead), (std::vector<std::int32_t>{0, 2, 1, 3}));
}

TEST(TurnOrder, LargerTeamSurplusComesLast)
{
    // Keys 6×1000+draw are at least 6000 and 5×1000+draw at most 5999, so the order is the same
    // for every seed; fighter 1 has no partner and comes last.
    const std::vector<Fighter> fighters = {withInitiative(0, 1, 6), withInitiative(1, 1, 1), withInitiative(2, 2, 5)};
    for (int seed : {1, 2, 3}) {
        EXPECT_EQ(orderFor(fighters, seed), (std::vector<std::int32_t>{0, 2, 1}));
    }
    const std::vector<Fighter> lonely = {withInitiative(0, 2, 1), withInitiative(1, 2, 9)};
    EXPECT_EQ(orderFor(lonely, 1), (std::vector<std::int32_t>{1, 0}));
}

// Initiative x 1000 used to be computed in 32 bits, where a huge initiative
// wrapped to a negative key and played last.
TEST(TurnOrder, HugeInitiativeDoesNotWrapAround)
{
    // 3,000,000 × 1000 = 3,000,000,000 already exceeds INT_MAX, so fighter 3 can lead team 2 and
    // INT_MIN can trail team 1 only if the keys keep their sign.
    const std::vector<Fighter> fighters = {withInitiative(0, 1, 1), withInitiative(1, 2, 3'000'000),
                                           withInitiative(2, 1, INT_MIN), withInitiative(3, 2, INT_MAX)};
    for (int seed : {1, 2, 3}) {
        EXPECT_EQ(orderFor(fighters, seed), (std::vector<std::int32_t>{3, 0, 1, 2}));
    }
}

TEST(TurnOrder, OneDrawPerFighterDeadOrAliveAndStrayTeamsLeftOut)
{
    const GameData data = engineData();
    BattleState state;
    state.fighters = {withInitiative(0, 1, 5), withInitiative(1, 2, 5), withInitiative(2, 3, 50),
                      withInitiative(3, 2, 1), withInitiative(4, -1, 50)};
    state.fighters[1].alive = false;
    BattleEngine engine(&data, openMap(6, 6), state, 11);
    engine.computeOrder();
    // Five fighters, five draws: the dead fighter and the stray teams 3 and -1 each still consume
    // one.
    std::mt19937 reference(11u);
    reference.discard(5);
    EXPECT_TRUE(engine.rng == reference);
    // Sorted because the relative order depends on the draws; the dead fighter 1 is kept while
    // teams 3 and -1 are left out.
    std::vector<std::int32_t> sorted = engine.state.order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::int32_t>{0, 1, 3}));
}

TEST(TurnOrder, InitiativeTalentPutsTheFighterFirst)
{
    const GameData data = engineData();
    // Holding for three seeds shows the talent's initiative gain outweighs any draw between two
    // otherwise identical fighters.
    for (int seed : {1, 5, 9}) {
        BattleEngine engine(&data, openMap(6, 6), seed);
        engine.addFighter(1, 1, "Lent", {}, {}, "");
        engine.addFighter(1, 1, "Vif", {}, {"vif"}, "");
        engine.computeOrder();
        EXPECT_EQ(engine.state.order, (std::vector<std::int32_t>{1, 0}));
    }
}

}  // namespace
