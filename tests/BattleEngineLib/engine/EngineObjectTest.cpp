/*
 * Checks the BattleEngine object on its own: how roll draws from the seeded Mersenne Twister, how
 * the seed is stored, how takeEvents numbers batches, how snapshot reports time left, and what the
 * state-taking constructor keeps or resets. Each test builds its own engine over engineData() and
 * a small open map, so no state is shared between tests. Comparing the engine's generator with a
 * copy or a freshly seeded reference shows whether a call consumed random numbers.
 */
#include "EngineTestSupport.h"

#include <climits>

namespace {

using namespace enginetest;
using sk::battle::RollMode;

// Equal bounds return that bound, and a lower bound above the upper one returns the lower bound.
// The MINIMUM and MAXIMUM modes return the matching end. None of these touches the generator.
TEST(EngineObject, RollDrawsNothingForAnEmptyRangeOrAFixedMode)
{
    const GameData data = engineData();
    BattleEngine engine(&data, openMap(4, 4), 77);
    // A copy taken before any roll, so the final comparison proves that no number was drawn.
    const std::mt19937 untouched = engine.rng;
    EXPECT_EQ(engine.roll(5, 5), 5);
    EXPECT_EQ(engine.roll(7, 3), 7);
    engine.rollMode = RollMode::MINIMUM;
    EXPECT_EQ(engine.roll(2, 9), 2);
    engine.rollMode = RollMode::MAXIMUM;
    EXPECT_EQ(engine.roll(2, 9), 9);
    EXPECT_TRUE(engine.rng == untouched);
}

// A change of the roll or of the generator would silently change every fight
// replayed from a seed.
TEST(EngineObject, RollGivesPinnedValuesForSeed42)
{
    // Seed 42 with the default RANDOM mode; the eight 1..100 rolls, then one over -50..50 and one
    // over 0..1, consume the generator in this order.
    const GameData data = engineData();
    BattleEngine engine(&data, openMap(4, 4), 42);
    std::vector<int> rolls;
    for (int i = 0; i < 8; ++i) {
        rolls.push_back(engine.roll(1, 100));
    }
    rolls.push_back(engine.roll(-50, 50));
    rolls.push_back(engine.roll(0, 1));
    EXPECT_EQ(rolls, (std::vector<int>{38, 80, 96, 19, 74, 78, 60, 60, -35, 0}));
}

TEST(EngineObject, RollOverTheWholeIntRangeDrawsOnceWithoutOverflow)
{
    const GameData data = engineData();
    BattleEngine engine(&data, openMap(4, 4), 42);
    // A reference seeded like the engine yields the single draw x. For a range of 2^32 values the
    // result is x added to INT_MIN in unsigned arithmetic, e.g. x = 0 gives INT_MIN.
    std::mt19937 reference(42u);
    const std::uint32_t x = static_cast<std::uint32_t>(reference());
    EXPECT_EQ(engine.roll(INT_MIN, INT_MAX), static_cast<int>(static_cast<std::uint32_t>(INT_MIN) + x));
    // The engine's generator matches the reference after exactly one draw, so the full range took
    // no retry.
    EXPECT_TRUE(engine.rng == reference);
    // A range of 2^31 + 1 values crosses zero and stays inside it.
    for (int i = 0; i < 100; ++i) {
        // -1..INT_MAX holds 2^31 + 1 values, one more than fits in an int difference, so this
        // checks that the bounds still hold.
        const int value = engine.roll(-1, INT_MAX);
        EXPECT_GE(value, -1);
    }
}

TEST(EngineObject, NegativeSeedIsTakenAsUnsigned)
{
    const GameData data = engineData();
    // The seed field keeps -1, while the generator is seeded with its unsigned 32-bit value.
    BattleEngine engine(&data, openMap(4, 4), -1);
    std::mt19937 reference(0xFFFFFFFFu);
    EXPECT_EQ(engine.seed, -1);
    EXPECT_TRUE(engine.rng == reference);
}

TEST(EngineObject, BatchesAreNumberedOnEveryTakeEvenWhenEmpty)
{
    const GameData data = engineData();
    BattleEngine engine(&data, openMap(4, 4), 1);
    // One event is queued, then two batches are taken. The second has an empty ev array but still
    // gets sequence number 2, and batchSeq keeps the last number given.
    engine.pushEvent(json{{"t", "ready"}, {"f", 0}, {"ready", true}});
    const json first = engine.takeEvents();
    const json second = engine.takeEvents();
    EXPECT_EQ(first["seq"], 1);
    EXPECT_EQ(first["ev"].size(), 1u);
    EXPECT_EQ(second["seq"], 2);
    EXPECT_TRUE(second["ev"].is_array());
    EXPECT_TRUE(second["ev"].empty());
    EXPECT_EQ(engine.batchSeq, 2u);
}

TEST(EngineObject, SnapshotCountsTimeLeftAndNeverBelowZero)
{
    const GameData data = engineData();
    BattleState state = fightState({fighter(0, 1, {0, 0}), fighter(1, 2, {3, 3})}, {0, 1});
    // The time left is deadline minus the given clock, clamped at zero: 40 000 - 10 000 gives 30
    // 000, while 40 000 and 99 000 give 0.
    state.deadline = 40'000;
    BattleEngine engine(&data, openMap(4, 4), state, 1);
    // Taking a batch first makes the snapshot's seq read 1. The first snapshot argument comes back
    // as "you".
    engine.takeEvents();
    EXPECT_EQ(engine.snapshot(1, 10'000)["ms"], 30'000);
    EXPECT_EQ(engine.snapshot(1, 40'000)["ms"], 0);
    EXPECT_EQ(engine.snapshot(1, 99'000)["ms"], 0);
    EXPECT_EQ(engine.snapshot(1, 0)["seq"], 1);
    EXPECT_EQ(engine.snapshot(1, 0)["you"], 1);
    // A far-away clock value does not wrap the difference.
    EXPECT_EQ(engine.snapshot(1, LLONG_MIN)["ms"], LLONG_MAX);
}

TEST(EngineObject, CopyConstructorKeepsTheRunningFight)
{
    const GameData data = engineData();
    BattleState state = fightState({fighter(0, 1, {0, 0}), fighter(1, 2, {3, 3})}, {0, 1});
    // The given state's uid counter and turn index are kept. The roll mode, batch counter, pending
    // events and centre cache start fresh.
    state.nextUid = 57;
    state.turnIndex = 1;
    BattleEngine engine(&data, openMap(4, 4), state, 9);
    EXPECT_EQ(engine.state.nextUid, 57);
    EXPECT_EQ(engine.state.currentFighterId(), 1);
    EXPECT_EQ(engine.rollMode, RollMode::RANDOM);
    EXPECT_EQ(engine.batchSeq, 0u);
    EXPECT_TRUE(engine.pending.is_array() && engine.pending.empty());
    EXPECT_FALSE(engine.centreCacheReady);
}

}  // namespace
