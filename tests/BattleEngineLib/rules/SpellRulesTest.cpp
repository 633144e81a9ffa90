/*
 * Tests the spell rules: the spell a loadout slot gives, a stat after effects and team-mates'
 * auras, the AP, cooldown and per-turn cost checks, and the target check with its exact refusal
 * texts. TargetSetup builds one scene reused by the target tests. The ValidTargets tests require
 * validTargets to equal, in order, the cells of rangeCells that checkCastTarget accepts.
 */
#include "BattleEngineLib/rules/SpellRules.h"

#include "BattleEngineLib/rules/Geometry.h"
#include "BattleEngineLib/rules/RulesTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using namespace rulestest;
using sk::battle::ActiveEffect;
using sk::battle::EffectType;
using sk::battle::LaunchPattern;
using sk::battle::PassiveType;
using sk::battle::SpellTarget;
using sk::battle::Stat;
using sk::battle::TargetFilter;
using sk::battle::checkCastCost;
using sk::battle::checkCastTarget;
using sk::battle::statIndex;
using sk::battle::validTargets;

// Ids s0, s1, ... all have range 1 to 1, so only the ids tell the spells apart.
std::vector<SpellDef> spellsNamed(int count) {
    std::vector<SpellDef> spells;
    for (int i = 0; i < count; ++i) {
        spells.push_back(makeSpell("s" + std::to_string(i), 1, 1));
    }
    return spells;
}

// Without a loadout, slot n is the class's n-th spell for slots 0 to 3 only. With a loadout, entry
// n is an index into the class spells, so entry 5 reaches s5. Slots past the loadout, entries of
// -1 and indices past the six spells give null.
TEST(SpellForSlot, loadoutEntriesOrFirstFourSpells) {
    const GameData data = dataWithClass(spellsNamed(6));
    struct Case {
        std::vector<std::int32_t> loadout;
        int slot;
        const char* expected;  // null: no spell
    };
    const Case cases[] = {
        {{}, 0, "s0"},        {{}, 3, "s3"},        {{}, 4, nullptr},     {{}, -1, nullptr},
        {{2, 0}, 0, "s2"},    {{2, 0}, 1, "s0"},    {{2, 0}, 2, nullptr}, {{5, -1, 1}, 1, nullptr},
        {{5, -1, 1}, 2, "s1"}, {{5, 6}, 1, nullptr}, {{5, 4, 3, 2}, 0, "s5"},
    };
    for (const Case& c : cases) {
        Fighter fighter = makeFighter(1, 1, Cell(0, 0));
        fighter.spells = c.loadout;
        const SpellDef* spell = data.spellForSlot(fighter, c.slot);
        if (c.expected == nullptr) {
            EXPECT_EQ(spell, nullptr) << "slot " << c.slot;
        } else {
            ASSERT_NE(spell, nullptr) << "slot " << c.slot;
            EXPECT_EQ(spell->id, c.expected);
        }
    }
    // Class 99 is not in the data, so even slot 0 finds nothing.
    Fighter orphan = makeFighter(1, 1, Cell(0, 0), 99);
    EXPECT_EQ(data.spellForSlot(orphan, 0), nullptr);
}

// Without a loadout all three class spells come back in order. A loadout keeps its own order and
// drops entries naming no spell, here 7.
TEST(LoadoutSpells, existingSlotsInOrder) {
    const GameData data = dataWithClass(spellsNamed(3));
    Fighter fighter = makeFighter(1, 1, Cell(0, 0));
    auto ids = [&] {
        std::vector<std::string> out;
        for (const SpellDef* spell : sk::battle::loadoutSpells(data, fighter)) {
            out.push_back(spell->id);
        }
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<std::string>{"s0", "s1", "s2"}));
    fighter.spells = {2, 7, 0};
    EXPECT_EQ(ids(), (std::vector<std::string>{"s2", "s0"}));
}

// Class 2 carries an ally aura of +10 resistance within distance 2, and the class-1 fighter at (5,
// 5) has base 5. The rows show that distance counts x and y steps together, so (6, 6) is 2 away.
// They also show that each living team-mate in range adds its own 10.
TEST(EffectiveStat, effectsAndTeamMatesAuras) {
    GameData data = dataWithClass({});
    sk::battle::ClassDef aura;
    aura.id = 2;
    aura.passive.type = PassiveType::ALLY_AURA;
    aura.passive.stat = Stat::RESISTANCE;
    aura.passive.bonus = 10;
    aura.passive.distance = 2;
    data.classes.push_back(aura);
    const int resistance = static_cast<int>(Stat::RESISTANCE);

    struct Mate {
        Cell cell;
        int team;
        bool alive;
    };
    struct Case {
        const char* what;
        std::vector<Mate> mates;
        int expected;
    };
    const Case cases[] = {
        {"two cells in a straight line", {{Cell(7, 5), 1, true}}, 15},
        {"one cell diagonally", {{Cell(6, 6), 1, true}}, 15},
        {"three cells away", {{Cell(8, 5), 1, true}}, 5},
        {"dead", {{Cell(6, 5), 1, false}}, 5},
        {"other team", {{Cell(6, 5), 2, true}}, 5},
        {"two team-mates", {{Cell(6, 5), 1, true}, {Cell(4, 5), 1, true}}, 25},
    };
    for (const Case& c : cases) {
        BattleState state;
        Fighter& fighter = addFighter(state, 1, 1, Cell(5, 5), 1);
        fighter.stats[statIndex(Stat::RESISTANCE)] = 5;
        int id = 2;
        for (const Mate& m : c.mates) {
            addFighter(state, id++, m.team, m.cell, 2).alive = m.alive;
        }
        EXPECT_EQ(state.effectiveStat(data, state.fighters[0], resistance), c.expected) << c.what;
    }

    // The aura's owner gets nothing from its own aura; effects of any origin add up.
    BattleState state;
    Fighter& owner = addFighter(state, 1, 1, Cell(5, 5), 2);
    ActiveEffect plus;
    plus.kind = EffectType::STAT_MOD;
    plus.stat = Stat::RESISTANCE;
    plus.value = 7;
    ActiveEffect minus = plus;
    minus.value = -20;
    minus.spell = "__talent";
    ActiveEffect otherStat = plus;
    otherStat.stat = Stat::POWER;
    ActiveEffect shield = plus;
    shield.kind = EffectType::SHIELD;
    owner.effects = {plus, minus, otherStat, shield};
    // With no base resistance, 7 - 20 = -13: neither the power modifier nor the shield enters the
    // sum.
    EXPECT_EQ(state.effectiveStat(data, state.fighters[0], resistance), -13);
    // Stat indices 11 and -1 give 0 rather than failing.
    EXPECT_EQ(state.effectiveStat(data, state.fighters[0], 11), 0);
    EXPECT_EQ(state.effectiveStat(data, state.fighters[0], -1), 0);
}

TEST(EffectiveStat, sumSaturatesInsteadOfOverflowing) {
    const GameData data = dataWithClass({});
    BattleState state;
    Fighter& fighter = addFighter(state, 1, 1, Cell(0, 0));
    fighter.stats[statIndex(Stat::POWER)] = INT_MAX;
    ActiveEffect boost;
    boost.kind = EffectType::STAT_MOD;
    boost.stat = Stat::POWER;
    boost.value = INT_MAX;
    fighter.effects = {boost};
    // INT_MAX plus INT_MAX would overflow an int, so the sum is held at INT_MAX.
    EXPECT_EQ(state.effectiveStat(data, fighter, static_cast<int>(Stat::POWER)), INT_MAX);
}

// AP is checked before the cooldown, so 2 AP during a cooldown reports the points. The rows show
// this spell costs 3 AP, a cooldown entry of 0 means ready, and castsPerTurn 0 means no limit. The
// per-turn limit refuses once the count equals it.
TEST(CheckCastCost, refusalsInOrder) {
    struct Case {
        const char* what;
        int ap;
        int cooldown;  // -1: no entry
        int castsThisTurn;  // -1: no entry
        int castsPerTurn;
        std::string expected;
    };
    const Case cases[] = {
        {"exact points", 3, -1, -1, 0, ""},
        {"one point short, even in cooldown", 2, 2, -1, 0, "Pas assez de PA."},
        {"cooldown of two turns", 6, 2, -1, 0, "Sort en cours de relance (2 tour(s))."},
        {"cooldown entry of zero", 6, 0, -1, 0, ""},
        {"no limit per turn", 6, -1, 10, 0, ""},
        {"limit reached", 6, -1, 2, 2, "Nombre de lancers par tour atteint."},
        {"below the limit", 6, -1, 1, 2, ""},
    };
    for (const Case& c : cases) {
        Fighter fighter = makeFighter(1, 1, Cell(0, 0));
        fighter.ap = c.ap;
        SpellDef spell = makeSpell("bolt", 1, 3);
        spell.castsPerTurn = c.castsPerTurn;
        // A value of -1 adds no entry, so a missing entry is tested apart from an entry of 0.
        if (c.cooldown >= 0) {
            fighter.cooldowns["bolt"] = c.cooldown;
        }
        if (c.castsThisTurn >= 0) {
            fighter.castsThisTurn["bolt"] = c.castsThisTurn;
        }
        EXPECT_EQ(checkCastCost(fighter, spell), c.expected) << c.what;
    }
}

// Caster 1 (team 1) at (2, 2) on a 10 x 10 map; ally 2 at (4, 2); enemy 7 at (2, 4);
// enemy 8 at (3, 3); dead enemy at (5, 5); obstacle at (2, 6) hiding (2, 7);
// walls, a closed cell and an orb around them.
struct TargetSetup {
    BattleMap map{10, 10};
    BattleState state;
    GameData data;
    TargetSetup() {
        // (2, 6) is unwalkable and blocks sight, an obstacle; (0, 0) is unwalkable and lets sight
        // through, a hole.
        map.setCell(Cell(2, 6), false, true);
        map.setCell(Cell(0, 0), false, false);
        addFighter(state, 1, 1, Cell(2, 2));
        addFighter(state, 2, 1, Cell(4, 2));
        addFighter(state, 7, 2, Cell(2, 4));
        addFighter(state, 8, 2, Cell(3, 3));
        addFighter(state, 9, 2, Cell(5, 5)).alive = false;
        state.blocks.push_back(makeBlock(Cell(6, 2), false, false, 1));  // own team's wall, lets all through
        state.blocks.push_back(makeBlock(Cell(7, 2), true, true, 2));
        // Only the first block of a cell counts: this pair lets sight through.
        state.blocks.push_back(makeBlock(Cell(5, 3), false, false, 2));
        state.blocks.push_back(makeBlock(Cell(5, 3), true, true, 2));
        // The closed cell sits right beside the caster, and the orb below sits on a cell holding
        // nothing else.
        state.closeCell(Cell(1, 2));
        state.orbs.push_back(sk::battle::Orb{3, "heal", Cell(3, 2)});
    }
    const Fighter& caster() const { return state.fighters[0]; }
};

// Map bounds are checked before range: (-1, 0) and (2, 10) are also beyond range 3 but report the
// map. (2, 7) is 5 away, within range 6, so only sight refuses it. FREE_CELL accepts orbs and dead
// fighters but refuses closed cells, holes, fighters and even a wall that stops nothing. ENEMY
// accepts a wall of either team only for a spell with direct damage.
TEST(CheckCastTarget, everyRefusalText) {
    struct Case {
        const char* what;
        SpellTarget target;
        int rangeMax;
        bool sight;
        bool damaging;
        Cell cell;
        std::string expected;
    };
    const Case cases[] = {
        {"outside the map before range", SpellTarget::ANY, 3, true, false, Cell(-1, 0), "Cible hors de la carte."},
        {"outside the map, far", SpellTarget::ANY, 3, true, false, Cell(2, 10), "Cible hors de la carte."},
        {"out of range", SpellTarget::ANY, 3, true, false, Cell(9, 9), "Cible hors de portée."},
        {"below the minimum", SpellTarget::ANY, 3, true, false, Cell(2, 2), "Cible hors de portée."},
        {"behind an obstacle", SpellTarget::ANY, 6, true, false, Cell(2, 7), "Pas de ligne de vue."},
        {"behind an obstacle without sight rule", SpellTarget::ANY, 6, false, false, Cell(2, 7), ""},
        {"free cell", SpellTarget::FREE_CELL, 6, false, false, Cell(2, 0), ""},
        {"free cell on orb", SpellTarget::FREE_CELL, 6, false, false, Cell(3, 2), ""},
        {"free cell on dead fighter", SpellTarget::FREE_CELL, 6, false, false, Cell(5, 5), ""},
        {"free cell on a wall that stops nothing", SpellTarget::FREE_CELL, 6, false, false, Cell(6, 2), "La cellule doit être libre."},
        {"free cell on a closed cell", SpellTarget::FREE_CELL, 6, false, false, Cell(1, 2), "La cellule doit être libre."},
        {"free cell on a hole", SpellTarget::FREE_CELL, 6, false, false, Cell(0, 0), "La cellule doit être libre."},
        {"free cell on an enemy", SpellTarget::FREE_CELL, 6, false, false, Cell(2, 4), "La cellule doit être libre."},
        {"free or ally on ally", SpellTarget::FREE_CELL_OR_ALLY, 6, false, false, Cell(4, 2), ""},
        {"free or ally on free", SpellTarget::FREE_CELL_OR_ALLY, 6, false, false, Cell(2, 0), ""},
        {"free or ally on self", SpellTarget::FREE_CELL_OR_ALLY, 6, false, false, Cell(2, 2), "La cellule doit être libre ou occupée par un allié."},
        {"free or ally on enemy", SpellTarget::FREE_CELL_OR_ALLY, 6, false, false, Cell(2, 4), "La cellule doit être libre ou occupée par un allié."},
        {"character on self", SpellTarget::CHARACTER, 6, false, false, Cell(2, 2), ""},
        {"character on enemy", SpellTarget::CHARACTER, 6, false, false, Cell(3, 3), ""},
        {"character on dead fighter", SpellTarget::CHARACTER, 6, false, false, Cell(5, 5), "Il faut cibler un combattant."},
        {"enemy on enemy", SpellTarget::ENEMY, 6, false, false, Cell(2, 4), ""},
        {"enemy on ally", SpellTarget::ENEMY, 6, false, false, Cell(4, 2), "Il faut cibler un ennemi."},
        {"enemy on own wall with damage", SpellTarget::ENEMY, 6, false, true, Cell(6, 2), ""},
        {"enemy on enemy wall with damage", SpellTarget::ENEMY, 6, false, true, Cell(7, 2), ""},
        {"enemy on wall without damage", SpellTarget::ENEMY, 6, false, false, Cell(6, 2), "Il faut cibler un ennemi."},
        {"ally on ally", SpellTarget::ALLY, 6, false, false, Cell(4, 2), ""},
        {"ally on self", SpellTarget::ALLY, 6, false, false, Cell(2, 2), "Il faut cibler un allié."},
        {"ally or self on self", SpellTarget::ALLY_OR_SELF, 6, false, false, Cell(2, 2), ""},
        {"ally or self on enemy", SpellTarget::ALLY_OR_SELF, 6, false, false, Cell(3, 3), "Il faut cibler un allié ou soi-même."},
    };
    for (const Case& c : cases) {
        TargetSetup s;
        // Only the "below the minimum" row keeps the caster's own cell out of range.
        const int minimum = std::string(c.what) == "below the minimum" ? 1 : 0;
        // All other rows use minimum 0, which lets the CHARACTER and ALLY_OR_SELF rows target the
        // caster's own cell.
        SpellDef spell = makeSpell("spell", minimum, c.rangeMax, LaunchPattern::CIRCLE, c.target);
        spell.lineOfSight = c.sight;
        // The damage effect is what makes ENEMY rows accept walls.
        if (c.damaging) {
            spell.effects.push_back(damageEffect());
        }
        EXPECT_EQ(checkCastTarget(s.state, s.map, s.data, s.caster(), spell, c.cell), c.expected) << c.what;
    }
}

// Damage filtered to the caster is not direct damage, so the wall stays refused. A lifesteal
// effect aimed at all does count, and the wall becomes a target.
TEST(CheckCastTarget, damageThatOnlyHitsTheCasterDoesNotBreakWalls) {
    TargetSetup s;
    SpellDef spell = makeSpell("spell", 1, 6, LaunchPattern::CIRCLE, SpellTarget::ENEMY);
    spell.lineOfSight = false;
    spell.effects.push_back(damageEffect(TargetFilter::CASTER));
    EXPECT_FALSE(spell.hasDirectDamage());
    EXPECT_EQ(checkCastTarget(s.state, s.map, s.data, s.caster(), spell, Cell(6, 2)), "Il faut cibler un ennemi.");
    sk::battle::EffectDef lifesteal = damageEffect(TargetFilter::ALL);
    lifesteal.type = EffectType::LIFESTEAL;
    spell.effects.push_back(lifesteal);
    EXPECT_TRUE(spell.hasDirectDamage());
    EXPECT_EQ(checkCastTarget(s.state, s.map, s.data, s.caster(), spell, Cell(6, 2)), "");
}

// Damage held inside a glyph's own effects does not count as direct damage.
TEST(CheckCastTarget, glyphDamageIsNotDirectDamage) {
    SpellDef spell = makeSpell("glyph", 1, 3);
    sk::battle::EffectDef glyph;
    glyph.type = EffectType::GLYPH;
    glyph.glyph.effects.push_back(damageEffect());
    spell.effects.push_back(glyph);
    EXPECT_FALSE(spell.hasDirectDamage());
}

// Counts are kept per spell id, then per fighter id. Fighter 7 at (2, 4) already has 1 against a
// limit of 1 and is refused, fighter 8 has none, and the empty cell (2, 0) is never counted. A
// limit of 2 lets fighter 7 through.
TEST(CheckCastTarget, castsPerTargetCountsOnlyFighters) {
    TargetSetup s;
    SpellDef spell = makeSpell("spell", 1, 6);
    spell.castsPerTarget = 1;
    s.state.fighters[0].castsPerTarget["spell"][7] = 1;
    const Fighter& caster = s.caster();
    EXPECT_EQ(checkCastTarget(s.state, s.map, s.data, caster, spell, Cell(2, 4)), "Nombre de lancers sur cette cible atteint.");
    EXPECT_EQ(checkCastTarget(s.state, s.map, s.data, caster, spell, Cell(3, 3)), "");
    EXPECT_EQ(checkCastTarget(s.state, s.map, s.data, caster, spell, Cell(2, 0)), "");
    spell.castsPerTarget = 2;
    EXPECT_EQ(checkCastTarget(s.state, s.map, s.data, caster, spell, Cell(2, 4)), "");
}

// Each of the four target kinds, with and without sight, must leave some target, so two empty
// lists cannot pass the equality.
TEST(ValidTargets, areTheCellsInRangeThatPassTheTargetCheck) {
    TargetSetup s;
    for (const SpellTarget target : {SpellTarget::ANY, SpellTarget::FREE_CELL, SpellTarget::ENEMY, SpellTarget::ALLY_OR_SELF}) {
        for (const bool sight : {true, false}) {
            SpellDef spell = makeSpell("spell", 0, 6, LaunchPattern::STAR, target);
            spell.lineOfSight = sight;
            spell.effects.push_back(damageEffect());
            std::vector<Cell> expected;
            for (const Cell cell : sk::battle::rangeCells(s.state, s.map, s.data, s.caster(), spell)) {
                if (checkCastTarget(s.state, s.map, s.data, s.caster(), spell, cell).empty()) {
                    expected.push_back(cell);
                }
            }
            EXPECT_FALSE(expected.empty());
            EXPECT_EQ(validTargets(s.state, s.map, s.data, s.caster(), spell), expected);
        }
    }
}

TEST(ValidTargets, agreeWithTheSingleCellCheckOnACrowdedMap) {
    // Pillars, walls of every kind, alive and dead fighters, and casters inside,
    // on the edge of and outside the map.
    BattleMap map(16, 16);
    BattleState state;
    // Cells with (5x + 3y) mod 13 = 0 block sight. Those with x + y even stay walkable as pillars,
    // and the rest become obstacles.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if ((x * 5 + y * 3) % 13 == 0) {
                map.setCell(Cell(x, y), (x + y) % 2 == 0, true);
            }
        }
    }
    // Twelve fighters alternate teams 1 and 2, with every fourth one dead. The blocks' move and
    // sight flags follow i % 2 and i % 3, giving all four wall kinds.
    for (int i = 0; i < 12; ++i) {
        addFighter(state, i, 1 + i % 2, Cell((i * 7) % 16, (i * 11) % 16)).alive = i % 4 != 3;
        state.blocks.push_back(makeBlock(Cell((i * 3 + 1) % 16, (i * 5 + 2) % 16), i % 2 == 0, i % 3 != 0));
    }
    addFighter(state, 50, 1, Cell(-1, 4));
    const GameData data;
    // Fighter 0 stands on the corner (0, 0), fighters 1 and 5 are team 2 inside the map, and
    // fighter 50 is off the map at (-1, 4).
    for (const int casterId : {0, 1, 5, 50}) {
        const Fighter& caster = *state.findFighter(casterId);
        for (const LaunchPattern launch : {LaunchPattern::CIRCLE, LaunchPattern::STAR}) {
            SpellDef spell = makeSpell("spell", 0, 30, launch, SpellTarget::ANY);
            std::vector<Cell> expected;
            for (const Cell cell : sk::battle::rangeCells(state, map, data, caster, spell)) {
                if (checkCastTarget(state, map, data, caster, spell, cell).empty()) {
                    expected.push_back(cell);
                }
            }
            EXPECT_EQ(validTargets(state, map, data, caster, spell), expected) << "caster " << casterId;
        }
    }
}

// Matching is exact and case-sensitive: the second a is dropped, A is appended, and order is kept.
TEST(AddUnique, appendsOnlyNewTexts) {
    std::vector<std::string> list{"a"};
    sk::battle::addUnique(list, "b");
    sk::battle::addUnique(list, "a");
    sk::battle::addUnique(list, "A");
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "A"}));
}

}  // namespace
