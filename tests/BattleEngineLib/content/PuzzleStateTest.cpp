/*
 * Tests sk::buildPuzzleState, which turns a PuzzleDef into the opening BattleState against the
 * shipped game data and map 4, and the judges sk::isPuzzleSolved and sk::isPuzzleFailed. The entry
 * helper and the PuzzleState fixture build states from fighter lists. twoFighters builds
 * ally-and-enemy positions by hand, so each judging rule can be checked phase by phase without an
 * engine.
 */
#include "BattleEngineLib/content/PuzzleTestSupport.h"

#include <gtest/gtest.h>

namespace {

using sk::PuzzleDef;
using sk::PuzzleFighter;
using sk::battle::BattleState;
using sk::battle::Cell;
using sk::battle::Fighter;
using sk::battle::Phase;
using sk::puzzletest::shippedData;
using sk::puzzletest::shippedMap;

// hp, ap, mp, spells and marks keep PuzzleFighter's own defaults, so a test sets only the
// overrides it checks.
PuzzleFighter entry(int team, int classId, const std::string& name, int x, int y)
{
    PuzzleFighter made;
    made.team = team;
    made.classId = classId;
    made.name = name;
    made.x = x;
    made.y = y;
    return made;
}

class PuzzleState : public ::testing::Test {
protected:
    BattleState build(const PuzzleDef& def)
    {
        BattleState state;
        sk::buildPuzzleState(state, shippedData(), map, def);
        return state;
    }

    sk::battle::BattleMap map = shippedMap(4);
};

TEST_F(PuzzleState, fightersGetTheirClassValuesCellsAndOverrides)
{
    PuzzleDef def;
    def.fighters = {entry(1, 1, "Ana", 3, 7), entry(2, 4, "Brute", 11, 7), entry(2, 3, "Roc", 11, 8)};
    // Class 1 has 100 max hp, so 9999 is cut to 100. Unlike hp, where 0 keeps the class value, ap
    // 0 is kept as a real value.
    def.fighters[0].hp = 9999;
    def.fighters[0].ap = 0;
    def.fighters[0].mp = 5;
    def.fighters[1].hp = 40;
    def.fighters[1].ap = -1;
    def.fighters[2].spells = {6, 0, 1, 2};
    const BattleState state = build(def);

    EXPECT_EQ(state.phase, Phase::FIGHT);
    EXPECT_EQ(state.round, 1);
    EXPECT_EQ(state.turnIndex, 0);
    EXPECT_EQ(state.deadline, 0);
    ASSERT_EQ(state.fighters.size(), 3u);
    const Fighter& ana = state.fighters[0];
    EXPECT_EQ(ana.cell, Cell(3, 7));
    EXPECT_EQ(ana.hp, 100) << "hp above the maximum gives the maximum";
    EXPECT_EQ(ana.maxHp, 100);
    EXPECT_EQ(ana.ap, 0);
    EXPECT_EQ(ana.mp, 5);
    const Fighter& brute = state.fighters[1];
    EXPECT_EQ(brute.hp, 40);
    EXPECT_EQ(brute.maxHp, 125);
    EXPECT_EQ(brute.ap, 6) << "ap -1 keeps the class value";
    EXPECT_EQ(brute.mp, 4);
    EXPECT_EQ(state.fighters[2].hp, 130) << "hp 0 keeps the class value";
    EXPECT_EQ(state.fighters[2].spells, (std::vector<std::int32_t>{6, 0, 1, 2}));
    for (const Fighter& fighter : state.fighters) {
        EXPECT_TRUE(fighter.ready);
        EXPECT_TRUE(fighter.alive);
    }
}

TEST_F(PuzzleState, turnOrderIsTeamOneThenTeamTwoAndLaterTeamOneFightersArePiloted)
{
    PuzzleDef def;
    def.fighters = {entry(2, 1, "C", 10, 5), entry(1, 1, "A", 2, 5), entry(2, 1, "D", 10, 6),
                    entry(0, 1, "B", 2, 6)};
    const BattleState state = build(def);
    // Ids are list positions. Team-1 fighters 1 and 3 come first in list order, then team-2
    // fighters 0 and 2. Only team-1 fighters after the first are piloted.
    EXPECT_EQ(state.order, (std::vector<std::int32_t>{1, 3, 0, 2}));
    EXPECT_FALSE(state.findFighter(1)->piloted);
    EXPECT_TRUE(state.findFighter(3)->piloted);
    EXPECT_EQ(state.findFighter(3)->team, 1) << "team 0 counts as team 1";
    EXPECT_FALSE(state.findFighter(0)->piloted);
    EXPECT_FALSE(state.findFighter(2)->piloted);
    EXPECT_EQ(state.currentFighterId(), 1);
}

TEST_F(PuzzleState, marksBecomeStateEffectsNamedByTheGameData)
{
    PuzzleDef def;
    def.fighters = {entry(1, 1, "A", 2, 5), entry(2, 2, "B", 10, 5)};
    // "marque" is applied by a spell, "embrase" only inside a glyph, "inconnu"
    // by nothing.
    def.fighters[1].marks = {"marque", "embrase", "inconnu"};
    const BattleState state = build(def);
    const std::vector<sk::battle::ActiveEffect>& effects = state.fighters[1].effects;
    ASSERT_EQ(effects.size(), 3u);
    const std::string names[] = {"Marqué", "Embrasé", "inconnu"};
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // Uids count from 1 in the order marks are listed, and nextUid ends one past the last, at
        // 4.
        EXPECT_EQ(effects[i].uid, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(effects[i].caster, -1);
        EXPECT_EQ(effects[i].kind, sk::battle::EffectType::STATE);
        EXPECT_EQ(effects[i].state, def.fighters[1].marks[i]);
        EXPECT_EQ(effects[i].name, names[i]);
        EXPECT_EQ(effects[i].turns, 2);
        EXPECT_TRUE(effects[i].spell.empty());
        EXPECT_FALSE(effects[i].positive);
        EXPECT_FALSE(effects[i].skip);
    }
    EXPECT_EQ(state.nextUid, 4);
    EXPECT_TRUE(state.fighters[1].hasState("marque"));
}

TEST_F(PuzzleState, findStateEffectSearchesGlyphsDepthFirst)
{
    const sk::battle::ClassDef* mage = shippedData().findClass(1);
    ASSERT_NE(mage, nullptr);
    // Spell 4 of class 1 holds "embrase" only inside a glyph, so a search of the top-level effects
    // alone would return null.
    const sk::battle::EffectDef* burning = sk::battle::findStateEffect(mage->spells[4].effects, "embrase");
    ASSERT_NE(burning, nullptr);
    EXPECT_EQ(burning->name, "Embrasé");
    EXPECT_EQ(sk::battle::findStateEffect(mage->spells[4].effects, "Embrase"), nullptr) << "names match exactly";
    EXPECT_EQ(sk::battle::findStateEffect({}, "embrase"), nullptr);
}

TEST_F(PuzzleState, fightersOfAnUnknownClassAreLeftOut)
{
    PuzzleDef def;
    // Class 99 is unknown, so that fighter is dropped. Ids are then assigned densely, so B becomes
    // id 1 rather than 2, and the order uses the new ids.
    def.fighters = {entry(1, 1, "A", 2, 5), entry(2, 99, "Nobody", 10, 5), entry(2, 2, "B", 10, 6)};
    const BattleState state = build(def);
    ASSERT_EQ(state.fighters.size(), 2u);
    EXPECT_EQ(state.fighters[1].name, "B");
    EXPECT_EQ(state.fighters[1].id, 1);
    EXPECT_EQ(state.order, (std::vector<std::int32_t>{0, 1}));
}

TEST_F(PuzzleState, aCellOutsideTheMapIsKeptAsGiven)
{
    PuzzleDef def;
    // Cells are copied without a bounds check against the map, so a position outside the grid
    // reaches the state unchanged.
    def.fighters = {entry(1, 1, "A", -4, 40), entry(2, 2, "B", 0, 0)};
    const BattleState state = build(def);
    EXPECT_EQ(state.fighters[0].cell, Cell(-4, 40));
    EXPECT_EQ(state.fighters[1].cell, Cell(0, 0));
}

// The judging of a position, on states made by hand.
struct Judged {
    bool solved;
    bool failed;
};

Judged judge(const BattleState& state)
{
    return {sk::isPuzzleSolved(state), sk::isPuzzleFailed(state)};
}

// This builds an ally with id 0 in team 1 and an enemy with id 1 in team 2, with order {0, 1}.
// turnIndex indexes `order`, so 0 is the ally's slot and 1 the enemy's.
BattleState twoFighters(bool enemyAlive, int turnIndex, int round, Phase phase)
{
    BattleState state;
    Fighter ally;
    ally.id = 0;
    ally.team = 1;
    Fighter enemy;
    enemy.id = 1;
    enemy.team = 2;
    enemy.alive = enemyAlive;
    state.fighters = {ally, enemy};
    state.order = {0, 1};
    state.turnIndex = turnIndex;
    state.round = round;
    state.phase = phase;
    return state;
}

TEST(PuzzleJudging, solvedOnlyOnceEveryEnemyIsDownAndFailedOnceThePlayerTurnsAreOver)
{
    struct Case {
        const char* what;
        BattleState state;
        bool solved;
        bool failed;
    };
    // The rows show the judging rules. A position is failed once the current slot is not team 1's,
    // once round passes 1, or once the phase is ENDED. A dead enemy gives solved, and a solved
    // position is never also failed, even in round 3 after the end.
    const Case cases[] = {
        {"player's turn in round 1", twoFighters(true, 0, 1, Phase::FIGHT), false, false},
        {"enemy's turn in round 1", twoFighters(true, 1, 1, Phase::FIGHT), false, true},
        {"player's turn in round 2", twoFighters(true, 0, 2, Phase::FIGHT), false, true},
        {"fight ended with the enemy up", twoFighters(true, 0, 1, Phase::ENDED), false, true},
        {"enemy down in its own turn slot", twoFighters(false, 1, 1, Phase::FIGHT), true, false},
        {"enemy down after the end", twoFighters(false, 0, 3, Phase::ENDED), true, false},
    };
    for (const Case& c : cases) {
        const Judged judged = judge(c.state);
        EXPECT_EQ(judged.solved, c.solved) << c.what;
        EXPECT_EQ(judged.failed, c.failed) << c.what;
    }
}

// Solving needs at least one enemy, all of them down. With none, the same rules as before decide
// failure.
TEST(PuzzleJudging, aPositionWithoutAnyEnemyIsNeverSolved)
{
    BattleState state = twoFighters(true, 0, 1, Phase::FIGHT);
    state.fighters.pop_back();
    state.order = {0};
    EXPECT_FALSE(sk::isPuzzleSolved(state));
    EXPECT_FALSE(sk::isPuzzleFailed(state)) << "the player still has the turn";
    state.round = 2;
    EXPECT_FALSE(sk::isPuzzleSolved(state));
    EXPECT_TRUE(sk::isPuzzleFailed(state)) << "once the turns are over it is a failure, not a win";
    state.phase = Phase::ENDED;
    EXPECT_FALSE(sk::isPuzzleSolved(state));
    EXPECT_TRUE(sk::isPuzzleFailed(state));
}

// Order {7} names no fighter, and an empty order has no current fighter. Both count as not the
// player's turn, and so as failed.
TEST(PuzzleJudging, aTurnOrderNamingNoFighterCountsAsTheEnemyTurn)
{
    BattleState state = twoFighters(true, 0, 1, Phase::FIGHT);
    state.order = {7};
    EXPECT_TRUE(sk::isPuzzleFailed(state));
    state.order.clear();
    EXPECT_TRUE(sk::isPuzzleFailed(state));
}

} // namespace
