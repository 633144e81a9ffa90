/*
 * Pins the seeded draw helpers to exact values for std::mt19937 seeded with 42: bounded draws,
 * shuffles and inclusive rolls. Tests that call gen() afterwards also fix how many raw outputs
 * each helper uses, since that next output must sit at a known place in the sequence.
 */
#include "BattleEngineLib/rules/RandomDraws.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using sk::battle::drawBelow;
using sk::battle::shuffleInPlace;
using sk::battle::uniformRoll;

// Expected values were computed by an independent MT19937 written from the
// published algorithm, so a standard-library change cannot move them.

TEST(RandomDraws, generatorIsTheStandardMersenneTwister) {
    std::mt19937 standardSeed(5489u);
    EXPECT_EQ(standardSeed(), 3499211612u);
    std::mt19937 gen(42u);
    EXPECT_EQ(gen(), 1608637542u);
    EXPECT_EQ(gen(), 3421126067u);
}

TEST(RandomDraws, drawBelowIsPinnedForSeed42) {
    std::mt19937 gen(42u);
    // Bounds go up to 2^31 + 1 and 2^32 - 1, the largest a uint32_t holds.
    const std::uint32_t bounds[] = {2u, 3u, 7u, 10u, 1000u, 2147483649u, 4294967295u};
    const std::uint32_t expected[] = {0u, 2u, 4u, 4u, 26u, 670094950u, 1914837113u};
    for (std::size_t i = 0; i < std::size(bounds); ++i) {
        EXPECT_EQ(drawBelow(gen, bounds[i]), expected[i]) << "bound " << bounds[i];
    }
}

TEST(RandomDraws, shuffleIsPinnedForSeed42) {
    std::mt19937 gen(42u);
    std::vector<int> items{0, 1, 2, 3, 4, 5};
    shuffleInPlace(items, gen);
    EXPECT_EQ(items, (std::vector<int>{5, 0, 2, 1, 4, 3}));
}

TEST(RandomDraws, shuffleDrawsOncePerPositionAfterTheFirst) {
    std::mt19937 gen(42u);
    std::vector<int> items{0, 1, 2};
    shuffleInPlace(items, gen);
    EXPECT_EQ(gen(), 4083286876u);  // the third output: two draws were taken
    // A one-item shuffle takes no output, so the untouched generator still starts with its first
    // value.
    std::vector<int> single{9};
    std::mt19937 untouched(42u);
    shuffleInPlace(single, untouched);
    EXPECT_EQ(untouched(), 1608637542u);
}

TEST(RandomDraws, uniformRollIsPinnedForSeed42) {
    struct Case {
        int min;
        int max;
        std::vector<int> expected;
    };
    // The last two rows span more values than an int can hold, pinning rolls over the widest
    // ranges.
    const Case cases[] = {
        {1, 6, {3, 5, 6, 2, 5, 5, 4, 4, 1, 3}},
        {-5, 5, {-1, 3, 5, -3, 3, 3}},
        {INT_MIN, INT_MAX, {-538846106, 1273642419, 1935803228}},
        {INT_MIN, 1 << 30, {-941005492, 914981509, -1556598838}},
    };
    for (const Case& c : cases) {
        std::mt19937 gen(42u);
        std::vector<int> rolls;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            rolls.push_back(uniformRoll(gen, c.min, c.max));
        }
        EXPECT_EQ(rolls, c.expected) << c.min << ".." << c.max;
    }
}

// Equal bounds and a reversed pair both return min and leave the generator at its first output.
TEST(RandomDraws, emptyOrReversedRangeRollsTheMinimumWithoutDrawing) {
    std::mt19937 gen(42u);
    EXPECT_EQ(uniformRoll(gen, 4, 4), 4);
    EXPECT_EQ(uniformRoll(gen, 9, 2), 9);
    EXPECT_EQ(gen(), 1608637542u);
}

}  // namespace
