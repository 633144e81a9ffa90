// The heuristics shared by the greedy mode and the search: the worth of one
// effect definition on one fighter, the attack range, and whether a fighter
// could hit an enemy from a cell.

#include "BotDecisionTestSupport.h"

#include "BattleEngineLib/assets/ShippedContent.h"
#include "BattleEngineLib/engine/RandomPlay.h"
#include "BattleEngineLib/rules/Paths.h"
#include "BattleEngineLib/rules/SpellRules.h"

namespace {

using namespace bottest;

// Fighter ids handed to bot() in valueScene and looked up by member(); every row names its target
// by one of these three, and the value is always taken for kActor as the caster.
constexpr int kActor = 0;
constexpr int kAlly = 1;
constexpr int kEnemy = 2;

// Actor (2, 2) and its ally (2, 4) on team 1; enemies (6, 2) and (10, 10) on
// team 2; all melee, 100 hp. The ally's nearest enemy is 6 cells away.
BattleState valueScene()
{
    // Fighter 3 is a second enemy far off at (10, 10); no row targets it and no prepare hook
    // changes it.
    return fight({bot(kActor, 1, Cell(2, 2)), bot(kAlly, 1, Cell(2, 4)), bot(kEnemy, 2, Cell(6, 2)),
                  bot(3, 2, Cell(10, 10))});
}

// The lookup is dereferenced unchecked, so id must belong to a fighter of valueScene; callers here
// pass only kActor, kAlly, kEnemy or a row's target, which is always one of them.
Fighter& member(BattleState& state, int id)
{
    return *state.findFighter(id);
}

// Ties the effect to the state "marque", the name enemyMarked puts on the enemy; with percent 50 a
// 10 to 14 hit averaging 12 is worth 12 × 1.5 + 3 = 21, but only when the target carries that
// state.
EffectDef withCombo(EffectDef made)
{
    made.combo.state = "marque";
    made.combo.percent = 50;
    return made;
}

EffectDef dispel(DispelPolarity polarity)
{
    // Zero power; what the dispel rows measure comes from the polarity and from the stacks
    // enemyWithBuffs or allyWithDebuff leave on the target.
    EffectDef made = effect(EffectType::DISPEL, TargetFilter::ALL, 0, 0);
    made.dispel = polarity;
    return made;
}

EffectDef stateEffect(bool negative)
{
    // A two-turn "marque" state; negative flips the sign of its worth: a negative one is +3 on an
    // enemy and -3 on an ally, a positive one the reverse.
    EffectDef made = effect(EffectType::STATE, TargetFilter::ALL, 0, 0, 2);
    made.state = "marque";
    made.negative = negative;
    return made;
}

using Prepare = void (*)(BattleState&);

// Prepare hooks, each run on a fresh valueScene just before one row is valued; each changes only
// the fields its name gives.
void none(BattleState&) {}
void rangedActor(BattleState& s) { member(s, kActor).classId = kRangedClass; }
void rangedEnemy(BattleState& s) { member(s, kEnemy).classId = kRangedClass; }
// At 12 hp the enemy can fall to the 10 to 14 damage, so that row expects the average 12 plus the
// felling bonus of 15, which is 27.
void enemyAt12Hp(BattleState& s) { member(s, kEnemy).hp = 12; }
// At 21 hp plain 10 to 14 damage cannot fell the enemy, but the combo's raised damage can, so only
// the marked combo row gains the 15 (21 + 15 = 36).
void enemyAt21Hp(BattleState& s) { member(s, kEnemy).hp = 21; }
void enemyMarked(BattleState& s) { member(s, kEnemy).effects.push_back(carried(7, "autre", EffectType::STATE, false, "marque")); }
void enemyMarkedAt21Hp(BattleState& s) { enemyMarked(s); enemyAt21Hp(s); }
// With 100 max hp, 70 hp leaves 30 missing, more than the heal's average of 15, so the heal counts
// in full; allyAt90Hp leaves only 10, which caps it.
void allyAt70Hp(BattleState& s) { member(s, kAlly).hp = 70; }
void allyAt90Hp(BattleState& s) { member(s, kAlly).hp = 90; }
// 50 missing hp leaves room for all three turns of the 4 to 6 HOT at 5 a turn, giving 15.
void allyAt50Hp(BattleState& s) { member(s, kAlly).hp = 50; }
// Moves the ally to (5, 3), two cells from the enemy at (6, 2) instead of six, switching shield
// and buff rows from the far-ally worth to the near-ally one.
void allyNearEnemy(BattleState& s) { member(s, kAlly).cell = Cell(5, 3); }
// The carried DOT is named "sort", the name the tested spell is built with, so the DOT and debuff
// rows see their effect as already on the target and drop to 4 and 1.
void enemyCarriesSpell(BattleState& s) { member(s, kEnemy).effects.push_back(carried(7, "sort", EffectType::DOT, false)); }
void actorNextToEnemyRanged(BattleState& s) { member(s, kActor).cell = Cell(5, 2); rangedActor(s); }
// (5, 2) is next to the enemy at (6, 2); only with the ranged class as well does teleporting gain
// worth (12), a melee actor here gets 0.
void actorNextToEnemy(BattleState& s) { member(s, kActor).cell = Cell(5, 2); }
// Three positive stacks, one of them named "__passive", and one negative DOT; dispelling positives
// expects 12 with the passive stack set aside.
void enemyWithBuffs(BattleState& s)
{
    Fighter& enemy = member(s, kEnemy);
    enemy.effects.push_back(carried(7, "a", EffectType::STAT_MOD, true));
    enemy.effects.push_back(carried(8, "b", EffectType::SHIELD, true));
    enemy.effects.push_back(carried(9, "__passive", EffectType::STAT_MOD, true));
    enemy.effects.push_back(carried(10, "c", EffectType::DOT, false));
}
// One negative and one positive stack: removing everything counts only the DOT (6), removing
// positives is worth 0.
void allyWithDebuff(BattleState& s)
{
    member(s, kAlly).effects.push_back(carried(7, "a", EffectType::DOT, false));
    member(s, kAlly).effects.push_back(carried(8, "b", EffectType::STAT_MOD, true));
}
// Gives the ally the combo class, so a negative state on the enemy is worth 7 instead of 3.
void comboAlly(BattleState& s) { member(s, kAlly).classId = kComboClass; }

// One case: the effect is valued as cast by kActor with the table test's spell on the fighter with
// id target, after prepare has changed the scene; expected is the exact integer worth.
struct ValueRow {
    const char* name;
    EffectDef effect;
    int target;
    Prepare prepare;
    int expected;
};

// Each effect() reads as type, target filter, minimum, maximum and, where given, duration; e.g. 10
// to 14 damage averages (10 + 14) / 2 = 12, and a maximum of 5 below the minimum 10 averages at
// 10.
const ValueRow kValueRows[] = {
    {"damage on an enemy is its average", effect(EffectType::DAMAGE, TargetFilter::ENEMIES, 10, 14), kEnemy, none, 12},
    {"damage that can fell the enemy gains 15", effect(EffectType::DAMAGE, TargetFilter::ENEMIES, 10, 14), kEnemy, enemyAt12Hp, 27},
    {"a maximum below the minimum averages at the minimum", effect(EffectType::DAMAGE, TargetFilter::ENEMIES, 10, 5), kEnemy, none, 10},
    {"lifesteal counts as damage", effect(EffectType::LIFESTEAL, TargetFilter::ENEMIES, 10, 14), kEnemy, none, 12},
    {"damage on an ally costs half as much again", effect(EffectType::DAMAGE, TargetFilter::ALL, 10, 14), kAlly, none, -18},
    {"a combo state raises damage by its percent and 3", withCombo(effect(EffectType::DAMAGE, TargetFilter::ENEMIES, 10, 14)), kEnemy, enemyMarked, 21},
    {"combo damage that can fell gains 15 more", withCombo(effect(EffectType::DAMAGE, TargetFilter::ENEMIES, 10, 14)), kEnemy, enemyMarkedAt21Hp, 36},
    {"a combo without its state on the target is plain damage", withCombo(effect(EffectType::DAMAGE, TargetFilter::ENEMIES, 10, 14)), kEnemy, enemyAt21Hp, 12},
    {"healing an ally is worth what it restores", effect(EffectType::HEAL, TargetFilter::ALLIES, 10, 20), kAlly, allyAt70Hp, 15},
    {"healing an ally is capped by its missing hp", effect(EffectType::HEAL, TargetFilter::ALLIES, 10, 20), kAlly, allyAt90Hp, 10},
    {"healing over time counts every turn", effect(EffectType::HOT, TargetFilter::ALLIES, 4, 6, 3), kAlly, allyAt50Hp, 15},
    {"healing an enemy counts against", effect(EffectType::HEAL, TargetFilter::ALL, 10, 20), kEnemy, none, -15},
    {"a shield on an enemy is worth nothing", effect(EffectType::SHIELD, TargetFilter::ALL, 15, 15), kEnemy, none, 0},
    {"a shield on an ally far from enemies is worth a fifth", effect(EffectType::SHIELD, TargetFilter::ALLIES, 15, 15), kAlly, none, 3},
    {"a shield on an ally near an enemy is worth two thirds", effect(EffectType::SHIELD, TargetFilter::ALLIES, 15, 15), kAlly, allyNearEnemy, 10},
    {"damage over time counts two thirds of its turns", effect(EffectType::DOT, TargetFilter::ENEMIES, 4, 6, 3), kEnemy, none, 8},
    {"damage over time already carried counts one turn", effect(EffectType::DOT, TargetFilter::ENEMIES, 4, 6, 3), kEnemy, enemyCarriesSpell, 4},
    {"damage over time without duration counts one turn", effect(EffectType::DOT, TargetFilter::ENEMIES, 4, 6, 0), kEnemy, none, 2},
    {"damage over time on an ally counts against", effect(EffectType::DOT, TargetFilter::ALL, 4, 6, 3), kAlly, none, -8},
    {"a buff on an enemy", effect(EffectType::STAT_MOD, TargetFilter::ALL, 2, 2, 2), kEnemy, none, -4},
    {"a debuff on an ally", effect(EffectType::STAT_MOD, TargetFilter::ALL, -1, -1, 2), kAlly, none, -4},
    {"a change of zero on an ally", effect(EffectType::STAT_MOD, TargetFilter::ALL, 0, 0, 2), kAlly, none, -4},
    {"a debuff on an enemy", effect(EffectType::STAT_MOD, TargetFilter::ENEMIES, -1, -1, 2), kEnemy, none, 9},
    {"a debuff the enemy already carries", effect(EffectType::STAT_MOD, TargetFilter::ENEMIES, -1, -1, 2), kEnemy, enemyCarriesSpell, 1},
    {"a buff on an ally far from enemies", effect(EffectType::STAT_MOD, TargetFilter::ALLIES, 2, 2, 2), kAlly, none, 2},
    {"a buff on an ally near an enemy", effect(EffectType::STAT_MOD, TargetFilter::ALLIES, 2, 2, 2), kAlly, allyNearEnemy, 9},
    {"pushing an ally", effect(EffectType::PUSH, TargetFilter::ALL, 2, 2), kAlly, none, -3},
    {"pushing an enemy away from a melee fighter", effect(EffectType::PUSH, TargetFilter::ENEMIES, 2, 2), kEnemy, none, 3},
    {"pushing an enemy away from a ranged fighter", effect(EffectType::PUSH, TargetFilter::ENEMIES, 2, 2), kEnemy, rangedActor, 7},
    {"pulling an ally", effect(EffectType::PULL, TargetFilter::ALL, 2, 2), kAlly, none, -3},
    {"a ranged fighter pulling an enemy", effect(EffectType::PULL, TargetFilter::ENEMIES, 2, 2), kEnemy, rangedActor, 4},
    {"a melee fighter pulling a ranged enemy", effect(EffectType::PULL, TargetFilter::ENEMIES, 2, 2), kEnemy, rangedEnemy, 16},
    {"a melee fighter pulling a melee enemy", effect(EffectType::PULL, TargetFilter::ENEMIES, 2, 2), kEnemy, none, 4},
    {"a melee fighter dashing", effect(EffectType::DASH, TargetFilter::CASTER, 0, 0), kActor, none, 6},
    {"a ranged fighter dashing", effect(EffectType::DASH, TargetFilter::CASTER, 0, 0), kActor, rangedActor, 1},
    {"a ranged fighter teleporting away from an adjacent enemy", effect(EffectType::TELEPORT, TargetFilter::CASTER, 0, 0), kActor, actorNextToEnemyRanged, 12},
    {"a ranged fighter teleporting with no enemy adjacent", effect(EffectType::TELEPORT, TargetFilter::CASTER, 0, 0), kActor, rangedActor, 0},
    {"a melee fighter teleporting", effect(EffectType::TELEPORT, TargetFilter::CASTER, 0, 0), kActor, actorNextToEnemy, 0},
    {"dispelling negatives off an enemy", dispel(DispelPolarity::NEGATIVE), kEnemy, enemyWithBuffs, 0},
    {"dispelling positives off an enemy, passive stacks aside", dispel(DispelPolarity::POSITIVE), kEnemy, enemyWithBuffs, 12},
    {"dispelling everything off an ally counts its negatives", dispel(DispelPolarity::ALL), kAlly, allyWithDebuff, 6},
    {"dispelling positives off an ally", dispel(DispelPolarity::POSITIVE), kAlly, allyWithDebuff, 0},
    {"a negative state on an enemy a team-mate can combo on", stateEffect(true), kEnemy, comboAlly, 7},
    {"a negative state on an enemy without a combo", stateEffect(true), kEnemy, none, 3},
    {"a negative state on an ally", stateEffect(true), kAlly, none, -3},
    {"a positive state on an enemy", stateEffect(false), kEnemy, none, -3},
    {"a positive state on an ally", stateEffect(false), kAlly, none, 3},
    {"a glyph is valued by its caller", effect(EffectType::GLYPH, TargetFilter::ENEMIES, 0, 0), kEnemy, none, 0},
    {"a wall is valued by its caller", effect(EffectType::WALL, TargetFilter::ALL, 0, 0), kEnemy, none, 0},
};

TEST(BotEffectValue, TableOfEffectWorths)
{
    // A fresh BattleState per row keeps one row's prepare from leaking into the next; the row name
    // goes into the failure message.
    const GameData data = botData();
    // One spell shared by every row; its name "sort" is what enemyCarriesSpell's carried effect
    // matches.
    const SpellDef tested = spell("sort", 3, 1, 1, SpellTarget::ANY, {});
    for (const ValueRow& row : kValueRows) {
        BattleState state = valueScene();
        row.prepare(state);
        EXPECT_EQ(botEffectValue(state, data, member(state, kActor), tested, row.effect, member(state, row.target)),
                  row.expected)
            << row.name;
    }
}

TEST(BotMaxAttackRange, CountsOnlyDamagingSpellsAndIsAtLeastOne)
{
    SpellDef farHeal = spell("soin", 2, 1, 9, SpellTarget::ALLY_OR_SELF,
                             {effect(EffectType::HEAL, TargetFilter::ALLIES, 5, 5)});
    SpellDef poison = spell("poison", 2, 1, 7, SpellTarget::ENEMY,
                            {effect(EffectType::DOT, TargetFilter::ENEMIES, 2, 2, 2)});
    GameData data = botData();
    // Classes 4 and 5 are built here: a lone range-9 heal leaves the floor of 1, while adding a
    // range-7 poison gives 7 even though the heal reaches further.
    data.classes.push_back(makeClass(4, {farHeal}));
    data.classes.push_back(makeClass(5, {farHeal, poison}));
    BattleState state = fight({bot(0, 1, Cell(0, 0), kMeleeClass), bot(1, 1, Cell(1, 0), kRangedClass),
                               bot(2, 2, Cell(2, 0), 4), bot(3, 2, Cell(3, 0), 5)});
    EXPECT_EQ(botMaxAttackRange(state, data, state.fighters[0]), 1);
    EXPECT_EQ(botMaxAttackRange(state, data, state.fighters[1]), 6);
    EXPECT_EQ(botMaxAttackRange(state, data, state.fighters[2]), 1) << "a healer without attack";
    EXPECT_EQ(botMaxAttackRange(state, data, state.fighters[3]), 7) << "damage over time counts";

    // A range bonus counts for spells whose range can be changed.
    data.classes[1].spells[0].rangeModifiable = true;
    // Index 1 of the class list must be the ranged class for this to apply; with its first spell
    // made modifiable, a RANGE stat of 2 lifts the 6 to 8.
    state.fighters[1].stats[statIndex(Stat::RANGE)] = 2;
    EXPECT_EQ(botMaxAttackRange(state, data, state.fighters[1]), 8);
}

// The literal definition: some valid target of a damaging spell, for a copy
// of the fighter standing on the cell, holds an alive enemy.
bool hitsFromCellByDefinition(const BattleState& state, const BattleMap& map, const GameData& data,
                              const Fighter& fighter, Cell cell)
{
    // Only a copy is moved, so state still shows the fighter on its old cell; fighterAt finds it
    // there and, being of its own team, it never counts as a hit.
    Fighter moved = fighter;
    moved.cell = cell;
    for (const SpellDef* one : loadoutSpells(data, fighter)) {
        const bool attack = std::any_of(one->effects.begin(), one->effects.end(), [](const EffectDef& e) {
            return e.type == EffectType::DAMAGE || e.type == EffectType::LIFESTEAL || e.type == EffectType::DOT;
        });
        if (!attack) {
            continue;
        }
        // validTargets is asked for the moved copy, so range and sight are measured from the
        // tested cell, not the real one.
        for (const Cell& target : validTargets(state, map, data, moved, *one)) {
            const Fighter* standing = state.fighterAt(target);
            if (standing != nullptr && standing->team != fighter.team) {
                return true;
            }
        }
    }
    return false;
}

// Plays random fights on shipped maps and, at every step, compares botCanHitFromCell with the
// definition above on each cell the current fighter could stand on.
TEST(BotCanHitFromCell, AgreesWithTheValidTargetsOfEveryAttackSpellOnShippedFights)
{
    const GameData& data = sk::assets_test::shippedGameData();
    ASSERT_EQ(sk::assets_test::shippedGameDataError(), "");
    int hits = 0;
    int misses = 0;
    for (const std::int32_t mapId : {1, 3, 6}) {
        const sk::assets_test::ShippedMap shipped = sk::assets_test::loadShippedMap(mapId);
        ASSERT_NE(shipped.grid, nullptr);
        // Seeded with the map id, so each map replays the same loadouts and commands on every run.
        std::mt19937 rng(static_cast<std::uint32_t>(mapId));
        BattleEngine engine(&data, shipped.rules, 5);
        for (int i = 0; i < 4; ++i) {
            // Classes are cycled by index; fighters 0 and 1 join team 1, fighters 2 and 3 team 2.
            const ClassDef& classDef = data.classes[static_cast<std::size_t>(i) % data.classes.size()];
            engine.addFighter(i < 2 ? 1 : 2, classDef.id, "F", randomplay::randomLoadout(classDef, rng), {}, "");
        }
        engine.startPlacement(0);
        for (int id = 0; id < 4; ++id) {
            engine.setReady(id, true, 0);
        }
        // Capped at 120 steps so a fight that never ends cannot hang the test; the loop also stops
        // once the phase leaves FIGHT.
        for (int step = 0; step < 120 && engine.state.phase == Phase::FIGHT; ++step) {
            const Fighter& current = *engine.state.findFighter(engine.state.currentFighterId());
            std::vector<Cell> cells = reachableCells(engine.state, engine.map, current);
            // The fighter's own cell is appended so standing still is checked as well.
            cells.push_back(current.cell);
            for (const Cell& cell : cells) {
                const bool expected = hitsFromCellByDefinition(engine.state, engine.map, data, current, cell);
                // ASSERT stops at the first disagreement; the message names the map, step, fighter
                // and cell to replay it.
                ASSERT_EQ(botCanHitFromCell(engine.state, engine.map, data, current, cell), expected)
                    << "map " << mapId << " step " << step << " fighter " << current.id << " cell (" << cell.x
                    << ", " << cell.y << ")";
                (expected ? hits : misses) += 1;
            }
            // A random command moves the fight on, so later steps see other fighters, cells and
            // resources.
            randomplay::run(engine, randomplay::pickCommand(engine, rng), 0);
        }
    }
    // Both answers must occur more than 10 times, so the agreement cannot come from one constant
    // answer.
    EXPECT_GT(hits, 10);
    EXPECT_GT(misses, 10);
}

} // namespace
