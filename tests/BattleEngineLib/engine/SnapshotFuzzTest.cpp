// Parse, read, write, parse again on mutated snapshots: the reader either
// succeeds or fails with the JSON library's own error and leaves the state
// whole; what it reads always writes back to a snapshot it reads the same way.

#include "BattleEngineLib/engine/SnapshotText.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "SnapshotFixtures.h"
#include "SnapshotMutation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace sk::battle {
namespace {

using nlohmann::json;

using mutation::mutate;

TEST(SnapshotFuzz, MutatedSnapshotsAreReadOrRefusedWithAJsonErrorOnly)
{
    const BattleMap map = fixtures::mapWithStarts();
    const BattleState before = fixtures::endedFight();
    // The mutations start from the mid-fight text, but the state being overwritten is the ended
    // fight, so any change a refused read made would show in the comparison.
    const std::string original = dumpCompact(fixtures::midFight2v2().toJson(map, 8, 1, 3000));
    const std::string beforeText = dumpCompact(before.toJson(map, 0, 0, 0));
    // The fixed seed makes every run see the same mutated documents, and each failing text is
    // printed alongside the assertion.
    std::mt19937 rng(20240611u);
    int accepted = 0;
    int refused = 0;
    for (int round = 0; round < 1500; ++round) {
        json document = json::parse(original);
        // Each round applies between 1 and 4 mutations.
        const int mutations = 1 + static_cast<int>(rng() % 4);
        for (int i = 0; i < mutations; ++i) {
            mutate(document, rng);
        }
        const std::string text = dumpCompact(document);
        BattleState state = before;
        BattleMap target = map;
        try {
            state.fromJson(target, json::parse(text));
        } catch (const json::exception&) {
            ++refused;
            // A refused read must leave both the state and the map's start cells exactly as they
            // were.
            ASSERT_EQ(dumpCompact(state.toJson(target, 0, 0, 0)), beforeText) << text;
            ASSERT_EQ(target.startCells, map.startCells) << text;
            continue;
        } catch (const std::exception& other) {
            // Any exception that is not a JSON library error fails the test.
            FAIL() << "unexpected " << other.what() << " on " << text;
        }
        ++accepted;
        // An accepted state must survive another write and read unchanged, so a single read always
        // reaches a stable form.
        const std::string written = dumpCompact(state.toJson(target, 8, 1, 3000));
        BattleState again;
        BattleMap againMap;
        ASSERT_NO_THROW(again.fromJson(againMap, json::parse(written))) << text;
        ASSERT_EQ(dumpCompact(again.toJson(againMap, 8, 1, 3000)), written) << text;
    }
    // Both outcomes must occur more than 100 times in the 1500 rounds, so the mutations are
    // neither all harmless nor all fatal.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 100);
}

TEST(SnapshotFuzz, TruncatedAndFlippedTextNeverEscapesAsAnythingButAJsonError)
{
    const std::string original = dumpCompact(fixtures::endedFight().toJson(fixtures::mapWithStarts(), 1, 0, 0));
    std::mt19937 rng(7u);
    for (int round = 0; round < 1000; ++round) {
        std::string text = original;
        if (round % 2 == 0) {
            // Even rounds cut the text at a random length, possibly to empty. Odd rounds overwrite
            // one byte with any value.
            text.resize(rng() % text.size());
        } else {
            text[rng() % text.size()] = static_cast<char>(rng() % 256);
        }
        BattleState state;
        BattleMap map;
        try {
            // Only json::exception is caught, so any other exception escapes and fails the test.
            state.fromJson(map, json::parse(text));
            const std::string written = dumpCompact(state.toJson(map, 0, 0, 0));
            ASSERT_NO_THROW(state.fromJson(map, json::parse(written)));
        } catch (const json::exception&) {
        }
    }
}

} // namespace
} // namespace sk::battle
