/*
 * Checks that normaliseMirrorSnapshot brings a mirror's snapshot to the engine's values where a
 * difference is allowed, leaves every other difference in place, and returns one report per odd
 * shape it meets. Each test takes a fixture state, copies it, changes the copy and serialises both
 * through snapshotOf. It then checks whether the returned report list is empty or how long it is,
 * and whether the mirror snapshot now equals the engine's.
 */
#include "MirrorNormalise.h"
#include "SnapshotFixtures.h"

#include <gtest/gtest.h>

namespace sk::battle {
namespace {

using nlohmann::json;
using mirrortest::normaliseMirrorSnapshot;

// Both sides go through the same map and the same fixed arguments, so their snapshots can differ
// only where the states differ.
json snapshotOf(const BattleState& state)
{
    return state.toJson(fixtures::mapWithStarts(), 3, -1, 0);
}

TEST(MirrorNormalise, AllowedDifferencesAreBroughtToTheEnginesValues)
{
    BattleState engine = fixtures::endedFight();
    BattleState mirror = engine;
    mirror.round -= 1;
    mirror.fighters[1].bank += 4000;
    mirror.fighters[2].bank = 0;
    // Clearing the engine's skip flags makes the mirror's skip on effect 1 a real difference,
    // which normalisation must then bring back.
    engine.fighters[0].effects[0].skip = false;
    engine.fighters[0].effects[1].skip = false;
    mirror.fighters[0].effects = engine.fighters[0].effects;
    mirror.fighters[0].effects[0].turns += 1;
    mirror.fighters[0].effects[1].skip = true;
    const json engineSnapshot = snapshotOf(engine);
    json mirrorSnapshot = snapshotOf(mirror);
    // On this ended fight, a round one behind, a changed bank and a changed effect turn count and
    // skip flag on fighter 0 are all accepted without any report.
    EXPECT_TRUE(normaliseMirrorSnapshot(engineSnapshot, mirrorSnapshot).empty());
    EXPECT_EQ(mirrorSnapshot, engineSnapshot);
}

TEST(MirrorNormalise, RecordsMayDifferOnlyWhileTheFightRuns)
{
    const BattleState engine = fixtures::midFight2v2();
    BattleState mirror = engine;
    // While the fight runs, a whole record reset to its default counts as an allowed difference.
    mirror.fighters[1].record = FightRecord{};
    json mirrorSnapshot = snapshotOf(mirror);
    EXPECT_TRUE(normaliseMirrorSnapshot(snapshotOf(engine), mirrorSnapshot).empty());
    EXPECT_EQ(mirrorSnapshot, snapshotOf(engine));

    BattleState ended = fixtures::endedFight();
    BattleState endedMirror = ended;
    endedMirror.fighters[1].record.kills = 0;
    json endedSnapshot = snapshotOf(endedMirror);
    normaliseMirrorSnapshot(snapshotOf(ended), endedSnapshot);
    // Once the fight has ended, a difference in the kill count is kept.
    EXPECT_NE(endedSnapshot, snapshotOf(ended));
}

TEST(MirrorNormalise, OtherDifferencesSurviveAndOddShapesAreReported)
{
    BattleState engine = fixtures::endedFight();
    BattleState mirror = engine;
    // Here the round is left equal, unlike the first test, and both the hp and the effect turn
    // count of fighter 1 survive without a report.
    mirror.fighters[1].hp += 1;
    mirror.fighters[1].effects[0].turns += 1;
    json mirrorSnapshot = snapshotOf(mirror);
    EXPECT_TRUE(normaliseMirrorSnapshot(snapshotOf(engine), mirrorSnapshot).empty());
    EXPECT_NE(mirrorSnapshot, snapshotOf(engine));

    BattleState running = fixtures::midFight2v2();
    BattleState lowBank = running;
    lowBank.fighters[0].bank -= 1;
    json lowSnapshot = snapshotOf(lowBank);
    // A bank one below the engine's gives exactly one report.
    EXPECT_EQ(normaliseMirrorSnapshot(snapshotOf(running), lowSnapshot).size(), 1u);

    engine.round = 9;
    mirror = engine;
    mirror.round = 5;
    mirror.fighters[0].effects[0].turns += 3;
    json farSnapshot = snapshotOf(mirror);
    // A round four behind, together with effect turns three higher, gives two reports.
    EXPECT_EQ(normaliseMirrorSnapshot(snapshotOf(engine), farSnapshot).size(), 2u);

    BattleState knockedOut = fixtures::endedFight();
    knockedOut.reason = EndReason::KO;
    BattleState koMirror = knockedOut;
    koMirror.round -= 1;
    json koSnapshot = snapshotOf(koMirror);
    normaliseMirrorSnapshot(snapshotOf(knockedOut), koSnapshot);
    // With a KO ending, a round one behind is not brought back to the engine's round.
    EXPECT_NE(koSnapshot["round"], snapshotOf(knockedOut)["round"]);
}

} // namespace
} // namespace sk::battle
