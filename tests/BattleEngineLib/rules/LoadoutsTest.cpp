/*
 * Checks the loadout and combo helpers. They cover the default and sanitized spell loadouts,
 * talent filtering, seeded shuffles whose exact results are pinned for std::mt19937, and
 * combosBetween. combosBetween pairs the spells that apply a state with the damage effects
 * carrying a combo bonus on that state. Small builders create classes, talents and nested effects,
 * and comboData describes a two-class setup whose combos are written out in full.
 */
#include "BattleEngineLib/rules/Loadouts.h"

#include "BattleEngineLib/rules/RulesTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace rulestest;
using sk::battle::ClassDef;
using sk::battle::ComboInfo;
using sk::battle::EffectDef;
using sk::battle::EffectType;
using sk::battle::combosBetween;
using sk::battle::defaultLoadout;
using sk::battle::sanitizeLoadout;
using sk::battle::shuffledSpellOrder;
using sk::battle::shuffledTalents;
using sk::battle::validTalents;

using Loadout = std::vector<std::int32_t>;
using Names = std::vector<std::string>;

// Loadouts hold spell indices into the class. The spell names only need to differ, and every spell
// uses range 1 to 1.
ClassDef classWithSpells(int id, int count) {
    ClassDef classDef;
    classDef.id = id;
    for (int i = 0; i < count; ++i) {
        classDef.spells.push_back(makeSpell("c" + std::to_string(id) + "s" + std::to_string(i), 1, 1));
    }
    return classDef;
}

// The default takes the first min(4, spell count) indices, so a class with no spells gives an
// empty loadout.
TEST(Loadouts, defaultIsTheFirstFourSpells) {
    EXPECT_EQ(defaultLoadout(classWithSpells(1, 0)), Loadout{});
    EXPECT_EQ(defaultLoadout(classWithSpells(1, 3)), (Loadout{0, 1, 2}));
    EXPECT_EQ(defaultLoadout(classWithSpells(1, 9)), (Loadout{0, 1, 2, 3}));
}

// A loadout is kept as given only when it has exactly min(4, spell count) distinct, in-range
// indices. A short or long list, a duplicate, or an index past the end or below zero falls back to
// the default.
TEST(Loadouts, sanitizeKeepsOnlyFullDistinctValidLoadouts) {
    struct Case {
        int spells;
        Loadout given;
        Loadout expected;
    };
    const Case cases[] = {
        {3, {2, 0, 1}, {2, 0, 1}},      {3, {2, 0}, {0, 1, 2}},       {3, {0, 1, 2, 3}, {0, 1, 2}},
        {3, {0, 0, 1}, {0, 1, 2}},      {3, {0, 1, 3}, {0, 1, 2}},    {6, {5, 4, 3, 2}, {5, 4, 3, 2}},
        {6, {5, 4, 3, -1}, {0, 1, 2, 3}}, {6, {}, {0, 1, 2, 3}},      {0, {}, {}},
        {0, {0}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sanitizeLoadout(classWithSpells(1, c.spells), c.given), c.expected) << c.spells << " spells";
    }
}

GameData dataWithTalents(const Names& ids) {
    GameData data;
    for (const std::string& id : ids) {
        sk::battle::TalentDef talent;
        talent.id = id;
        data.talents.push_back(talent);
    }
    return data;
}

// Talents keep their first-seen order. The unknown "x" and the repeated "a" are dropped, filling
// stops at the maximum, and a maximum of zero or less gives nothing.
TEST(Talents, validTalentsFiltersUnknownAndRepeatedUpToTheMaximum) {
    const GameData data = dataWithTalents({"a", "b", "c"});
    const Names given{"a", "x", "a", "b", "c"};
    EXPECT_EQ(validTalents(data, given, 2), (Names{"a", "b"}));
    EXPECT_EQ(validTalents(data, given, 0), Names{});
    EXPECT_EQ(validTalents(data, given, -3), Names{});
    EXPECT_EQ(validTalents(data, given, static_cast<int>(given.size())), (Names{"a", "b", "c"}));
}

// These exact orders depend on how many numbers the shuffle draws from the generator and how it
// uses them, so any change there changes them. Both pinned results come back in ascending order.
TEST(Shuffles, spellOrderIsPinnedForFixedSeeds) {
    std::mt19937 gen(42u);
    EXPECT_EQ(shuffledSpellOrder(classWithSpells(1, 6), gen), (Loadout{0, 1, 2, 5}));
    std::mt19937 other(3u);
    EXPECT_EQ(shuffledSpellOrder(classWithSpells(1, 9), other), (Loadout{0, 3, 7, 8}));
    // Four spells or fewer: all of them, sorted, and the generator still moves.
    std::mt19937 few(42u);
    EXPECT_EQ(shuffledSpellOrder(classWithSpells(1, 3), few), (Loadout{0, 1, 2}));
    // The pinned next draw shows how far the call advanced the generator, even though the result
    // needed no choice.
    EXPECT_EQ(few(), 4083286876u);
}

TEST(Shuffles, talentsArePinnedForAFixedSeed) {
    const GameData data = dataWithTalents({"a", "b", "c", "d", "e"});
    std::mt19937 gen(7u);
    // A count above the five talents returns all five. With the same seed, the first three match
    // the three-talent call.
    EXPECT_EQ(shuffledTalents(data, 3, gen), (Names{"a", "e", "b"}));
    std::mt19937 again(7u);
    EXPECT_EQ(shuffledTalents(data, 9, again), (Names{"a", "e", "b", "c", "d"}));
    std::mt19937 none(7u);
    EXPECT_EQ(shuffledTalents(data, -2, none), Names{});
}

// Combos -------------------------------------------------------------------------

EffectDef stateEffect(const std::string& state) {
    // A bare STATE effect that applies the named state.
    EffectDef effect;
    effect.type = EffectType::STATE;
    effect.state = state;
    return effect;
}

EffectDef comboStrike(const std::string& state, int percent, const std::string& name) {
    // A damage effect carrying a combo bonus on a state, with its percent and name.
    EffectDef effect = damageEffect();
    effect.combo.state = state;
    effect.combo.percent = percent;
    effect.combo.name = name;
    return effect;
}

SpellDef spellWith(const std::string& name, std::vector<EffectDef> effects) {
    SpellDef spell = makeSpell(name, 1, 1);
    spell.effects = std::move(effects);
    return spell;
}

EffectDef glyphOf(std::vector<EffectDef> effects) {
    // Glyphs hold sub-effects, so effects can nest to any depth.
    EffectDef glyph;
    glyph.type = EffectType::GLYPH;
    glyph.glyph.effects = std::move(effects);
    return glyph;
}

TEST(Combos, collectStatesWalksGlyphSubEffects) {
    EffectDef effect = glyphOf({stateEffect("burn"), glyphOf({stateEffect("deep"), stateEffect("burn")}), stateEffect("")});
    Names states{"x"};
    // collectStates appends after the existing "x" and walks nested glyphs depth-first in order.
    // It keeps the repeated "burn" and skips the empty state.
    effect.collectStates(states);
    EXPECT_EQ(states, (Names{"x", "burn", "deep", "burn"}));
    Names own;
    stateEffect("mark").collectStates(own);
    EXPECT_EQ(own, Names{"mark"});
}

// Class 1 marks "mark" (directly and via a glyph) and strikes on "stun"; class 2
// marks "stun" and strikes "mark" with two spells of the same combo name.
GameData comboData() {
    GameData data;
    ClassDef mage;
    mage.id = 1;
    // Two effects that do not count as strikes: the strike nested in the glyph of Glyphe piégé,
    // and the 0 percent strike in Sans bonus. combosBetween(1, 1) is empty even though class 1
    // also marks "mark".
    mage.spells = {
        spellWith("Marque", {stateEffect("mark")}),
        spellWith("Piège", {glyphOf({stateEffect("mark")})}),
        spellWith("Double marque", {stateEffect("mark"), stateEffect("mark")}),
        spellWith("Éclair", {comboStrike("stun", 20, "Foudre")}),
        spellWith("Glyphe piégé", {glyphOf({comboStrike("mark", 50, "Caché")})}),
        spellWith("Sans bonus", {comboStrike("mark", 0, "Nul")}),
    };
    ClassDef warrior;
    warrior.id = 2;
    // Frappe has two strikes on "mark" with the same combo name. The combo takes 30, the first
    // percent met, rather than 99 or Taille's 40. Coup orphelin finds no class that marks
    // "poison".
    warrior.spells = {
        spellWith("Assommer", {stateEffect("stun")}),
        spellWith("Frappe", {comboStrike("mark", 30, "Exécution"), comboStrike("mark", 99, "Exécution")}),
        spellWith("Taille", {comboStrike("mark", 40, "Exécution")}),
        spellWith("Coup orphelin", {comboStrike("poison", 25, "Venin")}),
    };
    data.classes = {mage, warrior};
    return data;
}

// Each combo lists each spell once, so Double marque and Frappe appear a single time. Combos
// marked by the first class come before those marked by the second, so swapping the arguments
// reverses the list.
TEST(Combos, betweenTwoClassesInBothDirections) {
    const GameData data = comboData();
    const std::vector<ComboInfo> expected = {
        {"Exécution", 30, "mark", 1, {"Marque", "Piège", "Double marque"}, 2, {"Frappe", "Taille"}},
        {"Foudre", 20, "stun", 2, {"Assommer"}, 1, {"Éclair"}},
    };
    EXPECT_EQ(combosBetween(data, 1, 2), expected);
    const std::vector<ComboInfo> reversed = {expected[1], expected[0]};
    EXPECT_EQ(combosBetween(data, 2, 1), reversed);
}

TEST(Combos, sameClassOnceAndUnknownClassNone) {
    GameData data = comboData();
    data.classes[1].spells.push_back(spellWith("Marque rouge", {stateEffect("mark")}));
    // With one class on both sides, a combo is reported once, not once per direction.
    const std::vector<ComboInfo> self = combosBetween(data, 2, 2);
    ASSERT_EQ(self.size(), 1u);
    EXPECT_EQ(self[0].markSpells, Names{"Marque rouge"});
    EXPECT_EQ(self[0].strikeSpells, (Names{"Frappe", "Taille"}));
    // An unknown class id on either side gives no combos.
    EXPECT_TRUE(combosBetween(data, 1, 42).empty());
    EXPECT_TRUE(combosBetween(data, 42, 1).empty());
    EXPECT_TRUE(combosBetween(data, 1, 1).empty());
}

}  // namespace
