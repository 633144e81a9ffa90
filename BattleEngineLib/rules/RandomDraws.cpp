/*
 * Implements the rules' integer draws on a 32-bit Mersenne Twister, rejecting raw values so that
 * each result is equally likely and a seed replays the same sequence.
 */
#include "BattleEngineLib/rules/RandomDraws.h"

namespace sk::battle {

namespace {
constexpr std::uint32_t kMax32 = 0xFFFFFFFFu;

std::uint32_t next32(std::mt19937& gen) {
    return static_cast<std::uint32_t>(gen());
}
}  // namespace

std::uint32_t drawBelow(std::mt19937& gen, std::uint32_t n) {
    if (n == 0) {
        return 0;
    }
    // When 2^32 is a multiple of n (e.g. n = 4, since 0xFFFFFFFF % 4 == 3), no raw value needs
    // rejecting.
    const bool evenSplit = kMax32 % n == n - 1;
    const std::uint32_t limit = kMax32 / n;
    std::uint32_t x = next32(gen);
    while (!evenSplit && x / n >= limit) {
        x = next32(gen);
    }
    return x % n;
}

int uniformRoll(std::mt19937& gen, int min, int max) {
    if (min >= max) {
        return min;
    }
    const std::uint32_t range = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min) + 1u;
    std::uint32_t x = next32(gen);
    // A range of zero means it wrapped: [INT_MIN, INT_MAX] covers all 2^32 values, so the raw
    // value is already uniform.
    if (range == 0) {
        return static_cast<int>(static_cast<std::uint32_t>(min) + x);
    }
    std::uint64_t m = static_cast<std::uint64_t>(x) * range;
    auto low = static_cast<std::uint32_t>(m);
    if (low < range) {
        // This is 2^32 mod range; it is always below range, so the rejection loop is entered only
        // when low < range.
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            x = next32(gen);
            m = static_cast<std::uint64_t>(x) * range;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::uint32_t>(min) + static_cast<std::uint32_t>(m >> 32));
}

}  // namespace sk::battle
