/*
 * Feeds hand-written JSON into BattleState::fromJson and checks the reader's defaults, leniency
 * and failures. Missing keys give the values of a fresh state, unknown names and off-range closed
 * cells are dropped, and numbers are clamped to their field types. A wrong shape anywhere throws a
 * JSON library exception and leaves both the state and the map's start cells untouched. A
 * successful read replaces the whole state, and the free helpers for effects, records, int maps,
 * end reasons and cells are tested directly.
 */
#include "BattleEngineLib/engine/RecordJsonReader.h"
#include "BattleEngineLib/engine/SnapshotText.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "SnapshotFixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace sk::battle {
namespace {

using nlohmann::json;

class SnapshotReader : public ::testing::Test {
protected:
    // Reads into a fresh state against the fixture's map member, so start cells from the snapshot
    // land in map where the test can inspect them.
    BattleState read(const char* text)
    {
        BattleState state;
        state.fromJson(map, json::parse(text));
        return state;
    }

    BattleMap map = fixtures::mapWithStarts();
};

TEST_F(SnapshotReader, EmptyObjectGivesTheFreshStateAndKeepsStartCells)
{
    const BattleState state = read("{}");
    EXPECT_EQ(state.phase, Phase::PLACEMENT);
    EXPECT_TRUE(state.fighters.empty());
    EXPECT_EQ(state.mvp, -1);
    EXPECT_EQ(state.turnIndex, 0);
    EXPECT_FALSE(state.zone.enabled);
    EXPECT_EQ(map.startCells, fixtures::mapWithStarts().startCells);
}

TEST_F(SnapshotReader, ActiveFighterGivesTheLastMatchingPositionOfTheOrder)
{
    // Fighter 4 appears at positions 0 and 2, and the last one, 2, wins. An active id of -1, or
    // one missing from the order, gives 0.
    EXPECT_EQ(read(R"({"order":[4,7,4,9],"active":4})").turnIndex, 2);
    EXPECT_EQ(read(R"({"order":[4,7],"active":-1})").turnIndex, 0);
    EXPECT_EQ(read(R"({"order":[4,7],"active":8})").turnIndex, 0);
}

TEST_F(SnapshotReader, FighterWithOnlyAnIdIsAliveConnectedAndEmpty)
{
    const Fighter fighter = read(R"({"fighters":[{"id":5}]})").fighters.at(0);
    EXPECT_EQ(fighter.id, 5);
    EXPECT_TRUE(fighter.alive);
    EXPECT_TRUE(fighter.connected);
    EXPECT_FALSE(fighter.ready);
    EXPECT_FALSE(fighter.piloted);
    EXPECT_EQ(fighter.hp, 0);
    EXPECT_EQ(fighter.cell, Cell(0, 0));
    EXPECT_EQ(fighter.stats, StatArray{});
    EXPECT_TRUE(fighter.effects.empty());
    EXPECT_TRUE(fighter.cooldowns.empty());
}

TEST_F(SnapshotReader, StatsReadOnlyKnownNames)
{
    // CHARISMA is not a known stat name and is ignored, so only POWER is set.
    const Fighter fighter = read(R"({"fighters":[{"stats":{"POWER":30,"CHARISMA":9}}]})").fighters.at(0);
    StatArray expected{};
    expected[statIndex(Stat::POWER)] = 30;
    EXPECT_EQ(fighter.stats, expected);
}

TEST_F(SnapshotReader, ZoneIsOnOnlyForAnObject)
{
    // Only an object turns the zone on. A shorter scores list leaves team 2 at 0, and a third
    // entry does not shift teams 1 and 2.
    EXPECT_FALSE(read(R"({"zone":null})").zone.enabled);
    EXPECT_FALSE(read(R"({"zone":3})").zone.enabled);
    const Zone empty = read(R"({"zone":{}})").zone;
    EXPECT_TRUE(empty.enabled);
    EXPECT_TRUE(empty.cells.empty());
    EXPECT_EQ(empty.points, 0);
    EXPECT_EQ(empty.holder, 0);
    const Zone one = read(R"({"zone":{"scores":[3]}})").zone;
    EXPECT_EQ(one.scores[1], 3);
    EXPECT_EQ(one.scores[2], 0);
    const Zone three = read(R"({"zone":{"scores":[3,4,9]}})").zone;
    EXPECT_EQ(three.scores[1], 3);
    EXPECT_EQ(three.scores[2], 4);
}

TEST_F(SnapshotReader, ClosedCellsOutsideTheClosableColumnsAreIgnored)
{
    // Column 70, a negative x, a negative y and a huge y are all outside the closable area.
    EXPECT_TRUE(read(R"({"closed":[[70,2],[-1,0],[3,-2],[5,2000000000]]})").closedRows.empty());
    EXPECT_EQ(read(R"({"closed":[[3,1]]})").closedCells(), std::vector<Cell>{Cell(3, 1)});
}

TEST_F(SnapshotReader, RecordDefaultsAndLenientLists)
{
    // Null lists read as empty. A wall given only hp takes it as maxHp too, can move and block
    // sight, and has caster -1.
    const BattleState state = read(R"({"fighters":null,"glyphs":null,"orbs":null,
        "blocks":[{"hp":12}]})");
    EXPECT_TRUE(state.fighters.empty());
    ASSERT_EQ(state.blocks.size(), 1u);
    EXPECT_EQ(state.blocks[0].maxHp, 12);
    EXPECT_TRUE(state.blocks[0].move);
    EXPECT_TRUE(state.blocks[0].sight);
    EXPECT_EQ(state.blocks[0].caster, -1);

    // A GLYPH kind reads back as STAT_MOD, and the unknown stat LUCK reads back as POWER.
    const ActiveEffect glyphKind = activeEffectFromJson(json::parse(R"({"kind":"GLYPH","stat":"LUCK"})"));
    EXPECT_EQ(glyphKind.kind, EffectType::STAT_MOD);
    EXPECT_EQ(glyphKind.stat, Stat::POWER);
    EXPECT_EQ(glyphKind.caster, -1);

    // The non-string badge 3 is skipped rather than refusing the record.
    const RecordAndBadges record = recordFromJson(json::parse(R"({"kills":2,"badges":["a",3,"b"]})"));
    EXPECT_EQ(record.record.kills, 2);
    EXPECT_EQ(record.badges, (std::vector<std::string>{"a", "b"}));

    EXPECT_TRUE(intMapFromJson(json::parse("[1,2]")).empty());
    EXPECT_TRUE(intMapFromJson(json(nullptr)).empty());
    EXPECT_EQ(endReasonFromName("OBJECTIVE"), EndReason::OBJECTIVE);
    // Names are matched exactly, so lowercase "ko" gives NONE.
    EXPECT_EQ(endReasonFromName("ko"), EndReason::NONE);
    EXPECT_EQ(endReasonFromName("NONE"), EndReason::NONE);
}

TEST_F(SnapshotReader, CellsNeedAListOfTwoNumbers)
{
    // Elements past the second are ignored. A single number is out of range, and an object or a
    // string element is a type error.
    EXPECT_EQ(cellFromJson(json::parse("[4,5,6]")), Cell(4, 5));
    EXPECT_THROW(cellFromJson(json::parse("[4]")), json::out_of_range);
    EXPECT_THROW(cellFromJson(json::parse(R"({"x":4})")), json::type_error);
    EXPECT_THROW(cellFromJson(json::parse(R"([4,"5"])")), json::type_error);
}

TEST_F(SnapshotReader, HugeNumbersAreClampedToTheirType)
{
    // 4294967297 clamps to the int32 maximum instead of wrapping to 1, and plus or minus 1e30
    // clamps to the int64 limits. The x value 2.9 is truncated to 2.
    const BattleState state = read(R"({"round":1e300,"mvp":-99999999999999999999,
        "fighters":[{"id":4294967297,"hp":-1e12,"bank":1e30,"x":2.9},{"bank":-1e30}],
        "zone":{"points":18446744073709551615}})");
    EXPECT_EQ(state.round, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(state.mvp, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(state.fighters[0].id, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(state.fighters[0].hp, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(state.fighters[0].bank, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(state.fighters[1].bank, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(state.fighters[0].cell.x, 2);
    EXPECT_EQ(state.zone.points, std::numeric_limits<std::int32_t>::max());
}

TEST_F(SnapshotReader, OddTeamsAndCellsAreReadAndQueriedSafely)
{
    // Team 7, team -1 and the off-map cells are kept as read. Zone presence stays false because
    // holder 9 and the off-map cell match no team slot.
    const BattleState state = read(R"({"phase":"FIGHT","order":[1,2],"active":2,
        "fighters":[{"id":1,"team":7,"x":-5,"y":99999},{"id":2,"team":-1,"x":1,"y":1}],
        "zone":{"cells":[[1,1],[-5,99999]],"holder":9}})");
    EXPECT_EQ(state.fighters[0].team, 7);
    EXPECT_EQ(state.zonePresence(), (std::array<bool, 3>{false, false, false}));
    // Active id 2 sits at order position 1, so it is the current fighter.
    EXPECT_EQ(state.currentFighterId(), 2);
    EXPECT_FALSE(state.isOpen(map, state.fighters[0].cell));
    EXPECT_EQ(state.toJson(map, 0, 1, 0)["fighters"][0]["team"], 7);
}

// The fault this pins: a snapshot that fails anywhere, "startCells" included,
// must leave both the mirror and the map's start cells as they were.
TEST_F(SnapshotReader, FailedReadChangesNeitherTheStateNorTheStartCells)
{
    const BattleState before = fixtures::midFight2v2();
    // Each text breaks at a different point: some fail only after earlier keys or list entries
    // have read fine, some fail inside startCells, and the last one is not an object at all.
    const char* broken[] = {
        R"({"round":"7"})",
        R"({"fighters":[{"id":1},{"name":5}]})",
        R"({"order":null})",
        R"({"fighters":[3]})",
        R"({"closed":[[1]]})",
        R"({"zone":{"cells":[[1,2]],"scores":null}})",
        R"({"fighters":[{"record":{"badges":4}}]})",
        R"({"startCells":{"1":[[0,0]],"2":[[1]]}})",
        R"({"startCells":{"1":[[0,0]],"2":"x"}})",
        R"({"startCells":[[0,0]]})",
        R"([1,2])",
    };
    for (const char* text : broken) {
        BattleState state = before;
        BattleMap target = fixtures::mapWithStarts();
        EXPECT_THROW(state.fromJson(target, json::parse(text)), json::exception) << text;
        // Both sides are written against the same start cells, so any change the failed read made
        // to the state shows in the text.
        EXPECT_EQ(dumpCompact(state.toJson(target, 0, 0, 0)), dumpCompact(before.toJson(map, 0, 0, 0))) << text;
        // A successful read would reset nextUid to 1, so an unchanged value shows the reader never
        // got that far.
        EXPECT_EQ(state.nextUid, before.nextUid) << text;
        EXPECT_EQ(target.startCells, map.startCells) << text;
    }
}

TEST_F(SnapshotReader, StartCellsAreReplacedPerTeamWhenTheKeyIsPresent)
{
    // Only team 2 is given, yet team 1's cells are cleared: when the key is present, both teams
    // are replaced.
    read(R"({"startCells":{"2":[[4,4]]}})");
    EXPECT_TRUE(map.startCells[1].empty());
    EXPECT_EQ(map.startCells[2], std::vector<Cell>{Cell(4, 4)});
    // A null startCells also clears every team.
    read(R"({"startCells":null})");
    EXPECT_TRUE(map.startCells[2].empty());
}

TEST_F(SnapshotReader, ReadingReplacesTheWholeStateAndResetsWhatDoesNotTravel)
{
    BattleState state = fixtures::endedFight();
    // Everything the ended fight held is replaced, including members such as nextUid and the
    // closed rows.
    state.fromJson(map, json::parse(R"({"round":2})"));
    EXPECT_EQ(state.round, 2);
    EXPECT_TRUE(state.fighters.empty());
    EXPECT_EQ(state.nextUid, 1);
    EXPECT_EQ(state.deadline, 0);
    EXPECT_EQ(state.firstBlood, -1);
    EXPECT_TRUE(state.closedRows.empty());
}

} // namespace
} // namespace sk::battle
