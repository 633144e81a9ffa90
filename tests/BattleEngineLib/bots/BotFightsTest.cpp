// Whole 2 v 2 fights between computer-controlled fighters on every shipped
// tournament map, at each difficulty: they reach their end, break none of the
// engine's invariants on the way, are never refused, and replay identically
// from their seed.

#include "BotFightsSupport.h"

#include "BattleEngineLib/data/GameData.h"

#include <gtest/gtest.h>

namespace {

using namespace sk::battle;

using Shipped = botfights::ShippedTournament;

// Function-local static: the shipped data and maps load once, on the first call, and every test in
// this file shares them.
const Shipped& shipped()
{
    static const Shipped content;
    return content;
}

class BotFights : public ::testing::TestWithParam<int> {};

// For each tournament map and seed, both teams play at the parameter's difficulty; each fight must
// end with winner 1 or 2, break no invariant and have no refused action.
TEST_P(BotFights, EveryTournamentMapFightEndsCleanlyAndReplaysFromItsSeed)
{
    const int difficulty = GetParam();
    const Shipped& content = shipped();
    ASSERT_EQ(content.error, "");
    ASSERT_FALSE(content.maps.empty()) << "no tournament map in ./assets/map/";
    // Searching fights cost far more than greedy ones.
    const std::uint32_t seedCount = difficulty == 2 ? 2 : 8;
    // Seeds run from 11 upward; only the first is played twice, and its log and final snapshot
    // must match exactly.
    const std::uint32_t firstSeed = 11;
    for (const botfights::TournamentMap& map : content.maps) {
        for (std::uint32_t seed = firstSeed; seed < firstSeed + seedCount; ++seed) {
            const botfights::FightSetup setup{&content.data, map.rules, seed,
                                              botfights::optionsForDifficulty(difficulty),
                                              botfights::optionsForDifficulty(difficulty)};
            const std::string where = "map " + std::to_string(map.id) + ", seed " + std::to_string(seed);
            const botfights::FightResult fight = botfights::playFight(setup);
            EXPECT_TRUE(fight.ended) << where << ": still running after " << fight.actions << " actions";
            EXPECT_TRUE(fight.winner == 1 || fight.winner == 2) << where;
            EXPECT_EQ(fight.invariantError, "") << where;
            // The whole log is printed on a refusal to show which action was refused and why.
            EXPECT_EQ(fight.refusals, 0) << where << "\n" << fight.log;
            if (seed == firstSeed) {
                const botfights::FightResult again = botfights::playFight(setup);
                EXPECT_EQ(again.log, fight.log) << where;
                EXPECT_EQ(again.finalSnapshot, fight.finalSnapshot) << where;
            }
        }
    }
}

// The name generator turns 0, 1 and 2 into Easy, Normal and Hard in the test names.
INSTANTIATE_TEST_SUITE_P(Difficulties, BotFights, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::string(param.param == 0 ? "Easy" : param.param == 1 ? "Normal" : "Hard");
                         });

TEST(BotFightsSetUp, TournamentMapsAreTheFlaggedOnes)
{
    const Shipped& content = shipped();
    for (const botfights::TournamentMap& map : content.maps) {
        // Each listed map is reloaded from disk to confirm its tournament flag; at least two such
        // maps are required.
        const std::unique_ptr<sk::Map> grid = sk::MapLibrary(sk::MapLibrary::kDefaultRoot).load(map.id);
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(grid->tournament) << map.id;
    }
    EXPECT_GE(content.maps.size(), 2u);
}

// Breaks one thing in a running fight's state.
struct BrokenRow {
    const char* name;
    void (*breakIt)(BattleState&);
};

// Each row breaks one rule checkInvariants tests: a shared cell, an alive fighter at 0 hp, a
// fallen one keeping its hp, negative AP, a cell off the map, the turn on a fallen fighter, a
// short order, a uid equal to nextUid, or ENDED with the reason left unset.
const BrokenRow kBrokenRows[] = {
    {"two fighters on one cell", [](BattleState& s) { s.fighters[1].cell = s.fighters[0].cell; }},
    {"an alive fighter without hp", [](BattleState& s) { s.fighters[2].hp = 0; }},
    {"a fallen fighter with hp", [](BattleState& s) { s.fighters[2].alive = false; }},
    {"negative AP", [](BattleState& s) { s.fighters[0].ap = -1; }},
    {"a fighter off the map", [](BattleState& s) { s.fighters[3].cell = Cell(-1, -1); }},
    {"the turn on a fallen fighter",
     [](BattleState& s) {
         Fighter& current = *s.findFighter(s.currentFighterId());
         current.alive = false;
         current.hp = 0;
     }},
    {"a fighter missing from the order", [](BattleState& s) { s.order.pop_back(); }},
    {"an effect uid not below the counter",
     [](BattleState& s) {
         ActiveEffect effect;
         effect.uid = s.nextUid;
         s.fighters[0].effects.push_back(effect);
     }},
    {"an ended fight without a reason", [](BattleState& s) { s.phase = Phase::ENDED; }},
};

TEST(BotFightsSetUp, InvariantCheckCatchesBrokenStates)
{
    const Shipped& content = shipped();
    ASSERT_FALSE(content.maps.empty());
    BattleEngine engine(&content.data, content.maps.front().rules, 3);
    std::mt19937 rng(3);
    // Seed 3 keeps setup repeatable, and the unbroken state must pass before any row is tried.
    botfights::setUpFight(engine, rng);
    ASSERT_EQ(engine.state.phase, Phase::FIGHT);
    ASSERT_EQ(botfights::checkInvariants(engine), "");
    // A passing copy restored before each row, so each check sees exactly one broken rule.
    const BattleState sound = engine.state;
    for (const BrokenRow& row : kBrokenRows) {
        engine.state = sound;
        row.breakIt(engine.state);
        EXPECT_NE(botfights::checkInvariants(engine), "") << row.name;
    }
}

} // namespace
