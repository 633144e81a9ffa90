/*
 * Checks the GameData model without parsing: default values of the data object and its records,
 * the stat name table in both directions, first-match lookups by id, and deep copies. A helper
 * builds data with a duplicated id in every list, so each lookup can be tested for list order and
 * for returning addresses into the data.
 */
#include "BattleEngineLib/data/GameData.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace sk::battle {
namespace {

// A default GameData has the rule defaults and no content, so every lookup returns nullptr,
// including for id 0, negative ids and the int maximum.
TEST(GameDataModel, DefaultConstructionHasTheDocumentedRulesAndNoContent)
{
    const GameData data;
    EXPECT_EQ(data.version, 1);
    EXPECT_EQ(data.rules.turnSeconds, 40);
    EXPECT_EQ(data.rules.placementSeconds, 30);
    EXPECT_EQ(data.rules.disconnectedTurnSeconds, 5);
    EXPECT_EQ(data.rules.timeBankSeconds, 30);
    EXPECT_EQ(data.rules.suddenDeathRound, 15);
    EXPECT_EQ(data.rules.suddenDeathPercentPerRound, 5);
    EXPECT_EQ(data.rules.maxRounds, 30);
    EXPECT_EQ(data.rules.maxResistance, 50);
    EXPECT_EQ(data.rules.collisionDamagePerCell, 6);
    EXPECT_EQ(data.rules.collisionDamageToHit, 3);
    EXPECT_DOUBLE_EQ(data.rules.tackleApFactor, 0.5);
    EXPECT_EQ(data.bonuses.firstRound, 3);
    EXPECT_EQ(data.bonuses.every, 3);
    EXPECT_TRUE(data.bonuses.orbs.empty());
    EXPECT_TRUE(data.appearances.empty());
    EXPECT_TRUE(data.talents.empty());
    EXPECT_TRUE(data.sourceText.empty());
    for (int id : {0, 1, -1, 2147483647}) {
        EXPECT_EQ(data.findClass(id), nullptr) << id;
    }
    EXPECT_EQ(data.findSpell(""), nullptr);
    EXPECT_EQ(data.findTalent("x"), nullptr);
    EXPECT_EQ(data.findOrb("x"), nullptr);
    EXPECT_EQ(data.findAppearance("x"), nullptr);
}

// Default-constructed records. Their animation is empty, unlike a spell after parse, which fills
// in "magical" when the key is absent.
TEST(GameDataModel, DefaultRecordsHaveTheDocumentedValues)
{
    const SpellDef spell;
    EXPECT_EQ(spell.ap, 3);
    EXPECT_EQ(spell.rangeMin, 1);
    EXPECT_EQ(spell.rangeMax, 1);
    EXPECT_FALSE(spell.rangeModifiable);
    EXPECT_TRUE(spell.lineOfSight);
    EXPECT_EQ(spell.launch, LaunchPattern::CIRCLE);
    EXPECT_EQ(spell.target, SpellTarget::ANY);
    EXPECT_EQ(spell.zone.shape, Shape::SINGLE);
    EXPECT_EQ(spell.zone.size, 0);
    EXPECT_TRUE(spell.animation.empty());
    EXPECT_EQ(spell.visual.impactOn, "target");
    EXPECT_FLOAT_EQ(spell.visual.projectile.speed, 12.0f);
    EXPECT_FLOAT_EQ(spell.visual.projectile.arc, 0.0f);

    const PassiveDef passive;
    EXPECT_EQ(passive.type, PassiveType::NONE);
    EXPECT_EQ(passive.stat, Stat::RESISTANCE);

    const EffectDef effect;
    EXPECT_EQ(effect.type, EffectType::DAMAGE);
    EXPECT_EQ(effect.targets, TargetFilter::ENEMIES);
    EXPECT_EQ(effect.stat, Stat::POWER);
    EXPECT_EQ(effect.dispel, DispelPolarity::NEGATIVE);
    EXPECT_TRUE(effect.refresh);
    EXPECT_FALSE(effect.allowSwap);
    EXPECT_EQ(effect.wall.hp, 0);
    EXPECT_TRUE(effect.wall.move);
    EXPECT_TRUE(effect.wall.sight);
    EXPECT_TRUE(effect.combo.state.empty());
    EXPECT_TRUE(effect.glyph.effects.empty());

    const AppearanceDef appearance;
    EXPECT_FLOAT_EQ(appearance.armorLight, 1.0f);
    EXPECT_FLOAT_EQ(appearance.armorSaturation, 1.0f);
    EXPECT_EQ(appearance.hair, (Rgb{108, 70, 35}));

    // Every stat slot of a default class is zero.
    const ClassDef classDef;
    for (int value : classDef.stats) {
        EXPECT_EQ(value, 0);
    }
}

// statName and statFromName share one eleven-name order, from index 0 for MAX_HP to 10 for
// EROSION.
TEST(GameDataModel, StatNamesFollowTheFixedTableBothWays)
{
    const char* names[] = {"MAX_HP", "AP",        "MP",   "INITIATIVE", "POWER",  "RESISTANCE",
                           "RANGE",  "HEAL_BONUS", "LOCK", "DODGE",      "EROSION"};
    for (int i = 0; i < kStatCount; ++i) {
        EXPECT_EQ(statName(i), names[i]);
        int index = -1;
        EXPECT_TRUE(statFromName(names[i], index));
        EXPECT_EQ(index, i);
    }
    // 11 is one past EROSION. -2147483647 - 1 writes the int minimum without an overflowing
    // literal, and all out-of-range indices give an empty name.
    EXPECT_EQ(statName(11), "");
    EXPECT_EQ(statName(-1), "");
    EXPECT_EQ(statName(-2147483647 - 1), "");

    using namespace std::string_view_literals;
    // Matching is exact: a different case, surrounding spaces and a trailing NUL, kept by the sv
    // literal, all fail. A failed lookup must leave the index untouched.
    for (std::string_view wrong : {"max_hp"sv, ""sv, "MAX_HP "sv, " AP"sv, "Erosion"sv, "MAX_HP\0"sv}) {
        int index = 42;
        EXPECT_FALSE(statFromName(wrong, index)) << wrong;
        EXPECT_EQ(index, 42) << "index must be left unchanged for " << wrong;
    }
    int index = 0;
    EXPECT_TRUE(statFromName("EROSION", index));
    EXPECT_EQ(index, 10);
}

// Two classes share id 5 and spell x, and the second also has spell y. Talents, orbs and
// appearances each hold two entries with the same id, the second one altered so that a wrong match
// shows.
GameData twoClassesSharingSpellX()
{
    GameData data;
    ClassDef first;
    first.id = 5;
    first.name = "first";
    first.spells.push_back(SpellDef{});
    first.spells.back().id = "x";
    first.spells.back().name = "from first";
    // Copying first gives second the same id and spell x, so only the names tell them apart.
    ClassDef second = first;
    second.name = "second";
    second.spells.back().name = "from second";
    second.spells.push_back(SpellDef{});
    second.spells.back().id = "y";
    data.classes = {first, second};

    TalentDef talent;
    talent.id = "t";
    data.talents = {talent, talent};
    data.talents.back().name = "second t";
    OrbDef orb;
    orb.id = "o";
    data.bonuses.orbs = {orb, orb};
    data.bonuses.orbs.back().heal = 9;
    AppearanceDef appearance;
    appearance.id = "a";
    data.appearances = {appearance, appearance};
    data.appearances.back().name = "second a";
    return data;
}

// Lookups scan in list order and return the first match. findSpell searches the spells of all
// classes, which is how y is found in the second class.
TEST(GameDataModel, LookupsReturnTheFirstMatchInListOrder)
{
    const GameData data = twoClassesSharingSpellX();
    ASSERT_NE(data.findClass(5), nullptr);
    EXPECT_EQ(data.findClass(5)->name, "first");
    ASSERT_NE(data.findSpell("x"), nullptr);
    EXPECT_EQ(data.findSpell("x")->name, "from first");
    // Pointer equality shows that findSpell returns an address into data, not a copy.
    EXPECT_EQ(data.findSpell("x"), &data.classes[0].spells[0]);
    EXPECT_EQ(data.findSpell("y"), &data.classes[1].spells[1]);
    EXPECT_EQ(data.findTalent("t"), &data.talents[0]);
    EXPECT_EQ(data.findOrb("o"), &data.bonuses.orbs[0]);
    EXPECT_EQ(data.findAppearance("a"), &data.appearances[0]);

    // Ids compare byte for byte: no prefix, case or embedded-NUL matches.
    EXPECT_EQ(data.findSpell("X"), nullptr);
    EXPECT_EQ(data.findSpell("x "), nullptr);
    EXPECT_EQ(data.findSpell(std::string_view("x\0", 2)), nullptr);
    EXPECT_EQ(data.findClass(6), nullptr);
}

// Changes to a copy, or to the source after assignment, must not reach the other object. The
// nested glyph sub-effect checks that recursive effect lists are copied deeply.
TEST(GameDataModel, CopiesAreDeepInBothDirections)
{
    GameData source = twoClassesSharingSpellX();
    EffectDef glyph;
    glyph.type = EffectType::GLYPH;
    glyph.glyph.effects.push_back(EffectDef{});
    glyph.glyph.effects.back().min = 4;
    source.classes[0].spells[0].effects.push_back(glyph);
    source.sourceText = "text";
    // original snapshots source, so it can be compared after the copy is modified.
    const GameData original = source;

    GameData copy = source;
    copy.classes.erase(copy.classes.begin());
    copy.classes[0].spells[0].name = "renamed";
    copy.sourceText = "other";
    EXPECT_EQ(source, original);

    GameData assigned;
    assigned = source;
    // The source's nested glyph value and its talents change after the assignment; assigned must
    // still hold 4 and two talents.
    source.classes[0].spells[0].effects[0].glyph.effects[0].min = 99;
    source.talents.clear();
    EXPECT_EQ(assigned.classes[0].spells[0].effects[0].glyph.effects[0].min, 4);
    EXPECT_EQ(assigned.talents.size(), 2u);
    EXPECT_EQ(assigned.sourceText, "text");
    EXPECT_EQ(copy.classes.size(), 1u);
    EXPECT_EQ(copy.classes[0].spells[0].name, "renamed");
}

}  // namespace
}  // namespace sk::battle
