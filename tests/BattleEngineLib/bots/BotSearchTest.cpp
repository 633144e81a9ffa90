// The search: scoring of simulated outcomes, simulated casts, the best cast
// with its follow-up, the best move, and the supporting questions.

#include "BotDecisionTestSupport.h"

#include "BattleEngineLib/bots/BotEvaluation.h"
#include "BattleEngineLib/bots/BotSearch.h"
#include "BattleEngineLib/rules/Paths.h"

namespace {

using namespace bottest;

// Tests for the bot search. botEvaluateOutcome scores the change between a state before and a
// state after an action, as seen by one actor. botSimulateCast runs a cast at the minimum and the
// maximum roll and averages the two scores. botBestCast and botBestMoveThenCast rank the
// candidates, adding part of the best follow-up cast. The helper queries for walls, blocks, paths,
// threats and combos are checked on their own. Each test builds a fresh fight from the support
// helpers and compares against numbers worked by hand. kNone is the score a search or simulation
// returns when it has no candidate.
constexpr int kNone = BotScoredAction::kNoCandidate;

// --- Outcome evaluation -------------------------------------------------------

// Actor 0 and its ally 1 on team 1, enemies 2 and 3 on team 2, in that turn
// order; every fighter at 100 of 100 hp without shield.
BattleState evaluationScene()
{
    // The fighters are listed in turn order. The ally stands two cells from the actor, enemy 2
    // five cells away, and enemy 3 far off at (9, 9).
    return fight({bot(0, 1, Cell(0, 0)), bot(1, 1, Cell(0, 2)), bot(2, 2, Cell(5, 0)), bot(3, 2, Cell(9, 9))});
}

// Clears both alive and hp so that the fighter reads as fallen. A row that needs a fallen fighter
// to keep leftover shield sets that shield on its own.
void fall(Fighter& fighter)
{
    fighter.alive = false;
    fighter.hp = 0;
}

// Each row edits two copies of the same scene. expected is the total that botEvaluateOutcome gives
// for actor 0 of the state before.
struct OutcomeRow {
    const char* name;
    // Changes the state before and the state after the action.
    void (*change)(BattleState& before, BattleState& after);
    int expected;
};

const OutcomeRow kOutcomeRows[] = {
    {"nothing changed", [](BattleState&, BattleState&) {}, 0},
    {"an ally killed counts -70, its hp and half its shield",
     [](BattleState& b, BattleState& a) {
         // Before the action the ally has 30 hp and 8 shield. The expected -45 is 30 × 1.5, in
         // line with the "half as much again" rule for allies. The -4 is half of 8, and both come
         // on top of the -70 for the death.
         b.fighters[1].hp = 30;
         b.fighters[1].shield = 8;
         a.fighters[1] = b.fighters[1];
         a.fighters[1].shield = 8;  // a fallen fighter's leftovers do not count
         fall(a.fighters[1]);
     },
     -70 - 45 - 4},
    {"an enemy killed counts 60 and its hp and shield by the hurt factor",
     [](BattleState& b, BattleState& a) {
         // The 38 in the worked number is the 30 hp plus the 8 shield the enemy had before it
         // fell.
         b.fighters[2].hp = 30;
         b.fighters[2].shield = 8;
         a.fighters[2] = b.fighters[2];
         fall(a.fighters[2]);
     },
     60 + 91},  // lround(38 x 2.4)
    {"an enemy at half hp losing 10 counts 20",
     [](BattleState& b, BattleState& a) {
         // The same 10 hp are worth twice as much here as at full hp (next row). Across this file
         // the factor rises as the enemy's hp before the hit drops: 1 at 100, 1.2 at 90, 2 at 50
         // and 2.4 at 30.
         b.fighters[2].hp = 50;
         a.fighters[2].hp = 40;
     },
     20},
    {"an enemy at full hp losing 10 counts 10", [](BattleState&, BattleState& a) { a.fighters[2].hp = 90; }, 10},
    {"an enemy losing shield counts it as damage",
     [](BattleState& b, BattleState& a) {
         // At full hp the factor is 1, so losing 10 − 4 = 6 shield counts 6.
         b.fighters[2].shield = 10;
         a.fighters[2].shield = 4;
     },
     6},
    {"an enemy healed counts nothing", [](BattleState& b, BattleState&) { b.fighters[2].hp = 80; }, 0},
    {"an ally healed counts its hp", [](BattleState& b, BattleState&) { b.fighters[1].hp = 90; }, 10},
    {"an ally hurt counts half as much again, rounded toward zero",
     [](BattleState&, BattleState& a) { a.fighters[1].hp = 97; }, -4},
    {"an ally shielded counts half the shield", [](BattleState&, BattleState& a) { a.fighters[1].shield = 11; }, 5},
    {"a new positive effect on an ally counts 4, a passive stack nothing",
     [](BattleState&, BattleState& a) {
         // Only the effect on the ally counts, for 4. The "__passive" entry on the actor adds
         // nothing.
         a.fighters[1].effects.push_back(carried(60, "soin", EffectType::HOT, true));
         a.fighters[0].effects.push_back(carried(61, "__passive", EffectType::STAT_MOD, true));
     },
     4},
    {"an effect carried before is not new",
     [](BattleState& b, BattleState& a) {
         // Both states carry the same uid 40, so the effect is not new and scores 0.
         b.fighters[1].effects.push_back(carried(40, "soin", EffectType::HOT, true));
         a.fighters[1].effects = b.fighters[1].effects;
     },
     0},
    {"a new negative effect on an ally counts -4",
     [](BattleState&, BattleState& a) { a.fighters[1].effects.push_back(carried(60, "poison", EffectType::DOT, false)); },
     -4},
    {"a new negative effect on an enemy counts 4, a positive one -4",
     [](BattleState&, BattleState& a) {
         // The poison on enemy 2 counts +4 and the positive effect on enemy 3 counts -4, which
         // cancel out.
         a.fighters[2].effects.push_back(carried(60, "poison", EffectType::DOT, false));
         a.fighters[3].effects.push_back(carried(61, "rage", EffectType::STAT_MOD, true));
     },
     0},
    {"the actor gaining AP counts 8 a point", [](BattleState&, BattleState& a) { a.fighters[0].ap = 8; }, 16},
    {"the actor spending AP counts nothing", [](BattleState&, BattleState& a) { a.fighters[0].ap = 3; }, 0},
    {"a mark that a team-mate can strike before the target's turn counts 12 more",
     [](BattleState& b, BattleState& a) {
         // The ally gets the combo class in both states. It plays before enemy 2 in turn order 0,
         // 1, 2, 3, so the mark counts 4 as a new effect plus 12.
         b.fighters[1].classId = kComboClass;
         a.fighters[1].classId = kComboClass;
         a.fighters[2].effects.push_back(carried(60, "marque", EffectType::STATE, false, "marque"));
     },
     4 + 12},
    {"a mark with no team-mate to strike it counts as any new effect",
     [](BattleState&, BattleState& a) {
         // No team-mate has the combo class, so the mark scores only the usual 4.
         a.fighters[2].effects.push_back(carried(60, "marque", EffectType::STATE, false, "marque"));
     },
     4},
    {"fighters fallen before the action are skipped",
     [](BattleState& b, BattleState& a) {
         // Enemy 2 is fallen before the action. Reviving it with 50 hp afterwards changes nothing
         // in the score.
         fall(b.fighters[2]);
         a.fighters[2] = b.fighters[2];
         a.fighters[2].hp = 50;
         a.fighters[2].alive = true;
     },
     0},
    {"fighters missing after the action are skipped",
     [](BattleState&, BattleState& a) { a.fighters.erase(a.fighters.begin() + 2); }, 0},
};

TEST(BotEvaluateOutcome, TableOfOutcomeWorths)
{
    const GameData data = botData();
    // Each row starts from two fresh scenes, so no row's edits leak into the next.
    for (const OutcomeRow& row : kOutcomeRows) {
        BattleState before = evaluationScene();
        BattleState after = evaluationScene();
        row.change(before, after);
        // The actor passed in is fighter 0 of the state before.
        EXPECT_EQ(botEvaluateOutcome(before, after, data, before.fighters[0]), row.expected) << row.name;
    }
}

TEST(BotFighterQueries, CountEffectsAndNearestEnemy)
{
    Fighter fighter = bot(0, 1, Cell(0, 0));
    // Three of these entries are positive, but the positive count below is 2.
    fighter.effects = {carried(1, "a", EffectType::STAT_MOD, true), carried(2, "__passive", EffectType::STAT_MOD, true),
                       carried(3, "b", EffectType::DOT, false), carried(4, "__talent", EffectType::SHIELD, true)};
    EXPECT_EQ(fighter.countEffectsByPolarity(true), 2);
    EXPECT_EQ(fighter.countEffectsByPolarity(false), 1);
    // The match goes by the spell's name: "b" is carried and "c" is not.
    EXPECT_TRUE(fighter.hasEffectFromSpell(spell("b", 1, 1, 1, SpellTarget::ANY, {})));
    EXPECT_FALSE(fighter.hasEffectFromSpell(spell("c", 1, 1, 1, SpellTarget::ANY, {})));

    Fighter after = fighter;
    after.effects.push_back(carried(5, "c", EffectType::STAT_MOD, true));
    after.effects.push_back(carried(6, "__passive", EffectType::STAT_MOD, true));
    after.effects.push_back(carried(7, "d", EffectType::STATE, false));
    // The state after adds c (positive), a "__passive" (positive) and d (negative). Each count is
    // 1, so the passive addition is not new.
    EXPECT_EQ(fighter.countNewEffects(after, true), 1);
    EXPECT_EQ(fighter.countNewEffects(after, false), 1);

    BattleState state = fight({bot(0, 1, Cell(0, 0)), bot(1, 1, Cell(1, 0)), bot(2, 2, Cell(3, 4)), bot(3, 2, Cell(1, 1))});
    // The distances are grid steps. Enemy 3 at (1, 1) is 2 away and enemy 2 at (3, 4) is 7 away.
    EXPECT_EQ(state.nearestEnemyDistance(1, Cell(0, 0)), 2);
    fall(state.fighters[3]);
    EXPECT_EQ(state.nearestEnemyDistance(1, Cell(0, 0)), 7) << "fallen enemies do not count";
    // Seen from team 2 at (3, 3), fighter 1 at (1, 0) is 2 + 3 = 5 away, closer than fighter 0 at
    // 6.
    EXPECT_EQ(state.nearestEnemyDistance(2, Cell(3, 3)), 5);
    fall(state.fighters[2]);
    // With no living enemy the distance comes back as 1000.
    EXPECT_EQ(state.nearestEnemyDistance(1, Cell(0, 0)), 1000);
}

// --- Simulated casts ----------------------------------------------------------

TEST(BotSimulateCast, AveragesTheMinimumAndMaximumRunsAndKeepsTheMinimumState)
{
    GameData data = botData();
    // The effect rolls 10 to 14. The minimum run scores 10 and the maximum run 14, because both
    // hit an enemy at full hp. The result is (10 + 14) / 2 = 12.
    data.classes[0].spells[0].effects[0].min = 10;
    data.classes[0].spells[0].effects[0].max = 14;
    const BattleMap map = openMap(8, 8);
    const BattleState state = fight({bot(0, 1, Cell(1, 0)), bot(2, 2, Cell(2, 0))});
    const std::string before = image(state, map);

    BattleState afterMinimum;
    EXPECT_EQ(botSimulateCast(state, map, data, 0, 0, Cell(2, 0), &afterMinimum), (10 + 14) / 2);
    // The state written out is the minimum run: the enemy loses 10 of its 100 hp, and the actor
    // keeps 3 AP after the cast.
    EXPECT_EQ(afterMinimum.findFighter(2)->hp, 90);
    EXPECT_EQ(afterMinimum.findFighter(0)->ap, 3);
    EXPECT_EQ(image(state, map), before) << "the given state is never changed";
    EXPECT_EQ(botSimulateCast(state, map, data, 0, 0, Cell(2, 0), nullptr), 12);
}

TEST(BotSimulateCast, RefusedCastIsNoCandidate)
{
    const GameData data = botData();
    const BattleMap map = openMap(8, 8);
    const BattleState state = fight({bot(0, 1, Cell(1, 0)), bot(2, 2, Cell(2, 0))});
    BattleState untouched = state;
    // A refusal returns kNone without writing the output state. The last check confirms that
    // untouched still equals state.
    EXPECT_EQ(botSimulateCast(state, map, data, 0, 0, Cell(4, 0), &untouched), kNone) << "out of range";
    EXPECT_EQ(botSimulateCast(state, map, data, 2, 0, Cell(1, 0), nullptr), kNone) << "not its turn";
    EXPECT_EQ(botSimulateCast(state, map, data, 9, 0, Cell(2, 0), nullptr), kNone) << "unknown fighter";
    EXPECT_EQ(image(untouched, map), image(state, map)) << "a refused minimum run leaves no state";
}

TEST(BotSimulateCast, LastApStillLeavesTheTurnOpen)
{
    // 3 AP and no MP: the real cast would end the turn; the simulation keeps
    // the turn so that the follow-up search can look at it.
    const GameData data = botData();
    const BattleMap map = openMap(8, 8);
    BattleState state = fight({bot(0, 1, Cell(1, 0)), bot(2, 2, Cell(2, 0))});
    state.fighters[0].ap = 3;
    state.fighters[0].mp = 0;
    BattleState after;
    EXPECT_EQ(botSimulateCast(state, map, data, 0, 0, Cell(2, 0), &after), 10);
    EXPECT_EQ(after.currentFighterId(), 0);
}

TEST(BotSimulateCast, CastThatEndsTheTurnIsCreditedWithTheNextTurnStart)
{
    // The caster (5 hp) blasts the cell of the enemy next to it and falls in
    // its own blast; its turn ends inside the cast and the enemy's turn starts
    // with a poison of 5 to 9 ticking.
    GameData data = botData({spell("sacrifice", 3, 1, 1, SpellTarget::ENEMY,
                                   {effect(EffectType::DAMAGE, TargetFilter::ALL, 10, 10)},
                                   AreaDef{Shape::CIRCLE, 1})});
    const BattleMap map = openMap(10, 10);
    BattleState state = fight({bot(0, 1, Cell(1, 0)), bot(2, 2, Cell(2, 0)), bot(1, 1, Cell(0, 9)),
                               bot(3, 2, Cell(9, 9))});
    state.fighters[0].hp = 5;
    // Caster: -70 and (3 x -5) / 2; the enemy: 10 from the blast.
    EXPECT_EQ(botSimulateCast(state, map, data, 0, 1, Cell(2, 0), nullptr), -77 + 10);

    ActiveEffect poison = carried(7, "poison", EffectType::DOT, false);
    poison.min = 5;
    poison.max = 9;
    // Index 1 holds fighter id 2, the enemy, because fight keeps the listed order. The enemy's
    // turn starts inside the cast, so the poison ticks in each run.
    state.fighters[1].effects.push_back(poison);
    BattleState after;
    // The poison ticks 5 in the minimum run and 9 in the maximum run.
    EXPECT_EQ(botSimulateCast(state, map, data, 0, 1, Cell(2, 0), &after), ((-77 + 15) + (-77 + 19)) / 2);
    // The output is the minimum run: the turn has passed to fighter 2, and its 85 hp is 100 minus
    // the 10 blast minus the 5 tick.
    EXPECT_EQ(after.currentFighterId(), 2);
    EXPECT_EQ(after.findFighter(2)->hp, 85);
}

// --- Best cast ----------------------------------------------------------------

TEST(BotBestCast, EqualScoresKeepTheirOrderOfEvaluation)
{
    const GameData data = botData();
    const BattleMap map = openMap(12, 12);
    const BattleState state = fight({bot(0, 1, Cell(5, 5), kRangedClass), bot(2, 2, Cell(5, 8)),
                                     bot(3, 2, Cell(5, 2))});
    // (5, 2) comes first in target order, and the two casts are worth the same.
    for (const bool deep : {false, true}) {
        // A tie keeps the first candidate evaluated, with or without the follow-up search.
        const BotScoredAction best = botBestCast(state, map, data, state.fighters[0], deep);
        EXPECT_EQ(best.action, castOn(0, Cell(5, 2))) << deep;
    }
}

TEST(BotBestCast, DeepSearchAddsFourFifthsOfTheBestFollowUp)
{
    const GameData data = botData();
    const BattleMap map = openMap(12, 12);
    const BattleState state = fight({bot(0, 1, Cell(5, 5), kRangedClass), bot(2, 2, Cell(5, 2))});
    // Without deep search only the single strike of 10 counts.
    EXPECT_EQ(botBestCast(state, map, data, state.fighters[0], false).score, 10);
    // After the first strike the enemy stands at 90 of 100: a second strike
    // counts 10 x 1.2 = 12, of which four fifths (9) are added.
    EXPECT_EQ(botBestCast(state, map, data, state.fighters[0], true).score, 10 + 9);

    BattleState lastStrike = state;
    // With 3 AP the strike uses them all, so no follow-up is possible and the deep score stays at
    // the single strike.
    lastStrike.fighters[0].ap = 3;
    EXPECT_EQ(botBestCast(lastStrike, map, data, lastStrike.fighters[0], true).score, 10) << "no AP for a follow-up";
}

TEST(BotBestCast, NoCastableSpellIsNoCandidate)
{
    const GameData data = botData();
    const BattleMap map = openMap(12, 12);
    BattleState state = fight({bot(0, 1, Cell(5, 5), kRangedClass), bot(2, 2, Cell(5, 2))});
    // 2 AP is less than the 3 a strike needs, as the 3-AP case above shows.
    state.fighters[0].ap = 2;
    EXPECT_EQ(botBestCast(state, map, data, state.fighters[0], true).score, kNone);
    EXPECT_EQ(botBestCast(state, map, data, state.fighters[0], true).action, BotAction{});
}

TEST(BotBestCast, WallBlockHidingAnEnemyIsWorthBreaking)
{
    // A ranged fighter behind an enemy wall block with its enemy behind: the
    // shot at the block (hp 10, the shot deals 10) that opens the line is worth 8.
    const GameData data = botData();
    const BattleMap map = openMap(12, 12);
    BattleState state = fight({bot(0, 1, Cell(5, 8), kRangedClass), bot(2, 2, Cell(5, 3))});
    // An enemy-team block at (5, 5) stands between the actor at (5, 8) and the enemy at (5, 3).
    // Its worth of 8 matches the "destroying hit" row of the block table.
    state.blocks.push_back(rulestest::makeBlock(Cell(5, 5), true, true, 2));
    const BotScoredAction best = botBestCast(state, map, data, state.fighters[0], false);
    EXPECT_EQ(best.action, castOn(0, Cell(5, 5)));
    EXPECT_EQ(best.score, 8);
}

// --- Best move ----------------------------------------------------------------

TEST(BotBestMoveThenCast, WalksWhereTheBestCastFollows)
{
    const GameData data = botData();
    const BattleMap map = openMap(12, 12);
    const BattleState state = fight({bot(0, 1, Cell(2, 5)), bot(2, 2, Cell(5, 5))});
    const BotScoredAction best = botBestMoveThenCast(state, map, data, state.fighters[0]);
    ASSERT_EQ(best.action.kind, BotAction::Kind::Move);
    // The move ends at (4, 5), next to the enemy at (5, 5).
    EXPECT_EQ(best.action.path, findPath(state, map, state.fighters[0], Cell(4, 5)));
    // Two steps, then a strike of 10 followed by one of 12 (4/5 of it: 9).
    EXPECT_EQ(best.score, -2 + 10 + 9);
}

TEST(BotBestMoveThenCast, MovesThatEndTheTurnOrNeedMpAreNoCandidates)
{
    const GameData data = botData();
    const BattleMap map = openMap(12, 12);
    BattleState state = fight({bot(0, 1, Cell(2, 5)), bot(2, 2, Cell(5, 5))});
    // With no MP there is no move at all.
    state.fighters[0].mp = 0;
    EXPECT_EQ(botBestMoveThenCast(state, map, data, state.fighters[0]).score, kNone);

    // No AP and one MP: every move spends the last point and ends the turn.
    state.fighters[0].mp = 1;
    state.fighters[0].ap = 0;
    const BotScoredAction none = botBestMoveThenCast(state, map, data, state.fighters[0]);
    EXPECT_EQ(none.score, kNone);
    EXPECT_EQ(none.action, BotAction{});
}

// --- Walls, blocks and the supporting questions ------------------------------

// The actor (4, 4) with a rampart of three cells across the cast direction;
// the enemy (4, 0) in its way.
struct WallRow {
    // Each row sets the enemy's class and MP, whether the wall stops walking or sight, where the
    // rampart is centred, and whether a second ally stands at (5, 4).
    const char* name;
    int enemyClass;
    int enemyMp;
    bool blocksMove;
    bool blocksSight;
    Cell target;
    bool secondAlly;
    int expected;
};

// A cut path or line is worth 6 per (enemy, ally) pair in these rows. Nothing counts when the
// enemy could not reach the actor anyway, when the flag that matters is off, or when the wall is
// off the line. With 4 MP the enemy can reach both allies, so two cut pairs give 12.
const WallRow kWallRows[] = {
    {"a melee enemy's way made 4 steps longer", kMeleeClass, 3, true, true, Cell(4, 2), false, 6},
    {"a melee enemy that could not reach this turn anyway", kMeleeClass, 2, true, true, Cell(4, 2), false, 0},
    {"a wall that does not stop walking", kMeleeClass, 3, false, true, Cell(4, 2), false, 0},
    {"a wall out of the way", kMeleeClass, 3, true, true, Cell(1, 2), false, 0},
    {"each cut (enemy, ally) pair counts", kMeleeClass, 4, true, true, Cell(4, 2), true, 12},
    {"a ranged enemy's line of sight cut", kRangedClass, 3, true, true, Cell(4, 2), false, 6},
    {"a wall that does not block sight against a ranged enemy", kRangedClass, 3, true, false, Cell(4, 2), false, 0},
};

TEST(BotWallValue, TableOfWallWorths)
{
    for (const WallRow& row : kWallRows) {
        // The wall effect gets 20 hp, and its move and sight flags come from the row. The rampart
        // places it on the centre cell and one cell to each side, across the cast direction.
        EffectDef wall = effect(EffectType::WALL, TargetFilter::ALL, 0, 0, 2);
        wall.wall.hp = 20;
        wall.wall.move = row.blocksMove;
        wall.wall.sight = row.blocksSight;
        const SpellDef rampart =
            spell("rempart", 3, 1, 4, SpellTarget::FREE_CELL, {wall}, AreaDef{Shape::PERPENDICULAR, 1});
        const GameData data = botData({rampart});
        const BattleMap map = openMap(9, 9);
        std::vector<Fighter> fighters{bot(0, 1, Cell(4, 4)), bot(2, 2, Cell(4, 0), row.enemyClass)};
        fighters[1].stats[statIndex(Stat::MP)] = row.enemyMp;
        if (row.secondAlly) {
            fighters.push_back(bot(1, 1, Cell(5, 4)));
        }
        const BattleState state = fight(fighters);
        // botGlyphAndWallValue must agree with botWallValue for a spell whose only effect is this
        // wall.
        EXPECT_EQ(botWallValue(state, map, data, state.fighters[0], rampart, wall, row.target), row.expected)
            << row.name;
        EXPECT_EQ(botGlyphAndWallValue(state, map, data, state.fighters[0], rampart, row.target), row.expected)
            << row.name;
    }
}

// A 7 x 9 map cut by a row of rocks at y = 3 with one gap at (3, 3).
BattleMap cutMap()
{
    BattleMap map = openMap(7, 9);
    for (int x = 0; x < 7; ++x) {
        if (x != 3) {
            // Every cell of row 3 except x = 3 is set with both flags false. The gap at (3, 3) is
            // where the block tests place their block.
            map.setCell(Cell(x, 3), false, false);
        }
    }
    return map;
}

// Each row sets the actor's class and cell, the enemy's cell, the team owning the block at the
// gap, the block's flags, and the damage dealt to it.
struct BlockRow {
    const char* name;
    int actorClass;
    Cell actorCell;
    Cell enemyCell;
    int blockTeam;
    bool blocksMove;
    bool blocksSight;
    int damage;
    int expected;
};

// The block has 10 hp. A hit of 10 destroys it and scores 8, while a hit of 9 scores 3. A block of
// the actor's own team scores -4. From (3, 0) the enemy at (3, 7) is 7 away, beyond the ranged
// reach of 6 used in the threat test, so opening that line is worth nothing.
const BlockRow kBlockRows[] = {
    {"a block of the actor's own team", kRangedClass, Cell(3, 0), Cell(3, 5), 1, true, true, 10, -4},
    {"a ranged actor opening its line of sight with a destroying hit", kRangedClass, Cell(3, 0), Cell(3, 5), 2, true,
     true, 10, 8},
    {"a ranged actor opening its line of sight with a lesser hit", kRangedClass, Cell(3, 0), Cell(3, 5), 2, true, true,
     9, 3},
    {"a ranged actor whose enemy is out of range", kRangedClass, Cell(3, 0), Cell(3, 7), 2, true, true, 10, 0},
    {"a block that does not hide anything", kRangedClass, Cell(3, 0), Cell(3, 5), 2, true, false, 10, 0},
    {"a melee actor opening the only way", kMeleeClass, Cell(3, 1), Cell(3, 5), 2, true, true, 10, 8},
    {"a melee actor and a block that does not stop walking", kMeleeClass, Cell(3, 1), Cell(3, 5), 2, false, true, 10,
     0},
};

TEST(BotBlockDamageValue, TableOfBlockWorths)
{
    const GameData data = botData();
    const BattleMap map = cutMap();
    for (const BlockRow& row : kBlockRows) {
        BattleState state = fight({bot(0, 1, row.actorCell, row.actorClass), bot(2, 2, row.enemyCell)});
        // The block always fills the only gap, so it alone decides whether the enemy can be walked
        // to or seen.
        state.blocks.push_back(rulestest::makeBlock(Cell(3, 3), row.blocksMove, row.blocksSight, row.blockTeam));
        EXPECT_EQ(botBlockDamageValue(state, map, data, state.fighters[0], state.blocks[0], row.damage), row.expected)
            << row.name;
    }
}

TEST(BotShortestPathAround, StepsToStandNextToACell)
{
    const BattleMap map = cutMap();
    BattleState state = fight({bot(0, 1, Cell(3, 1)), bot(2, 2, Cell(3, 5))});
    // From (3, 1), standing next to (3, 5) means reaching (3, 4) through the gap: (3, 2), (3, 3),
    // (3, 4), which is 3 steps.
    EXPECT_EQ(botShortestPathAround(state, map, state.fighters[0], Cell(3, 5)), 3);
    EXPECT_EQ(botShortestPathAround(state, map, state.fighters[0], Cell(3, 2)), 0) << "already next to it";
    // The actor's own cell also gives 0.
    EXPECT_EQ(botShortestPathAround(state, map, state.fighters[0], Cell(3, 1)), 0);
    state.blocks.push_back(rulestest::makeBlock(Cell(3, 3), true, true, 2));
    // With the gap blocked no cell next to the target is reachable, and the result is 99.
    EXPECT_EQ(botShortestPathAround(state, map, state.fighters[0], Cell(3, 5)), 99) << "no way through";
}

TEST(BotThreatCount, CountsEnemiesWhoseRangeAndMpReachTheCell)
{
    const GameData data = botData();
    const BattleMap map = openMap(12, 12);
    BattleState state = fight({bot(0, 1, Cell(0, 0)), bot(1, 1, Cell(11, 11)), bot(2, 2, Cell(4, 0)),
                               bot(3, 2, Cell(0, 9), kRangedClass)});
    // Melee enemy: 1 + 3 = 4; ranged enemy: 6 + 3 = 9.
    EXPECT_EQ(botThreatCount(state, data, state.fighters[0], Cell(0, 0)), 2);
    EXPECT_EQ(botThreatCount(state, data, state.fighters[0], Cell(0, 1)), 1);
    EXPECT_EQ(botThreatCount(state, data, state.fighters[0], Cell(11, 0)), 0);
    fall(state.fighters[3]);
    // With the ranged enemy fallen, only the melee one still threatens (0, 0).
    EXPECT_EQ(botThreatCount(state, data, state.fighters[0], Cell(0, 0)), 1);
}

TEST(BotCombos, TeamMatesAbleToStrikeAMarkAndTheirTurnOrder)
{
    const GameData data = botData();
    // Order: actor 0, combo ally 1, enemy 2, plain ally 3 (team 1), enemy 4.
    BattleState state = fight({bot(0, 1, Cell(0, 0)), bot(1, 1, Cell(1, 0), kComboClass), bot(2, 2, Cell(2, 0)),
                               bot(3, 1, Cell(3, 0)), bot(4, 2, Cell(4, 0))});
    const Fighter& actor = state.fighters[0];
    // Only ally 1 has the combo class, and the check goes by the mark's state name, so "brulure"
    // finds no one.
    EXPECT_TRUE(botAllyCanCombo(state, data, actor, "marque"));
    EXPECT_FALSE(botAllyCanCombo(state, data, actor, "brulure"));
    EXPECT_FALSE(botAllyCanCombo(state, data, state.fighters[1], "marque")) << "the actor itself does not count";
    EXPECT_FALSE(botAllyCanCombo(state, data, actor, "")) << "an empty state is no combo";

    // After the actor come ally 1, then enemy 2, so ally 1 strikes before either enemy plays.
    EXPECT_TRUE(botAllyCombosBeforeTarget(state, data, actor, 2, "marque"));
    EXPECT_TRUE(botAllyCombosBeforeTarget(state, data, actor, 4, "marque"));
    EXPECT_FALSE(botAllyCombosBeforeTarget(state, data, actor, 2, "brulure"));
    // From fighter 3's turn: enemy 4, then the actor, then ally 1.
    EXPECT_FALSE(botAllyCombosBeforeTarget(state, data, state.fighters[3], 4, "marque"));
    EXPECT_TRUE(botAllyCombosBeforeTarget(state, data, state.fighters[3], 2, "marque"));

    // The ally who can strike the mark has fallen, so no one else can.
    fall(state.fighters[1]);
    EXPECT_FALSE(botAllyCombosBeforeTarget(state, data, actor, 2, "marque")) << "a fallen ally strikes nothing";
    // The actor is missing from the order, so no turn sequence can be traced from it.
    state.order = {1, 2, 3, 4};
    EXPECT_FALSE(botAllyCombosBeforeTarget(state, data, actor, 2, "marque")) << "an actor outside the order";
}

} // namespace
