/*
 * Checks BattleState and the records inside it. The tests cover default values and the current
 * fighter taken from the turn order. They cover lookups that return pointers into the state, and
 * zone presence and scores kept only for teams 1 and 2. They also cover the ring's closed cells,
 * held as one bit mask per row, glyph pruning against those cells, state effects, deep copies,
 * enumeration names, and isOpen, which combines map, ring and blocks. Each test builds its own
 * state with makeFighter and makeGlyph, which set only the listed fields.
 */
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using sk::battle::ActiveEffect;
using sk::battle::BattleMap;
using sk::battle::BattleState;
using sk::battle::Block;
using sk::battle::Cell;
using sk::battle::EffectType;
using sk::battle::EndReason;
using sk::battle::Fighter;
using sk::battle::Glyph;
using sk::battle::Orb;
using sk::battle::Phase;

Fighter makeFighter(int id, int team, Cell cell, bool alive = true)
{
    Fighter fighter;
    fighter.id = id;
    fighter.team = team;
    fighter.cell = cell;
    fighter.alive = alive;
    return fighter;
}

Glyph makeGlyph(int uid, std::vector<Cell> cells)
{
    Glyph glyph;
    glyph.uid = uid;
    glyph.cells = std::move(cells);
    return glyph;
}

TEST(BattleState, defaultStateIsPlacementWithNoCurrentFighter)
{
    const BattleState state;
    EXPECT_EQ(state.phase, Phase::PLACEMENT);
    EXPECT_EQ(state.round, 0);
    EXPECT_EQ(state.turnIndex, 0);
    // mvp and firstBlood use -1 for none, and uid numbering starts at 1.
    EXPECT_EQ(state.mvp, -1);
    EXPECT_EQ(state.firstBlood, -1);
    EXPECT_EQ(state.nextUid, 1);
    EXPECT_EQ(state.reason, EndReason::NONE);
    EXPECT_FALSE(state.zone.enabled);
    EXPECT_EQ(state.zone.points, 0);
    EXPECT_TRUE(state.closedRows.empty());
    EXPECT_EQ(state.currentFighterId(), -1);
}

TEST(BattleState, defaultFighterAndRecordsHaveTheDocumentedDefaults)
{
    const Fighter fighter;
    EXPECT_EQ(fighter.cell, Cell(0, 0));
    EXPECT_TRUE(fighter.alive);
    EXPECT_TRUE(fighter.connected);
    EXPECT_FALSE(fighter.ready);
    EXPECT_FALSE(fighter.piloted);
    for (int value : fighter.stats) {
        EXPECT_EQ(value, 0);
    }
    const ActiveEffect effect;
    EXPECT_EQ(effect.caster, -1);
    EXPECT_EQ(effect.kind, EffectType::STAT_MOD);
    EXPECT_EQ(effect.stat, sk::battle::Stat::POWER);
    const Block block;
    EXPECT_TRUE(block.move);
    EXPECT_TRUE(block.sight);
    EXPECT_EQ(Glyph().targets, sk::battle::TargetFilter::ENEMIES);
}

TEST(BattleState, currentFighterIsTheOrderEntryOnlyDuringTheFight)
{
    BattleState state;
    state.order = {4, 7, 2};
    state.turnIndex = 1;
    // Outside the FIGHT phase there is no current fighter, even with a valid order and index.
    for (Phase phase : {Phase::PLACEMENT, Phase::ENDED}) {
        state.phase = phase;
        EXPECT_EQ(state.currentFighterId(), -1);
    }
    state.phase = Phase::FIGHT;
    // During the fight the current fighter is order[turnIndex]: index 1 of {4, 7, 2} gives 7.
    EXPECT_EQ(state.currentFighterId(), 7);
    state.order.clear();
    EXPECT_EQ(state.currentFighterId(), -1);
}

TEST(BattleState, currentFighterWithAStrayTurnIndexIsNone)
{
    BattleState state;
    state.phase = Phase::FIGHT;
    state.order = {4, 7};
    // An index below 0, or at or past the order's length, gives -1.
    for (int index : {-1, 2, 100}) {
        state.turnIndex = index;
        EXPECT_EQ(state.currentFighterId(), -1) << index;
    }
}

TEST(BattleState, lookupsReturnTheFirstMatchInListOrder)
{
    BattleState state;
    // The fighters share id 3, the blocks share uid 9 and cell (5, 5), and the orbs share cell (4,
    // 4), so each lookup must return the first entry in list order.
    state.fighters = {makeFighter(3, 1, {1, 1}), makeFighter(3, 2, {2, 2})};
    Block first;
    first.uid = 9;
    first.cell = {5, 5};
    Block second = first;
    second.name = "second";
    state.blocks = {first, second};
    state.orbs = {Orb{1, "soin", {4, 4}}, Orb{2, "pa", {4, 4}}};

    ASSERT_NE(state.findFighter(3), nullptr);
    EXPECT_EQ(state.findFighter(3)->team, 1);
    EXPECT_EQ(state.findFighter(8), nullptr);
    ASSERT_NE(state.findBlock(9), nullptr);
    EXPECT_EQ(state.findBlock(9)->name, "");
    EXPECT_EQ(state.blockAt({5, 5}), &state.blocks[0]);
    EXPECT_EQ(state.blockAt({5, 6}), nullptr);
    ASSERT_NE(state.orbAt({4, 4}), nullptr);
    EXPECT_EQ(state.orbAt({4, 4})->kind, "soin");

    // A lookup gives a reference into the state itself.
    state.findFighter(3)->hp = 42;
    EXPECT_EQ(state.fighters[0].hp, 42);
}

TEST(BattleState, fighterAtSkipsFightersOutOfTheFight)
{
    BattleState state;
    state.fighters = {makeFighter(0, 1, {2, 3}, false)};
    // A dead fighter on the cell is not found, but a live one after it in the list is.
    EXPECT_EQ(state.fighterAt({2, 3}), nullptr);
    state.fighters.push_back(makeFighter(1, 2, {2, 3}));
    ASSERT_NE(state.fighterAt({2, 3}), nullptr);
    EXPECT_EQ(state.fighterAt({2, 3})->id, 1);
}

TEST(BattleState, zonePresenceFlagsTeamsWithAnAliveFighterOnTheZone)
{
    BattleState state;
    state.zone.cells = {{5, 5}, {5, 6}};
    state.fighters = {makeFighter(0, 1, {5, 5}, false), makeFighter(1, 2, {5, 6}), makeFighter(2, 1, {0, 0}),
                      // A team number other than 1 or 2 is ignored, never used as an index.
                      makeFighter(3, 3, {5, 5}), makeFighter(4, -1, {5, 6}), makeFighter(5, 1000000, {5, 5})};
    // presence holds one flag for each index from 0 to 2, and slot 0 stays false. Fighter 0 of
    // team 1 is dead on the zone and fighter 2 is off it, so team 1 is false, while fighter 1
    // makes team 2 true.
    const auto presence = state.zonePresence();
    EXPECT_FALSE(presence[0]);
    EXPECT_FALSE(presence[1]);
    EXPECT_TRUE(presence[2]);
}

TEST(BattleState, zoneScoresIgnoreTeamNumbersOtherThanOneAndTwo)
{
    sk::battle::Zone zone;
    zone.addScore(1, 3);
    zone.addScore(2, 5);
    // Adding to any other team number is ignored and reads back 0, and slot 0 of scores is not
    // touched.
    for (int team : {0, 3, -1, 1000000}) {
        zone.addScore(team, 100);
        EXPECT_EQ(zone.scoreOf(team), 0) << team;
    }
    EXPECT_EQ(zone.scoreOf(1), 3);
    EXPECT_EQ(zone.scoreOf(2), 5);
    EXPECT_EQ(zone.scores[0], 0);
}

TEST(BattleState, closingACellOutsideTheClosableRangeChangesNothing)
{
    // Columns past 63 do not fit a row mask; rows at or past the largest map
    // side (200) are ignored so that a far-away cell cannot grow the list.
    for (Cell cell : {Cell(70, 2), Cell(64, 0), Cell(-1, 0), Cell(0, -1), Cell(3, 200), Cell(3, 2000000000)}) {
        BattleState state;
        // A rejected cell must not create any rows.
        state.closeCell(cell);
        EXPECT_TRUE(state.closedRows.empty()) << cell.x << "," << cell.y;
        EXPECT_FALSE(state.isClosed(cell));
    }
}

TEST(BattleState, closingACellGrowsRowsUpToItsRow)
{
    BattleState state;
    // Closing (3, 5) adds empty rows 0 to 4 so that closedRows stays indexed by y, then sets bit 3
    // in row 5.
    state.closeCell({3, 5});
    ASSERT_EQ(state.closedRows.size(), 6u);
    for (std::size_t y = 0; y < 5; ++y) {
        EXPECT_EQ(state.closedRows[y], 0u);
    }
    EXPECT_EQ(state.closedRows[5], 1u << 3);
    EXPECT_TRUE(state.isClosed({3, 5}));
    EXPECT_FALSE(state.isClosed({3, 4}));
    EXPECT_FALSE(state.isClosed({3, 6}));

    // (63, 199) is the last column and row that can be closed, and it grows the list to 200 rows.
    state.closeCell({63, 199});
    EXPECT_EQ(state.closedRows.size(), 200u);
    EXPECT_TRUE(state.isClosed({63, 199}));
}

TEST(BattleState, closedCellsAreListedRowByRow)
{
    BattleState state;
    // Cells come back sorted by row, then by column, and a cell closed twice is listed once.
    state.closeCell({5, 1});
    state.closeCell({2, 1});
    state.closeCell({0, 0});
    state.closeCell({2, 1});
    EXPECT_EQ(state.closedCells(), (std::vector<Cell>{{0, 0}, {2, 1}, {5, 1}}));
}

TEST(BattleState, pruningDropsClosedGlyphCellsThenEmptyGlyphs)
{
    BattleState state;
    // Glyph 1 loses two of its three cells. Glyphs 2 and 4 lose every cell and are removed. Glyph
    // 3 is untouched. The survivors keep their order.
    state.glyphs = {makeGlyph(1, {{0, 0}, {1, 0}, {2, 0}}), makeGlyph(2, {{4, 4}, {5, 4}}),
                    makeGlyph(3, {{7, 7}}), makeGlyph(4, {{6, 6}})};
    state.closeCell({0, 0});
    state.closeCell({2, 0});
    state.closeCell({4, 4});
    state.closeCell({5, 4});
    state.closeCell({6, 6});
    state.pruneClosedGlyphs();
    ASSERT_EQ(state.glyphs.size(), 2u);
    EXPECT_EQ(state.glyphs[0].uid, 1);
    EXPECT_EQ(state.glyphs[0].cells, std::vector<Cell>{Cell(1, 0)});
    EXPECT_EQ(state.glyphs[1].uid, 3);
}

TEST(BattleState, hasStateLooksOnlyAtStateEffectsAndComparesExactly)
{
    Fighter fighter;
    ActiveEffect mod;
    mod.kind = EffectType::STAT_MOD;
    mod.state = "Brûlé";
    fighter.effects.push_back(mod);
    // A STAT_MOD effect carrying the same state text does not count as a state.
    EXPECT_FALSE(fighter.hasState("Brûlé"));

    ActiveEffect state;
    state.kind = EffectType::STATE;
    state.state = "Brûlé";
    fighter.effects.push_back(state);
    EXPECT_TRUE(fighter.hasState("Brûlé"));
    // The comparison is exact, so case, accents and length all matter.
    EXPECT_FALSE(fighter.hasState("brûlé"));
    EXPECT_FALSE(fighter.hasState("Brule"));
    EXPECT_FALSE(fighter.hasState("Brûl"));
}

TEST(BattleState, aCopyIsIndependentOfItsSource)
{
    BattleState source;
    source.fighters = {makeFighter(0, 1, {1, 1})};
    source.fighters[0].effects.push_back(ActiveEffect{});
    source.fighters[0].cooldowns["feu"] = 2;
    source.glyphs = {makeGlyph(1, {{1, 1}})};
    source.closeCell({1, 1});

    // Effects, cooldowns, names, glyph cells and closed rows are all copied deeply.
    BattleState copy = source;
    copy.fighters[0].effects[0].value = 9;
    copy.fighters[0].cooldowns["feu"] = 0;
    copy.fighters[0].name = "copie";
    copy.glyphs[0].cells.push_back({2, 2});
    copy.closeCell({3, 3});

    EXPECT_EQ(source.fighters[0].effects[0].value, 0);
    EXPECT_EQ(source.fighters[0].cooldowns["feu"], 2);
    EXPECT_EQ(source.fighters[0].name, "");
    EXPECT_EQ(source.glyphs[0].cells.size(), 1u);
    // Closing (3, 3) grew only the copy's rows; the source keeps the two rows from closing (1, 1).
    EXPECT_EQ(source.closedRows.size(), 2u);

    const BattleState before = copy;
    copy = copy;  // self-assignment leaves the value as it was
    EXPECT_EQ(copy.fighters[0].name, before.fighters[0].name);
    EXPECT_EQ(copy.closedRows, before.closedRows);
}

TEST(BattleState, enumerationNamesAndEmptyTextForUnknownValues)
{
    EXPECT_EQ(sk::battle::phaseName(Phase::PLACEMENT), "PLACEMENT");
    EXPECT_EQ(sk::battle::phaseName(Phase::FIGHT), "FIGHT");
    EXPECT_EQ(sk::battle::phaseName(Phase::ENDED), "ENDED");
    // Values outside the enumeration give an empty name.
    EXPECT_EQ(sk::battle::phaseName(static_cast<Phase>(3)), "");
    EXPECT_EQ(sk::battle::phaseName(static_cast<Phase>(-1)), "");
    // EndReason values 0 to 6 are named in declaration order, and 7 is unknown.
    const char* reasons[] = {"NONE", "KO", "ROUND_LIMIT", "FORFEIT", "ADMIN", "OBJECTIVE", "SURRENDER"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(sk::battle::endReasonName(static_cast<EndReason>(i)), reasons[i]);
    }
    EXPECT_EQ(sk::battle::endReasonName(static_cast<EndReason>(7)), "");
}

TEST(BattleState, openCellNeedsWalkableUnclosedGroundWithoutAMovementWall)
{
    BattleMap map(5, 5);
    map.setCell({1, 0}, false, false);
    BattleState state;
    state.closeCell({2, 0});
    Block sightOnly;
    sightOnly.cell = {3, 0};
    sightOnly.move = false;
    Block wall;
    wall.cell = {4, 0};
    // Only the first block on a cell counts.
    Block hidden;
    hidden.cell = {3, 0};
    state.blocks = {sightOnly, wall, hidden};
    state.fighters = {makeFighter(0, 1, {0, 1})};
    state.orbs = {Orb{1, "soin", {0, 2}}};
    state.glyphs = {makeGlyph(1, {{0, 3}})};

    // isOpen only asks whether the ground can be stood on. The map must be walkable there, the
    // ring must not have closed the cell, and the first block on it must not block movement.
    EXPECT_TRUE(state.isOpen(map, {0, 0}));
    EXPECT_FALSE(state.isOpen(map, {1, 0}));   // not walkable
    EXPECT_FALSE(state.isOpen(map, {2, 0}));   // closed by the ring
    EXPECT_TRUE(state.isOpen(map, {3, 0}));    // wall that only blocks sight
    EXPECT_FALSE(state.isOpen(map, {4, 0}));   // wall that blocks movement
    EXPECT_TRUE(state.isOpen(map, {0, 1}));    // fighters play no part
    EXPECT_TRUE(state.isOpen(map, {0, 2}));    // nor orbs
    EXPECT_TRUE(state.isOpen(map, {0, 3}));    // nor glyphs
    EXPECT_FALSE(state.isOpen(map, {-1, 0}));  // outside the map
    EXPECT_FALSE(state.isOpen(map, {5, 0}));
}

TEST(BattleState, columnsBeyondSixtyThreeStayOpenOnAWideMap)
{
    BattleMap map(80, 2);
    BattleState state;
    state.closeCell({70, 1});
    // Column 70 cannot be put in a row mask, so the ring never closes it and the cell stays open.
    EXPECT_TRUE(state.isOpen(map, {70, 1}));
}

} // namespace
