// The greedy mode: direct scoring of every cast and every reachable cell, the
// random tie-break and the blunders, and the order of its draws.

#include "BotDecisionTestSupport.h"

#include "BattleEngineLib/rules/Paths.h"

#include <set>

namespace {

using namespace bottest;

BotOptions greedy(int blunderPercent)
{
    BotOptions options;
    options.blunderPercent = blunderPercent;
    return options;
}

// The fallen fighter 0 and the id 7, which matches no fighter, must both give the default action,
// which is the end of the turn, without touching the engine.
TEST(BotGreedyDecision, UnknownOrFallenFighterEndsTheTurnWithoutDrawing)
{
    const GameData data = botData();
    const BattleMap map = openMap(8, 8);
    BattleState state = fight({bot(0, 1, Cell(0, 0)), bot(1, 2, Cell(1, 0))});
    // Both the flag and the hit points are cleared, so the fighter counts as fallen whichever of
    // the two the decision reads.
    state.fighters[0].alive = false;
    state.fighters[0].hp = 0;
    for (const int id : {0, 7}) {
        std::mt19937 rng(3);
        EXPECT_EQ(decideBotAction(state, map, data, id, rng, greedy(100)), BotAction{}) << id;
        // Engines compare equal only when their whole state matches, so equality with a freshly
        // seeded engine proves that no number was drawn.
        EXPECT_TRUE(rng == std::mt19937(3)) << id;
    }
}

TEST(BotGreedyDecision, NoCastableSpellAndNoMpEndsTheTurnWithoutDrawing)
{
    const GameData data = botData();
    const BattleMap map = openMap(8, 8);
    BattleState state = fight({bot(0, 1, Cell(0, 0)), bot(1, 2, Cell(1, 0))});
    // The class's only spell "lame" costs 3 AP, so 2 AP leaves nothing castable, and 0 MP leaves
    // no move. Even the blunder test is then skipped.
    state.fighters[0].ap = 2;
    state.fighters[0].mp = 0;
    std::mt19937 rng(11);
    EXPECT_EQ(decideBotAction(state, map, data, 0, rng, greedy(0)), BotAction{});
    EXPECT_TRUE(rng == std::mt19937(11));
}

// A ranged fighter (5, 5) with two enemies at equal worth: (5, 2) comes first
// in target order, (5, 8) second.
BattleState twoEqualTargets()
{
    return fight({bot(0, 1, Cell(5, 5), kRangedClass), bot(1, 1, Cell(0, 11)), bot(2, 2, Cell(5, 2)),
                  bot(3, 2, Cell(5, 8))});
}

// Each of the two targets gets its own draw, and only its low two bits count. The second target
// wins only when its bits are strictly greater: with bits 1 then 3 it is (5, 8), and with 2 and 2
// it stays (5, 2).
TEST(BotGreedyDecision, EqualWorthTargetsAreDecidedByTheLowBitsOfTheirOwnDraws)
{
    const GameData data = botData();
    const BattleMap map = openMap(12, 12);
    const BattleState state = twoEqualTargets();
    std::set<int> chosenRows;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 replica(seed);
        const auto first = replica() & 3;
        const auto second = replica() & 3;
        // Equal bits keep the target that comes first in target order.
        const Cell expected = second > first ? Cell(5, 8) : Cell(5, 2);

        std::mt19937 rng(seed);
        EXPECT_EQ(decideBotAction(state, map, data, 0, rng, greedy(0)), castOn(0, expected)) << seed;
        // greedy(0) makes no blunder draw, so exactly two draws are spent.
        EXPECT_TRUE(rng == replica) << "one draw per target, none for the blunder test: seed " << seed;
        chosenRows.insert(expected.y);
    }
    // Over the 40 seeds both targets win at least once, so a fixed tie-break would fail here.
    EXPECT_EQ(chosenRows.size(), 2u);
}

// Worth compares before the random bits do: with worth 25 against 10, no seed's low bits can bring
// back the first target.
TEST(BotGreedyDecision, HigherWorthAlwaysBeatsTheRandomBits)
{
    const GameData data = botData();
    const BattleMap map = openMap(12, 12);
    BattleState state = twoEqualTargets();
    // 10 against 25: the second target would fall.
    state.fighters[3].hp = 10;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        std::mt19937 rng(seed);
        EXPECT_EQ(decideBotAction(state, map, data, 0, rng, greedy(0)), castOn(0, Cell(5, 8))) << seed;
    }
}

TEST(BotGreedyDecision, TargetWorthOneIsNeverCastOnEvenAlone)
{
    // A slow that the only enemy already carries is worth 1.
    GameData data = botData();
    // Index 1 is the ranged class, so "lenteur" becomes its only spell, slot 0. It is a STAT_MOD
    // of -1 lasting 2 turns.
    data.classes[1].spells = {spell("lenteur", 2, 1, 6, SpellTarget::ENEMY,
                                    {effect(EffectType::STAT_MOD, TargetFilter::ENEMIES, -1, -1, 2)})};
    const BattleMap map = openMap(12, 12);
    BattleState state = fight({bot(0, 1, Cell(5, 5), kRangedClass), bot(2, 2, Cell(5, 2))});
    // Without MP no move can be chosen instead, so declining the cast can only mean the end of the
    // turn.
    state.fighters[0].mp = 0;
    state.fighters[1].effects.push_back(carried(3, "lenteur", EffectType::STAT_MOD, false));
    std::mt19937 rng(5);
    EXPECT_EQ(decideBotAction(state, map, data, 0, rng, greedy(0)), BotAction{});
    std::mt19937 replica(5);
    // The target still costs its draw even though its worth of 1 rules it out.
    replica.discard(1);
    EXPECT_TRUE(rng == replica) << "the target was still drawn for";

    // Without the slow already carried it is worth 9 and is cast.
    state.fighters[1].effects.clear();
    std::mt19937 again(5);
    EXPECT_EQ(decideBotAction(state, map, data, 0, again, greedy(0)), castOn(0, Cell(5, 2)));
}

// With 100 % blunders the first draw is the blunder test. Each valid target then gets one draw. A
// final draw chooses among the targets worth more than 0, so the ally is never picked.
TEST(BotGreedyDecision, BlunderCastIsDrawnAmongTheAcceptableTargetsOnly)
{
    // A shot at any fighter that only hurts enemies: the ally (3, 5) is a
    // valid target worth 0, the enemies (5, 2) and (8, 5) are worth 10.
    GameData data = botData();
    data.classes[1].spells = {spell("tir", 3, 1, 6, SpellTarget::CHARACTER,
                                    {effect(EffectType::DAMAGE, TargetFilter::ENEMIES, 10, 10)})};
    const BattleMap map = openMap(12, 12);
    const BattleState state = fight({bot(0, 1, Cell(5, 5), kRangedClass), bot(1, 1, Cell(3, 5)),
                                     bot(2, 2, Cell(5, 2)), bot(3, 2, Cell(8, 5))});
    const Cell candidates[] = {Cell(5, 2), Cell(8, 5)};
    std::set<int> picked;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        std::mt19937 replica(seed);
        replica.discard(1 + 3);  // the blunder test, then (5, 2), (3, 5), (8, 5)
        // The remainder indexes the acceptable targets in target order: 0 picks (5, 2) and 1 picks
        // (8, 5).
        const Cell expected = candidates[replica() % 2];

        std::mt19937 rng(seed);
        EXPECT_EQ(decideBotAction(state, map, data, 0, rng, greedy(100)), castOn(0, expected)) << seed;
        EXPECT_TRUE(rng == replica) << seed;
        picked.insert(expected.x);
    }
    EXPECT_EQ(picked.size(), 2u);
}

// With 0 AP nothing is castable, and 1 MP on an open map gives the four neighbours of (5, 5). The
// own cell is added to make five candidates.
TEST(BotGreedyDecision, BlunderMoveIsDrawnAmongReachableCellsAndTheOwnCell)
{
    const GameData data = botData();
    const BattleMap map = openMap(12, 12);
    BattleState state = fight({bot(0, 1, Cell(5, 5)), bot(2, 2, Cell(11, 11))});
    state.fighters[0].ap = 0;
    state.fighters[0].mp = 1;
    std::vector<Cell> cells = reachableCells(state, map, state.fighters[0]);
    // The own cell goes last, matching the order the drawn index is read against.
    cells.push_back(Cell(5, 5));
    ASSERT_EQ(cells.size(), 5u);

    std::set<std::size_t> drawn;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 replica(seed);
        replica.discard(1);  // the blunder test; no castable spell, so no target draw
        const std::size_t index = replica() % cells.size();
        BotAction expected;
        // Drawing the own cell ends the turn as the default action rather than making a move of
        // length zero.
        if (cells[index] != Cell(5, 5)) {
            expected.kind = BotAction::Kind::Move;
            // With 1 MP the path is the single step to the drawn cell.
            expected.path = {cells[index]};
        }
        std::mt19937 rng(seed);
        EXPECT_EQ(decideBotAction(state, map, data, 0, rng, greedy(100)), expected) << seed;
        EXPECT_TRUE(rng == replica) << seed;
        drawn.insert(index);
    }
    // Across 60 seeds every index is drawn at least once, the own cell included.
    EXPECT_EQ(drawn.size(), cells.size()) << "every cell, the own one included, can be drawn";
}

TEST(BotGreedyDecision, NoBlunderBelowTheDrawnPercent)
{
    // With 35 % blunders the first draw decides: a draw of 35 or more mod 100
    // is no blunder, and the best target is kept.
    GameData data = botData();
    data.classes[1].spells = {spell("tir", 3, 1, 6, SpellTarget::CHARACTER,
                                    {effect(EffectType::DAMAGE, TargetFilter::ENEMIES, 10, 10)})};
    const BattleMap map = openMap(12, 12);
    BattleState state = fight({bot(0, 1, Cell(5, 5), kRangedClass), bot(1, 1, Cell(3, 5)),
                               bot(2, 2, Cell(5, 2)), bot(3, 2, Cell(8, 5))});
    state.fighters[3].hp = 5;  // worth 25: always the best
    int blunders = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 replica(seed);
        // Only the first draw decides the blunder: its remainder mod 100 below 35 counts as one.
        const bool blunder = replica() % 100 < 35;
        std::mt19937 rng(seed);
        const BotAction action = decideBotAction(state, map, data, 0, rng, greedy(35));
        // A blunder may still land on the best target, so only the non-blunder seeds are checked.
        if (!blunder) {
            EXPECT_EQ(action, castOn(0, Cell(8, 5))) << seed;
        }
        blunders += blunder ? 1 : 0;
    }
    // About 21 of 60 seeds are expected to blunder. The wide bounds check that the percentage is
    // applied without tying the test to exact seeds.
    EXPECT_GT(blunders, 5);
    EXPECT_LT(blunders, 40);
}

TEST(BotGreedyDecision, SingleCellGlyphIsLaidNextToAnEnemy)
{
    // A trap of 12 damage on a free cell: a third of it (4) on a cell next to
    // an enemy, nothing elsewhere.
    EffectDef trap = effect(EffectType::GLYPH, TargetFilter::ENEMIES, 0, 0, 2);
    // The glyph carries its own effect list, which fires on whoever triggers it.
    trap.glyph.effects = {effect(EffectType::DAMAGE, TargetFilter::ENEMIES, 12, 12)};
    GameData data = botData();
    data.classes[1].spells = {spell("piege", 3, 1, 6, SpellTarget::FREE_CELL, {trap})};
    const BattleMap map = openMap(12, 12);
    BattleState state = fight({bot(0, 1, Cell(2, 5), kRangedClass), bot(2, 2, Cell(6, 5))});
    // Without MP, laying the glyph or ending the turn are the only choices.
    state.fighters[0].mp = 0;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        std::mt19937 rng(seed);
        const BotAction action = decideBotAction(state, map, data, 0, rng, greedy(0));
        ASSERT_EQ(action.kind, BotAction::Kind::Cast) << seed;
        // A distance of 1 means the chosen free cell touches the enemy.
        EXPECT_EQ(state.nearestEnemyDistance(1, action.cell), 1) << seed;
    }

    // Out of range of every cell next to the enemy: nothing is worth laying.
    state.fighters[1].cell = Cell(11, 11);
    std::mt19937 rng(1);
    EXPECT_EQ(decideBotAction(state, map, data, 0, rng, greedy(0)), BotAction{});
}

// Greedy moves on a 12 x 12 open map with the enemies at (7, 5) and (11, 11).
struct MoveRow {
    const char* name;
    int classId;
    Cell from;
    int hp;
    bool retreat;
    // The hook runs after the hit points are set, so a row can still override them.
    void (*prepare)(BattleState&, BattleMap&, GameData&);
    Cell expected;
};

void nothing(BattleState&, BattleMap&, GameData&) {}
void zoneAt2x5(BattleState& s, BattleMap&, GameData&)
{
    s.zone.enabled = true;
    s.zone.points = 5;
    s.zone.cells = {Cell(2, 5)};
}
// The spring and the embers differ only in which of the two values is set on the cell.
void springAt0x4(BattleState&, BattleMap& m, GameData&) { m.setSpecialCell(Cell(0, 4), 0, 10); }
void embersAt3x5(BattleState&, BattleMap& m, GameData&) { m.setSpecialCell(Cell(3, 5), 10, 0); }
void actionOrbAt0x3(BattleState& s, BattleMap&, GameData& d)
{
    // The OrbDef id must match the orb's kind, or the orb on (0, 3) has no definition.
    OrbDef action;
    action.id = "action";
    action.ap = 2;
    d.bonuses.orbs.push_back(action);
    Orb orb;
    orb.uid = 9;
    orb.kind = "action";
    orb.cell = Cell(0, 3);
    s.orbs.push_back(orb);
}
// Fighter 1 is the enemy at (7, 5); making it ranged widens the reach the retreat row must stay
// out of.
void rangedEnemy(BattleState& s, BattleMap&, GameData&) { s.fighters[1].classId = kRangedClass; }

// From (0, 5) a melee fighter's 3 MP reach (3, 5), and from (3, 5) they reach (6, 5), next to the
// enemy at (7, 5). A ranged fighter stops at (1, 5), 6 cells from that enemy.
const MoveRow kMoveRows[] = {
    {"a ranged fighter steps to the edge of its range", kRangedClass, Cell(0, 5), 100, false, nothing, Cell(1, 5)},
    {"a melee fighter without a hit walks toward the nearest enemy", kMeleeClass, Cell(0, 5), 100, false, nothing,
     Cell(3, 5)},
    {"a melee fighter walks to a cell it can hit from", kMeleeClass, Cell(3, 5), 100, false, nothing, Cell(6, 5)},
    {"a melee fighter walks onto the zone", kMeleeClass, Cell(0, 5), 100, false, zoneAt2x5, Cell(2, 5)},
    {"a hurt fighter steps onto a healing spring", kMeleeClass, Cell(0, 5), 60, false, springAt0x4, Cell(0, 4)},
    {"embers are avoided", kMeleeClass, Cell(0, 5), 100, false, embersAt3x5, Cell(2, 5)},
    {"an action orb draws a fighter", kMeleeClass, Cell(0, 5), 100, false, actionOrbAt0x3, Cell(0, 3)},
    {"a hurt fighter walks on without retreat", kMeleeClass, Cell(0, 5), 40, false, rangedEnemy, Cell(3, 5)},
    {"a hurt retreating fighter keeps out of the enemies' reach", kMeleeClass, Cell(0, 5), 40, true, rangedEnemy,
     Cell(0, 8)},
};

TEST(BotGreedyMove, TableOfDestinations)
{
    for (const MoveRow& row : kMoveRows) {
        GameData data = botData();
        BattleMap map = openMap(12, 12);
        BattleState state = fight({bot(0, 1, row.from, row.classId), bot(2, 2, Cell(7, 5)), bot(3, 2, Cell(11, 11))});
        state.fighters[0].hp = row.hp;
        row.prepare(state, map, data);
        std::mt19937 rng(1);
        BotAction out;
        // Passing false as the blunder argument keeps the move fully greedy, with no draw.
        ASSERT_TRUE(botGreedyMove(state, map, data, state.fighters[0], rng, false, out, row.retreat)) << row.name;
        EXPECT_EQ(out.kind, BotAction::Kind::Move) << row.name;
        // Comparing with findPath pins the route as well as the end cell.
        EXPECT_EQ(out.path, findPath(state, map, state.fighters[0], row.expected)) << row.name;
        EXPECT_TRUE(rng == std::mt19937(1)) << row.name << ": no draw without a blunder";
    }
}

TEST(BotGreedyMove, RangedFighterNextToAnEnemyStepsOutOfContact)
{
    const GameData data = botData();
    const BattleMap map = openMap(12, 12);
    const BattleState state = fight({bot(0, 1, Cell(6, 5), kRangedClass), bot(2, 2, Cell(7, 5))});
    std::mt19937 rng(1);
    BotAction out;
    ASSERT_TRUE(botGreedyMove(state, map, data, state.fighters[0], rng, false, out, false));
    // From (6, 5), 3 MP at most reach a cell 4 cells from the enemy, such as (3, 5), which is
    // still within the 6-cell range.
    EXPECT_EQ(state.nearestEnemyDistance(1, out.path.back()), 4) << "as far as 3 MP take it";
    EXPECT_TRUE(botCanHitFromCell(state, map, data, state.fighters[0], out.path.back()));
}

TEST(BotGreedyMove, StayingOnTheOwnCellIsNoMove)
{
    // Next to the enemy, a melee fighter's own cell is its best.
    const GameData data = botData();
    const BattleMap map = openMap(12, 12);
    const BattleState state = fight({bot(0, 1, Cell(6, 5)), bot(2, 2, Cell(7, 5))});
    std::mt19937 rng(1);
    BotAction out;
    // False means no move was made, and `out` is left as the default action.
    EXPECT_FALSE(botGreedyMove(state, map, data, state.fighters[0], rng, false, out, false));
    EXPECT_EQ(out, BotAction{});

    Fighter stuck = state.fighters[0];
    stuck.mp = 0;
    // Even with blunders allowed, a fighter without MP has no cell to draw among, so the engine
    // stays untouched.
    EXPECT_FALSE(botGreedyMove(state, map, data, stuck, rng, true, out, false)) << "no MP, no move, no draw";
    EXPECT_TRUE(rng == std::mt19937(1));
}

TEST(BotGreedyDecision, CastsBeforeMovingAndMovesWhenNothingIsInReach)
{
    const GameData data = botData();
    const BattleMap map = openMap(12, 12);
    const BattleState inReach = fight({bot(0, 1, Cell(6, 5)), bot(2, 2, Cell(7, 5))});
    std::mt19937 rng(2);
    EXPECT_EQ(decideBotAction(inReach, map, data, 0, rng, greedy(0)), castOn(0, Cell(7, 5)));

    const BattleState farAway = fight({bot(0, 1, Cell(0, 5)), bot(2, 2, Cell(7, 5))});
    // The engine is reused after the first decision; only the move's end cell is checked, and that
    // does not depend on draws.
    const BotAction action = decideBotAction(farAway, map, data, 0, rng, greedy(0));
    EXPECT_EQ(action.kind, BotAction::Kind::Move);
    EXPECT_EQ(action.path.back(), Cell(3, 5));
    // A move leaves the cast fields at their defaults: slot -1 and cell (0, 0).
    EXPECT_EQ(action.slot, -1);
    EXPECT_EQ(action.cell, Cell(0, 0));
}

} // namespace
