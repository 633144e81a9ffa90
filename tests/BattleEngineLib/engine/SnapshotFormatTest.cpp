/*
 * Checks the snapshot JSON that BattleState::toJson writes and fromJson reads. Writing, reading
 * and writing again gives identical compact text for both fixture states. Members that do not
 * travel come back at the reader's defaults. The tests also pin the key counts of each record, how
 * cells are shaped, the names written for effect kinds, the row-major order of closed cells, the
 * handling of raw and invalid UTF-8, and the full range of 64-bit numbers.
 */
#include "BattleEngineLib/engine/RecordJson.h"
#include "BattleEngineLib/engine/SnapshotText.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "SnapshotFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace sk::battle {
namespace {

using nlohmann::json;

// Writes with fixed arguments, with 17 landing under "seq" and 4500 under "ms". It parses the
// compact text into read and readMap and returns that text, so a caller can compare a second write
// against it.
std::string roundTrip(const BattleState& state, const BattleMap& map, BattleState& read, BattleMap& readMap)
{
    const std::string first = dumpCompact(state.toJson(map, 17, 2, 4500));
    read.fromJson(readMap, json::parse(first));
    return first;
}

TEST(SnapshotFormat, RichStatesGiveTheSameTextThroughWriteReadWrite)
{
    const BattleMap map = fixtures::mapWithStarts();
    for (const BattleState& state : {fixtures::midFight2v2(), fixtures::endedFight()}) {
        BattleState read;
        BattleMap readMap(16, 12);
        const std::string first = roundTrip(state, map, read, readMap);
        // The second write must match byte for byte, which fails if any carried member is lost or
        // written differently.
        EXPECT_EQ(first, dumpCompact(read.toJson(readMap, 17, 2, 4500)));
        EXPECT_EQ(readMap.startCells, map.startCells);
        // The ended fight writes active as -1, so the reader falls back to turnIndex 0.
        EXPECT_EQ(read.turnIndex, state.phase == Phase::FIGHT ? state.turnIndex : 0);
    }
}

TEST(SnapshotFormat, MembersThatDoNotTravelComeBackAtTheirReaderDefaults)
{
    BattleState read;
    BattleMap readMap;
    roundTrip(fixtures::endedFight(), fixtures::mapWithStarts(), read, readMap);
    EXPECT_EQ(read.nextUid, 1);
    EXPECT_EQ(read.deadline, 0);
    EXPECT_EQ(read.turnStart, 0);
    EXPECT_EQ(read.firstBlood, -1);
    EXPECT_TRUE(read.fighters[0].castsPerTarget.empty());
    EXPECT_EQ(read.fighters[0].effects.back().bonus, 0);
    // The glyph was written with ALL but comes back ENEMIES, so the target filter does not travel.
    EXPECT_EQ(read.glyphs[0].targets, TargetFilter::ENEMIES);
    EXPECT_TRUE(read.glyphs[0].effects.empty());
    // The bank does travel, at its full 64-bit value.
    EXPECT_EQ(read.fighters[0].bank, 9'000'000'000LL);
}

TEST(SnapshotFormat, PlacementStateHasTheDocumentedDefaults)
{
    const BattleState state;
    const json snapshot = state.toJson(BattleMap(4, 4), 0, -1, 0);
    // A default state writes 19 top-level keys, and the zone is null while it is disabled.
    EXPECT_EQ(snapshot.size(), 19u);
    EXPECT_EQ(snapshot["phase"], "PLACEMENT");
    EXPECT_EQ(snapshot["round"], 0);
    EXPECT_EQ(snapshot["active"], -1);
    EXPECT_EQ(snapshot["winner"], 0);
    EXPECT_EQ(snapshot["reason"], "NONE");
    EXPECT_EQ(snapshot["mvp"], -1);
    EXPECT_TRUE(snapshot["zone"].is_null());
    for (const char* list : {"glyphs", "blocks", "orbs", "closed", "fighters", "order"}) {
        EXPECT_EQ(snapshot[list], json::array()) << list;
    }
    // Both team keys are always present, even with no cells.
    EXPECT_EQ(snapshot["startCells"], json::parse(R"({"1":[],"2":[]})"));
    EXPECT_EQ(snapshot["shrink"], json::parse(R"({"start":0,"active":false,"ring":0})"));
}

TEST(SnapshotFormat, EveryRecordHasAllItsKeys)
{
    const BattleState state = fixtures::endedFight();
    const json snapshot = state.toJson(fixtures::mapWithStarts(), 3, 0, 0);
    // These key counts pin each record's shape, so adding or dropping a key fails here.
    EXPECT_EQ(snapshot["fighters"][0].size(), 24u);
    EXPECT_EQ(snapshot["fighters"][0]["effects"][0].size(), 13u);
    EXPECT_EQ(snapshot["fighters"][0]["record"].size(), 9u);
    EXPECT_EQ(snapshot["fighters"][0]["stats"].size(), 11u);
    EXPECT_EQ(snapshot["glyphs"][0].size(), 7u);
    EXPECT_EQ(snapshot["blocks"][0].size(), 13u);
    EXPECT_EQ(snapshot["orbs"][0], json::parse(R"({"uid":60,"kind":"orb_pa","x":6,"y":6})"));
    EXPECT_EQ(snapshot["zone"].size(), 4u);
    // Scores {0, 1, 5} are written as [1, 5]: slot 0 is left out.
    EXPECT_EQ(snapshot["zone"]["scores"], json::array({1, 5}));
    EXPECT_EQ(snapshot["fighters"][3]["record"]["badges"], json::array({"double_ko", "zone_keeper", "lightning"}));
    EXPECT_EQ(snapshot["active"], -1);
}

TEST(SnapshotFormat, CellsAreArraysInListsAndSeparateKeysOnFightersBlocksAndOrbs)
{
    BattleState state;
    Fighter standing;
    standing.cell = {3, 5};
    standing.cooldowns = {{"eclair", 0}};
    state.fighters.push_back(standing);
    Glyph glyph;
    glyph.cells = {{3, 5}};
    state.glyphs.push_back(glyph);
    const json snapshot = state.toJson(BattleMap(8, 8), 0, 0, 0);
    EXPECT_EQ(snapshot["fighters"][0]["x"], 3);
    EXPECT_EQ(snapshot["fighters"][0]["y"], 5);
    EXPECT_EQ(snapshot["glyphs"][0]["cells"], json::parse("[[3,5]]"));
    EXPECT_EQ(snapshot["fighters"][0]["cooldowns"], json::parse(R"({"eclair":0})"));
}

TEST(SnapshotFormat, ClosedCellsAreListedRowByRow)
{
    BattleState state;
    state.closeCell({63, 1});
    state.closeCell({0, 0});
    state.closeCell({70, 0});
    // Cells come out sorted by row, then by column, whatever order they were closed in. (70, 0)
    // lies beyond the closable columns, so it is dropped even on an 80-wide map.
    EXPECT_EQ(state.toJson(BattleMap(80, 4), 0, 0, 0)["closed"], json::parse("[[0,0],[63,1]]"));
}

TEST(SnapshotFormat, EffectKindsOutsideTheFourCarriedNamesAreWrittenStatMod)
{
    struct Case {
        EffectType kind;
        const char* written;
    };
    // Only five kind names are written. DAMAGE, GLYPH and the out-of-range value 99 all fall back
    // to STAT_MOD.
    const Case cases[] = {{EffectType::SHIELD, "SHIELD"},   {EffectType::DOT, "DOT"},
                          {EffectType::HOT, "HOT"},         {EffectType::STATE, "STATE"},
                          {EffectType::STAT_MOD, "STAT_MOD"}, {EffectType::DAMAGE, "STAT_MOD"},
                          {EffectType::GLYPH, "STAT_MOD"},  {static_cast<EffectType>(99), "STAT_MOD"}};
    for (const Case& c : cases) {
        ActiveEffect effect;
        effect.kind = c.kind;
        EXPECT_EQ(activeEffectToJson(effect)["kind"], c.written);
    }
    ActiveEffect outOfRange;
    outOfRange.stat = static_cast<Stat>(11);
    // A stat index past the known ones is written as an empty string.
    EXPECT_EQ(activeEffectToJson(outOfRange)["stat"], "");
}

TEST(SnapshotFormat, CompactTextHasNoSpacesSortedKeysAndRawUtf8)
{
    BattleState state;
    Fighter named;
    named.name = "Gaëlle";
    state.fighters.push_back(named);
    const std::string text = dumpCompact(state.toJson(BattleMap(2, 2), 5, 0, 0));
    EXPECT_EQ(text.find(' '), std::string::npos);
    EXPECT_NE(text.find("Gaëlle"), std::string::npos);
    // Keys are sorted, so "active" comes before "blocks" and opens the text.
    EXPECT_LT(text.find("\"active\""), text.find("\"blocks\""));
    EXPECT_EQ(text.rfind("{\"active\":-1,", 0), 0u);
}

TEST(SnapshotFormat, InvalidUtf8InANameIsWrittenWithReplacementCharacters)
{
    BattleState state;
    Fighter named;
    // The length 10 is passed so that exactly those bytes are used, including the lone bytes that
    // do not form valid UTF-8.
    named.name = std::string("Bad\xC3\x28name\xFF", 10);
    state.fighters.push_back(named);
    std::string text;
    ASSERT_NO_THROW(text = dumpCompact(state.toJson(BattleMap(2, 2), 0, 0, 0)));
    // Each invalid byte becomes U+FFFD (EF BF BD), while the '(' that followed the lead byte is
    // kept; the reader then returns that repaired name.
    EXPECT_NE(text.find("Bad\xEF\xBF\xBD(name\xEF\xBF\xBD"), std::string::npos);
    BattleState read;
    BattleMap map;
    ASSERT_NO_THROW(read.fromJson(map, json::parse(text)));
    EXPECT_EQ(read.fighters[0].name, "Bad\xEF\xBF\xBD(name\xEF\xBF\xBD");
}

TEST(SnapshotFormat, WideNumbersKeepTheirFullRange)
{
    BattleState state;
    Fighter rich;
    rich.bank = std::numeric_limits<std::int64_t>::max();
    state.fighters.push_back(rich);
    // The extreme seq, ms and bank values must survive the text and the parse without being turned
    // into doubles.
    const json snapshot =
        json::parse(dumpCompact(state.toJson(BattleMap(2, 2), std::numeric_limits<std::uint64_t>::max(), 0,
                                             std::numeric_limits<std::int64_t>::min())));
    EXPECT_EQ(snapshot["seq"].get<std::uint64_t>(), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(snapshot["ms"].get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(snapshot["fighters"][0]["bank"].get<std::int64_t>(), std::numeric_limits<std::int64_t>::max());
}

} // namespace
} // namespace sk::battle
