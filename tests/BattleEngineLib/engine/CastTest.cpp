/*
 * Drives BattleEngine::cast through small Fight set-ups and checks both its refusals and what an
 * accepted cast does. Each refusal row builds a fresh fight, snapshots the engine into an
 * EngineImage, casts, and requires the exact sentence with no state change. The accepted casts
 * read back AP, per-turn and per-target counters, cooldowns, event kinds and the turn hand-over.
 * Later tests cover when a spell's area is fixed relative to its effects, the fight ending on the
 * last enemy, a caster killing itself, and ON_CAST_POWER passive stacks.
 */
#include "EffectTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace effecttest {
namespace {

using sk::battle::Phase;
using sk::battle::Shape;
using sk::battle::SpellTarget;

// Passes 0 and 3 through to spellOf unchanged and then sets only the target kind, so the spells
// built here differ by target kind and effects.
SpellDef aimed(const std::string& id, SpellTarget target, std::vector<EffectDef> effects = {})
{
    SpellDef made = spellOf(id, std::move(effects), 0, 3);
    made.target = target;
    return made;
}

// Class spells by index: 0 "frappe" (enemy, range 1 to 3, sight, 3 AP, twice a
// turn, once per target), then one spell per target kind.
std::vector<SpellDef> refusalSpells()
{
    // Only the strike gets extra checks. rangeMin 1 puts the caster's own cell out of range.
    // castsPerTurn 2 and castsPerTarget 1 are the limits that the counter rows below reach
    // exactly.
    SpellDef strike = aimed("frappe", SpellTarget::ENEMY, {effectOf(EffectType::DAMAGE, 10, 10)});
    strike.rangeMin = 1;
    strike.lineOfSight = true;
    strike.ap = 3;
    strike.castsPerTurn = 2;
    strike.castsPerTarget = 1;
    return {strike,
            aimed("libre", SpellTarget::FREE_CELL),
            aimed("libreOuAllie", SpellTarget::FREE_CELL_OR_ALLY),
            aimed("combattant", SpellTarget::CHARACTER),
            aimed("allie", SpellTarget::ALLY),
            aimed("allieOuSoi", SpellTarget::ALLY_OR_SELF)};
}

// Caster 0 (team 1) on (1, 5) plays; ally 1 on (1, 6); enemies 2 on (3, 5)
// and 3 on (8, 8).
Fight refusalFight()
{
    return Fight(dataWith(refusalSpells()), {fighter(0, 1, Cell(1, 5)), fighter(1, 1, Cell(1, 6)),
                                             fighter(2, 2, Cell(3, 5)), fighter(3, 2, Cell(8, 8))});
}

// One refusal row: the expected sentence, a mutation applied after the loadout is set, who casts,
// which class spell forms the loadout, which loadout slot is cast and on which cell.
struct RefusalCase {
    const char* sentence;
    std::function<void(Fight&)> setup;
    int fighterId;
    int spellIndex;  // loadout of one spell; -1 keeps the class's first four
    int slot;
    Cell target;
};

// The range rows use (5, 5), four cells from the caster and past the maximum of 3, and the
// caster's own cell at distance 0, below rangeMin 1. 'libre' refuses (3, 5) because fighter 2
// stands there, and refuses (2, 5) once a block sits on it.
TEST(CastRefusal, EveryCheckAnswersItsSentenceAndChangesNothing)
{
    const auto nothing = [](Fight&) {};
    // Some rows break two checks at once to pin their order. With 0 AP, slot 4 and an off-map
    // cell, the answer is the unknown-spell sentence. With 2 AP and the same off-map cell, it is
    // the AP sentence. So the spell lookup comes before the AP check, and the AP check comes
    // before the map check.
    const RefusalCase cases[] = {
        {"Ce n'est pas votre tour.", [](Fight& f) { f.state().phase = Phase::PLACEMENT; }, 0, 0, 0, Cell(3, 5)},
        {"Ce n'est pas votre tour.", [](Fight& f) { f.state().phase = Phase::ENDED; }, 0, 0, 0, Cell(3, 5)},
        {"Ce n'est pas votre tour.", nothing, 2, 0, 0, Cell(1, 5)},
        {"Ce n'est pas votre tour.", nothing, 42, 0, 0, Cell(3, 5)},
        {"Ce n'est pas votre tour.", [](Fight& f) { f.state().order = {42}; }, 42, 0, 0, Cell(3, 5)},
        {"Sort inconnu.", nothing, 0, 0, 1, Cell(3, 5)},
        {"Sort inconnu.", nothing, 0, -1, 7, Cell(3, 5)},
        {"Sort inconnu.", nothing, 0, -1, -1, Cell(3, 5)},
        {"Sort inconnu.", [](Fight& f) { f.at(0).classId = 9; }, 0, -1, 0, Cell(3, 5)},
        {"Sort inconnu.", [](Fight& f) { f.at(0).ap = 0; }, 0, 0, 4, Cell(42, 42)},
        {"Pas assez de PA.", [](Fight& f) { f.at(0).ap = 2; }, 0, 0, 0, Cell(42, 42)},
        {"Sort en cours de relance (2 tour(s)).", [](Fight& f) { f.at(0).cooldowns["frappe"] = 2; }, 0, 0, 0,
         Cell(42, 42)},
        {"Nombre de lancers par tour atteint.", [](Fight& f) { f.at(0).castsThisTurn["frappe"] = 2; }, 0, 0, 0,
         Cell(42, 42)},
        {"Cible hors de la carte.", nothing, 0, 0, 0, Cell(-1, 5)},
        {"Cible hors de portée.", nothing, 0, 0, 0, Cell(5, 5)},
        {"Cible hors de portée.", nothing, 0, 0, 0, Cell(1, 5)},
        {"Pas de ligne de vue.", [](Fight& f) { f.engine->map.setCell(Cell(2, 5), false, true); }, 0, 0, 0,
         Cell(3, 5)},
        {"Il faut cibler un ennemi.", nothing, 0, 0, 0, Cell(1, 6)},
        {"Il faut cibler un ennemi.", nothing, 0, 0, 0, Cell(2, 5)},
        {"Nombre de lancers sur cette cible atteint.", [](Fight& f) { f.at(0).castsPerTarget["frappe"][2] = 1; }, 0,
         0, 0, Cell(3, 5)},
        {"La cellule doit être libre.", nothing, 0, 1, 0, Cell(3, 5)},
        {"La cellule doit être libre.", [](Fight& f) { f.state().blocks = {blockOn(9, Cell(2, 5), 5)}; }, 0, 1, 0,
         Cell(2, 5)},
        {"La cellule doit être libre ou occupée par un allié.", nothing, 0, 2, 0, Cell(3, 5)},
        {"Il faut cibler un combattant.", nothing, 0, 3, 0, Cell(2, 5)},
        {"Il faut cibler un allié.", nothing, 0, 4, 0, Cell(1, 5)},
        {"Il faut cibler un allié.", nothing, 0, 4, 0, Cell(3, 5)},
        {"Il faut cibler un allié ou soi-même.", nothing, 0, 5, 0, Cell(3, 5)},
    };
    // Each row gets a fresh fight so no mutation leaks into the next one. The loadout is replaced
    // before setup runs, so a setup can still change it.
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.sentence);
        Fight fight = refusalFight();
        if (c.spellIndex >= 0) {
            fight.at(0).spells = {c.spellIndex};
        }
        c.setup(fight);
        // The snapshot is taken after setup, so cast must leave even the mutated state exactly as
        // it found it.
        const EngineImage before(*fight.engine);
        const sk::battle::CommandResult result = fight.engine->cast(c.fighterId, c.slot, c.target, 5000);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.sentence);
        expectUntouched(before, *fight.engine);
    }
}

// One accepted cell per target kind, and two for FREE_CELL_OR_ALLY: the ally on (1, 6) and the
// empty (2, 5). CHARACTER and ALLY_OR_SELF accept the caster's own cell, while the refusal rows
// show that ALLY does not.
TEST(CastRefusal, ValidTargetsOfEveryKindAreAccepted)
{
    const struct {
        int spellIndex;
        Cell target;
    } cases[] = {{0, Cell(3, 5)}, {1, Cell(2, 5)}, {2, Cell(1, 6)}, {2, Cell(2, 5)}, {3, Cell(1, 5)},
                 {4, Cell(1, 6)}, {5, Cell(1, 5)}};
    for (const auto& c : cases) {
        Fight fight = refusalFight();
        fight.at(0).spells = {c.spellIndex};
        const auto result = fight.engine->cast(0, 0, c.target, 0);
        EXPECT_TRUE(result.ok) << c.spellIndex << ": " << result.error;
        EXPECT_TRUE(result.error.empty());
    }
}

// The strike costs 3 AP, leaving the caster at 3, and its 10 damage takes fighter 2 to 90. Events
// come as the cast, then the effect's damage, then the caster's stats carrying its remaining AP
// and per-turn cast counts.
TEST(Cast, SpendsCountsAnnouncesAndReports)
{
    Fight fight = refusalFight();
    // A zero entry set beforehand checks that a spell with cooldown 0 neither erases nor rewrites
    // an existing entry.
    fight.at(0).cooldowns = {{"frappe", 0}};
    ASSERT_TRUE(fight.engine->cast(0, 0, Cell(3, 5), 0).ok);
    const Fighter& caster = fight.at(0);
    EXPECT_EQ(caster.ap, 3);
    EXPECT_EQ(caster.record.casts, 1);
    EXPECT_EQ(caster.castsThisTurn.at("frappe"), 1);
    EXPECT_EQ(caster.castsPerTarget.at("frappe").at(2), 1);
    EXPECT_EQ(caster.cooldowns.at("frappe"), 0) << "cooldown 0 leaves the entry as it was";
    EXPECT_EQ(fight.at(2).hp, 90);
    const json ev = fight.take();
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"cast", "damage", "stats"}));
    EXPECT_EQ(ev[0], json({{"t", "cast"}, {"f", 0}, {"spell", "frappe"}, {"slot", 0}, {"x", 3}, {"y", 5}}));
    EXPECT_EQ(ev[2]["f"], 0);
    EXPECT_EQ(ev[2]["ap"], 3);
    EXPECT_EQ(ev[2]["casts"]["frappe"], 1);
}

// Cooldowns of 0 and -2 leave no map entry at all; a cooldown of 3 is stored as is.
TEST(Cast, CooldownIsStoredOnlyWhenPositive)
{
    for (const int cooldown : {0, -2, 3}) {
        SpellDef spell = spellOf("s", {effectOf(EffectType::DAMAGE, 1, 1)});
        spell.cooldown = cooldown;
        Fight fight(dataWith({spell}), {fighter(0, 1, Cell(1, 5)), fighter(1, 2, Cell(3, 5))});
        ASSERT_TRUE(fight.engine->cast(0, 0, Cell(3, 5), 0).ok);
        if (cooldown > 0) {
            EXPECT_EQ(fight.at(0).cooldowns.at("s"), 3);
        } else {
            EXPECT_EQ(fight.at(0).cooldowns.count("s"), 0U);
        }
    }
}

// The per-target counter keys on the fighter standing on the chosen cell, not on whom the effects
// reach. The empty (4, 4) records nothing. The enemy on (3, 5) is counted under id 1, although the
// ALLIES heal skips it.
TEST(Cast, CastsPerTargetCountsTheFighterOnTheTargetCellOnly)
{
    const SpellDef heal = spellOf("soin", {effectOf(EffectType::HEAL, 5, 5, TargetFilter::ALLIES)});
    Fight fight(dataWith({heal}), {fighter(0, 1, Cell(1, 5)), fighter(1, 2, Cell(3, 5))});
    ASSERT_TRUE(fight.engine->cast(0, 0, Cell(4, 4), 0).ok);
    EXPECT_TRUE(fight.at(0).castsPerTarget.empty()) << "empty cell";
    ASSERT_TRUE(fight.engine->cast(0, 0, Cell(3, 5), 0).ok);
    EXPECT_EQ(fight.at(0).castsPerTarget.at("soin").at(1), 1) << "counted although the heal skips enemies";
}

TEST(Cast, AreaIsFixedBeforeTheEffects)
{
    // Dash into the area, push the enemy out of it, then hit everybody listed:
    // the enemy still takes the hit, the caster who came in does not.
    const SpellDef charge = spellOf("charge",
                                    {effectOf(EffectType::DASH, 0, 0, TargetFilter::CASTER),
                                     effectOf(EffectType::PUSH, 3, 3, TargetFilter::ENEMIES),
                                     effectOf(EffectType::DAMAGE, 10, 10, TargetFilter::ALL)},
                                    0, 10, AreaDef{Shape::CIRCLE, 1});
    // The radius-1 circle around (5, 5) holds only the enemy when it is computed. The dash then
    // puts the caster on (4, 5), inside that circle, and the push moves the enemy 3 cells to (8,
    // 5), outside it. Even so, the 10 damage lands on the enemy (100 to 90) and not on the caster.
    Fight fight(dataWith({charge}), {fighter(0, 1, Cell(1, 5)), fighter(1, 2, Cell(5, 5))});
    ASSERT_TRUE(fight.engine->cast(0, 0, Cell(5, 5), 0).ok);
    EXPECT_EQ(fight.at(0).cell, Cell(4, 5));
    EXPECT_EQ(fight.at(1).cell, Cell(8, 5));
    EXPECT_EQ(fight.at(1).hp, 90);
    EXPECT_EQ(fight.at(0).hp, 100);
}

// Builds an ON_CAST_POWER passive with bonus 5 whose stat field says RANGE. The stacking test
// shows the granted effect is POWER regardless, and a maxStacks of 0 or below grants nothing.
sk::battle::PassiveDef flux(int maxStacks)
{
    sk::battle::PassiveDef passive;
    passive.type = sk::battle::PassiveType::ON_CAST_POWER;
    passive.name = "Flux";
    passive.bonus = 5;
    passive.maxStacks = maxStacks;
    passive.stat = Stat::RANGE;
    return passive;
}

// Fighter 3 starts dead, so the 500 damage to fighter 2 removes the last live enemy. The remaining
// effects still run: the ally on (3, 6) heals from 50 to 60, the caster gains 'fier' and its Flux
// stack (the second effect+), and the block on (4, 5) is hit and removed. Only after the two stats
// events does 'end' follow, with no endturn.
TEST(Cast, KillingTheLastEnemyFinishesTheSpellThenEndsTheFight)
{
    EffectDef pride = effectOf(EffectType::STATE, 0, 0, TargetFilter::CASTER);
    pride.state = "fier";
    pride.duration = 1;
    const SpellDef blast = spellOf("souffle",
                                   {effectOf(EffectType::DAMAGE, 500, 500), effectOf(EffectType::HEAL, 10, 10, TargetFilter::ALLIES), pride},
                                   0, 10, AreaDef{Shape::CIRCLE, 1});
    Fighter deadEnemy = fighter(3, 2, Cell(9, 9));
    deadEnemy.alive = false;
    Fight fight(dataWith({blast}, flux(3)),
                {fighter(0, 1, Cell(1, 5)), fighter(1, 1, Cell(3, 6), 100), fighter(2, 2, Cell(3, 5)), deadEnemy});
    fight.at(1).hp = 50;
    fight.state().blocks = {blockOn(9, Cell(4, 5), 10)};

    ASSERT_TRUE(fight.engine->cast(0, 0, Cell(3, 5), 0).ok);

    EXPECT_EQ(fight.state().phase, Phase::ENDED);
    EXPECT_EQ(fight.state().winner, 1);
    EXPECT_EQ(fight.at(1).hp, 60);
    EXPECT_TRUE(fight.at(0).hasState("fier"));
    EXPECT_TRUE(fight.state().blocks.empty());
    const json ev = fight.take();
    EXPECT_EQ(kinds(ev), (std::vector<std::string>{"cast", "damage", "death", "blockhit", "block-", "heal", "effect+",
                                                   "effect+", "stats", "stats", "end"}));
    EXPECT_EQ(ev[7]["effect"]["spell"], "__passive");
    EXPECT_EQ(firstOf(ev, "endturn"), nullptr);
}

// The caster has 5 hp on (1, 5), inside its own circle around (2, 5), and dies to the 10 damage.
// It gets no Flux stack, its turn passes to fighter 1, and fighter 2 on team 1 keeps the fight
// going.
TEST(Cast, CasterKilledByItsOwnSpellGetsNoStackAndItsTurnEnds)
{
    const SpellDef nova = spellOf("nova", {effectOf(EffectType::DAMAGE, 10, 10, TargetFilter::ALL)}, 0, 10,
                                  AreaDef{Shape::CIRCLE, 1});
    Fight fight(dataWith({nova}, flux(3)),
                {fighter(0, 1, Cell(1, 5), 5), fighter(1, 2, Cell(3, 5)), fighter(2, 1, Cell(8, 8))});
    ASSERT_TRUE(fight.engine->cast(0, 0, Cell(2, 5), 0).ok);
    EXPECT_FALSE(fight.at(0).alive);
    EXPECT_TRUE(fight.at(0).effects.empty());
    EXPECT_EQ(fight.state().currentFighterId(), 1);
    const json ev = fight.take();
    EXPECT_EQ(firstOf(ev, "effect+"), nullptr);
    EXPECT_EQ(firstOf(ev, "endturn"), nullptr) << "a dead fighter's turn ends silently";
    EXPECT_EQ(firstOf(ev, "turn")["f"], 1);
}

// The 6 AP spell leaves the caster at 0 AP. With 1 MP left the caster keeps its turn. With 0 MP
// the engine ends the turn by itself, emits endturn and passes to fighter 1.
TEST(Cast, TurnEndsByItselfOnlyWithoutAnyPointLeft)
{
    for (const int mp : {1, 0}) {
        SpellDef big = spellOf("gros", {effectOf(EffectType::DAMAGE, 1, 1)});
        big.ap = 6;
        Fight fight(dataWith({big}), {fighter(0, 1, Cell(1, 5)), fighter(1, 2, Cell(3, 5))});
        fight.at(0).mp = mp;
        ASSERT_TRUE(fight.engine->cast(0, 0, Cell(3, 5), 1000).ok);
        EXPECT_EQ(fight.at(0).ap, 0);
        EXPECT_EQ(fight.state().currentFighterId(), mp > 0 ? 0 : 1) << "mp " << mp;
        const json ev = fight.take();
        EXPECT_EQ(firstOf(ev, "endturn") != nullptr, mp == 0);
    }
}

// maxStacks 2 caps the stacks: the third cast gets two stacks, and no third stack is ever added.
// Each stack has 0 turns, so ending the turn clears all of them.
TEST(Cast, OnCastStacksRaiseTheFollowingCastsUpToTheirMaximumAndLastTheTurn)
{
    const SpellDef bolt = spellOf("eclair", {effectOf(EffectType::DAMAGE, 10, 10)});
    Fight fight(dataWith({bolt}, flux(2)), {fighter(0, 1, Cell(1, 5)), fighter(1, 2, Cell(3, 5))});
    fight.at(0).ap = 20;
    std::vector<int> hits;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(fight.engine->cast(0, 0, Cell(3, 5), 0).ok);
        hits.push_back(firstOf(fight.take(), "damage")["amount"].get<int>());
    }
    EXPECT_EQ(hits, (std::vector<int>{10, 11, 11}));  // POWER 0, then 5, then 10: 10.5 and 11 both give 11
    int stacks = 0;
    for (const ActiveEffect& effect : fight.at(0).effects) {
        if (effect.spell == "__passive") {
            ++stacks;
            EXPECT_EQ(effect.stat, Stat::POWER) << "always POWER";
            EXPECT_EQ(effect.value, 5);
            EXPECT_EQ(effect.name, "Flux");
            EXPECT_EQ(effect.turns, 0);
            EXPECT_FALSE(effect.skip);
            EXPECT_TRUE(effect.positive);
        }
    }
    EXPECT_EQ(stacks, 2);
    ASSERT_TRUE(fight.engine->endTurn(0, 0).ok);
    EXPECT_TRUE(fight.at(0).effects.empty());
}

// A maxStacks of 0 or -1 grants no stack, so the caster holds no effect after casting.
TEST(Cast, NoStackForOtherPassivesOrNoMaximum)
{
    for (const int maxStacks : {0, -1}) {
        const SpellDef bolt = spellOf("eclair", {effectOf(EffectType::DAMAGE, 10, 10)});
        Fight fight(dataWith({bolt}, flux(maxStacks)), {fighter(0, 1, Cell(1, 5)), fighter(1, 2, Cell(3, 5))});
        ASSERT_TRUE(fight.engine->cast(0, 0, Cell(3, 5), 0).ok);
        EXPECT_TRUE(fight.at(0).effects.empty());
    }
}

}  // namespace
}  // namespace effecttest
