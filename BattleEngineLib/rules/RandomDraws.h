#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace sk::battle {

// Every draw of the rules is written out here rather than taken from <random>
// distributions or std::shuffle: their algorithms differ between standard
// libraries, and a seed must replay the same fight everywhere.

// Uniform index in [0, n) by division and rejection (the draw of a forward
// Fisher-Yates shuffle). n must be at least 1.
std::uint32_t drawBelow(std::mt19937& gen, std::uint32_t n);

// Uniform integer in [min, max] by Lemire's multiply-and-reject method; min when
// min >= max, without drawing.
int uniformRoll(std::mt19937& gen, int min, int max);

// Forward Fisher-Yates: for i = 1 .. size - 1, swap entry i with entry drawBelow(i + 1).
template <typename T>
void shuffleInPlace(std::vector<T>& items, std::mt19937& gen) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        const std::size_t j = drawBelow(gen, static_cast<std::uint32_t>(i + 1));
        if (j != i) {
            std::swap(items[i], items[j]);
        }
    }
}

}  // namespace sk::battle
