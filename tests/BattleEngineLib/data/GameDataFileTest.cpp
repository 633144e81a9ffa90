/*
 * Checks GameData::parse and GameData::loadFile against JSON text. The shared valid fixture must
 * be read field by field. Each validation rule and each JSON library error must fail with the
 * prefixed French message, and a refused document must leave the target object equal to its
 * earlier copy. Small helpers wrap one class, spell or effect in a minimal document, so each case
 * varies only the part it tests. Further cases pin defaults and conversions, number clamping,
 * glyph nesting limits, the dropping of file paths outside the assets folder, round trips through
 * a dump, raw source bytes and the absence of exceptions on arbitrary text.
 */
#include "BattleEngineLib/data/GameData.h"

#include "BattleEngineLib/data/GameDataFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace sk::battle {
namespace {

// Every error that parse reports starts with this prefix. Cases either compare against the prefix
// plus an exact message or only check that the error begins with it.
const std::string kPrefix = "Données de jeu invalides : ";

// Documents built around one class, spell or effect, so each case shows only
// what it is about.
std::string withClass(const std::string& classJson) { return R"({"classes": [)" + classJson + "]}"; }

// The wrapping class has id 1 and a positive MAX_HP, so the class rules pass and only the spell
// under test can cause a refusal.
std::string withSpell(const std::string& spellJson)
{
    return withClass(R"({"id": 1, "name": "C", "stats": {"MAX_HP": 10}, "spells": [)" + spellJson + "]}");
}

// The wrapping spell has an id, so an effect error is not hidden behind the missing-id error a
// spell would otherwise give.
std::string withEffect(const std::string& effectJson) { return withSpell(R"({"id": "s", "effects": [)" + effectJson + "]}"); }

std::string readWholeFile(const std::string& path)
{
    // Binary mode keeps CR and LF bytes untouched, so the result can be compared byte for byte
    // with GameData::sourceText.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// EXPECT_TRUE is used here because ASSERT macros cannot return from a non-void function. After a
// refusal the test goes on with whatever the object holds, and the failure shows both the error
// and the input text.
GameData parseOrFail(const std::string& text)
{
    GameData data;
    std::string error;
    EXPECT_TRUE(data.parse(text, error)) << error << "\n" << text;
    return data;
}

// at() throws std::out_of_range instead of reading past the end when the parsed data holds no
// class, spell or effect.
const EffectDef& onlyEffect(const GameData& data) { return data.classes.at(0).spells.at(0).effects.at(0); }

// Pins values from every section of the valid fixture, reached through the find helpers, so a
// change to the fixture or to the reading of any one field shows here.
TEST(GameDataFile, FixtureIsReadCompletely)
{
    const GameData& data = test::fixtureGameData();
    EXPECT_EQ(data.version, 7);
    EXPECT_EQ(data.sourceText, readWholeFile(test::gameDataFixturePath("valid.json")));
    ASSERT_EQ(data.classes.size(), 3u);
    EXPECT_EQ(data.bonuses.orbs.size(), 3u);
    EXPECT_EQ(data.appearances.size(), 3u);
    EXPECT_EQ(data.talents.size(), 3u);

    // Most find results are asserted non-null before use. The lookups of weaken, class 3, swift,
    // shield, heal and default are dereferenced directly and rely on the fixture containing them.
    const ClassDef* warrior = data.findClass(1);
    ASSERT_NE(warrior, nullptr);
    EXPECT_EQ(warrior->key, "warrior");
    EXPECT_EQ(warrior->name, "Guerrier");
    EXPECT_EQ(warrior->icon, "assets/icons/classes/warrior.png");
    EXPECT_EQ(warrior->stats[statIndex(Stat::MAX_HP)], 120);
    EXPECT_EQ(warrior->stats[statIndex(Stat::EROSION)], 10);
    EXPECT_EQ(warrior->passive.type, PassiveType::LOW_HP_DAMAGE);
    EXPECT_EQ(warrior->passive.bonus2, 40);
    EXPECT_EQ(warrior->passive.stat, Stat::RESISTANCE);
    EXPECT_EQ(warrior->spells.size(), 5u);

    const SpellDef* strike = data.findSpell("strike");
    ASSERT_NE(strike, nullptr);
    EXPECT_EQ(strike->animation, "physical");
    EXPECT_EQ(strike->castsPerTurn, 2);
    EXPECT_EQ(strike->effects[0].combo.state, "marked");
    EXPECT_EQ(strike->effects[0].combo.name, "Exécution");
    EXPECT_TRUE(strike->effects[0].combo.consumes);
    EXPECT_EQ(strike->visual.impactSound, "assets/sound/spells/strike-hit.ogg");

    const SpellDef* warcry = data.findSpell("warcry");
    ASSERT_NE(warcry, nullptr);
    EXPECT_EQ(warcry->launch, LaunchPattern::SELF);
    EXPECT_EQ(warcry->rangeMin, 0);
    EXPECT_EQ(warcry->rangeMax, 0);
    EXPECT_EQ(warcry->animation, "magical");
    EXPECT_EQ(warcry->effects[0].max, 20);

    const SpellDef* bolt = data.findSpell("bolt");
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->name, "Éclair");
    EXPECT_EQ(bolt->rangeMin, 2);
    EXPECT_EQ(bolt->rangeMax, 6);
    EXPECT_TRUE(bolt->rangeModifiable);
    EXPECT_EQ(bolt->effects[0].combo.name, "marked");
    EXPECT_EQ(bolt->visual.projectile.effect, "bolt");
    EXPECT_FLOAT_EQ(bolt->visual.projectile.speed, 16.0f);
    EXPECT_FLOAT_EQ(bolt->visual.projectile.arc, 0.5f);

    const SpellDef* rune = data.findSpell("rune");
    ASSERT_NE(rune, nullptr);
    EXPECT_EQ(rune->zone.shape, Shape::CIRCLE);
    ASSERT_EQ(rune->effects[0].glyph.effects.size(), 1u);
    EXPECT_EQ(rune->effects[0].glyph.effects[0].targets, TargetFilter::ALL);
    EXPECT_EQ(rune->effects[0].glyph.effects[0].max, 8);

    const SpellDef* rampart = data.findSpell("rampart");
    ASSERT_NE(rampart, nullptr);
    EXPECT_EQ(rampart->effects[0].wall.hp, 30);
    EXPECT_EQ(rampart->zone.shape, Shape::PERPENDICULAR);
    EXPECT_EQ(rampart->visual.block, "assets/effects/rampart-block.png");

    const SpellDef* cleanse = data.findSpell("cleanse");
    ASSERT_NE(cleanse, nullptr);
    EXPECT_EQ(cleanse->effects[1].dispel, DispelPolarity::POSITIVE);
    EXPECT_EQ(data.findSpell("weaken")->effects[0].min, -2);
    EXPECT_EQ(data.findClass(3)->passive.type, PassiveType::ALLY_AURA);

    const TalentDef* focused = data.findTalent("focused");
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->stats[statIndex(Stat::INITIATIVE)], -5);
    EXPECT_EQ(data.findTalent("swift")->effects[0].stat, Stat::MP);
    EXPECT_EQ(data.findOrb("shield")->turns, 2);
    EXPECT_EQ(data.findOrb("heal")->name, "Orbe de soin");
    const AppearanceDef* gold = data.findAppearance("gold");
    ASSERT_NE(gold, nullptr);
    // The Rgb brace initializer is wrapped in parentheses because its commas would otherwise split
    // the macro arguments.
    EXPECT_EQ(gold->hair, (Rgb{200, 160, 40}));
    EXPECT_EQ(gold->unlock.wins, 3);
    EXPECT_EQ(gold->unlock.mvp, 1);
    EXPECT_FLOAT_EQ(gold->armorLight, 1.2f);
    EXPECT_EQ(data.findAppearance("default")->hair, (Rgb{108, 70, 35}));
}

// Collects the effect types used by the fixture's class spells and requires every entry of
// kEffectTypeNames among them. Adding an effect kind without a fixture spell that uses it fails
// here. Only top-level spell effects are walked; glyph sub-effects and talent effects are not
// counted.
TEST(GameDataFile, FixtureCoversEveryEffectKind)
{
    std::set<EffectType> kinds;
    for (const ClassDef& classDef : test::fixtureGameData().classes) {
        for (const SpellDef& spell : classDef.spells) {
            for (const EffectDef& effect : spell.effects) {
                kinds.insert(effect.type);
            }
        }
    }
    // The int value is cast back to EffectType for the lookup, and the failure names the missing
    // kind through text.
    for (const EnumName& kind : kEffectTypeNames) {
        EXPECT_TRUE(kinds.count(static_cast<EffectType>(kind.value))) << kind.text;
    }
}

// One validation case: a label for the failure output, the document to parse and the exact message
// expected after the prefix.
struct Refusal {
    const char* name;
    std::string document;
    std::string message;  // after "Données de jeu invalides : "
};

TEST(GameDataFile, EveryValidationRuleRefusesWithItsFrenchMessage)
{
    // Several cases pin the order between rules. Stats keys are checked in byte order, so "A" is
    // reported before "b". The wall rule comes before max < min, and spell errors come before the
    // class MAX_HP rule. A fractional MAX_HP of 0.9 is cut to 0 and refused. Enumeration names
    // must match their case exactly.
    const std::vector<Refusal> refusals = {
        {"enumeration in another case", withSpell(R"({"id": "s", "launch": "Circle"})"),
         R"(valeur inconnue pour "launch" : Circle)"},
        {"unknown effect type", withEffect(R"({"type": "BURN"})"), R"(valeur inconnue pour "type" : BURN)"},
        {"unknown passive type",
         withClass(R"({"id": 1, "stats": {"MAX_HP": 1}, "passive": {"type": "x"}, "spells": []})"),
         R"(valeur inconnue pour "type" : x)"},
        {"unknown zone shape", withSpell(R"({"id": "s", "zone": {"shape": "HEX"}})"),
         R"(valeur inconnue pour "shape" : HEX)"},
        {"unknown effect stat", withEffect(R"({"type": "STAT_MOD", "stat": "SPEED"})"),
         "caractéristique inconnue : SPEED"},
        {"unknown passive stat",
         withClass(R"({"id": 1, "stats": {"MAX_HP": 1}, "passive": {"stat": "ap"}, "spells": []})"),
         "caractéristique inconnue : ap"},
        {"unknown class stat", withClass(R"({"id": 1, "name": "Mage", "stats": {"MAX_HP": 1, "SPEED": 2}, "spells": []})"),
         "classe Mage : caractéristique inconnue SPEED"},
        {"unknown class stat without a class name", withClass(R"({"id": 1, "stats": {"speed": 2}, "spells": []})"),
         "classe  : caractéristique inconnue speed"},
        {"stats members are checked in byte order",
         withClass(R"({"id": 1, "name": "C", "stats": {"b": 1, "A": 1}, "spells": []})"),
         "classe C : caractéristique inconnue A"},
        {"combo on a heal", withEffect(R"({"type": "HEAL", "combo": {"state": "s", "percent": 10}})"),
         "combinaison sur un effet sans dégâts directs"},
        {"combo with percent 0", withEffect(R"({"type": "DAMAGE", "combo": {"state": "s", "percent": 0}})"),
         "combinaison sans état ou sans bonus"},
        {"combo with empty state", withEffect(R"({"type": "LIFESTEAL", "combo": {"state": "", "percent": 5}})"),
         "combinaison sans état ou sans bonus"},
        {"wall blocking nothing",
         withEffect(R"({"type": "WALL", "duration": 2, "wall": {"hp": 10, "move": false, "sight": false}})"),
         "mur sans PV, sans durée ou qui ne bloque rien"},
        {"wall without hit points", withEffect(R"({"type": "WALL", "duration": 2})"),
         "mur sans PV, sans durée ou qui ne bloque rien"},
        {"wall without duration", withEffect(R"({"type": "WALL", "wall": {"hp": 10}})"),
         "mur sans PV, sans durée ou qui ne bloque rien"},
        {"wall rule comes before max < min", withEffect(R"({"type": "WALL", "min": 5, "max": 1})"),
         "mur sans PV, sans durée ou qui ne bloque rien"},
        {"max below min", withEffect(R"({"min": 5, "max": 4})"), "effet avec max < min"},
        {"glyph sub-effect max below min",
         withEffect(R"({"type": "GLYPH", "glyph": {"effects": [{"min": 2, "max": 1}]}})"), "effet avec max < min"},
        {"range max below min", withSpell(R"({"id": "fire", "range": [2, 1]})"), "sort fire : portée max < portée min"},
        {"class without MAX_HP", withClass(R"({"id": 1, "name": "C", "stats": {"AP": 6}, "spells": []})"),
         "classe C : MAX_HP doit être positif"},
        {"MAX_HP fraction cut to 0", withClass(R"({"id": 1, "name": "C", "stats": {"MAX_HP": 0.9}, "spells": []})"),
         "classe C : MAX_HP doit être positif"},
        {"spell errors come before the MAX_HP rule",
         withClass(R"({"id": 1, "name": "C", "stats": {}, "spells": [{"id": "s", "range": [3, 2]}]})"),
         "sort s : portée max < portée min"},
        {"unknown talent stat",
         R"({"classes": [], "talents": [{"id": "t", "name": "Nom", "stats": {"POWER": 1, "SPEED": 1}}]})",
         "talent t : caractéristique inconnue SPEED"},
        {"duplicate talent", R"({"classes": [], "talents": [{"id": "t"}, {"id": "u"}, {"id": "t"}]})",
         "talent en double : t"},
    };
    // A full copy of the fixture gives a non-empty starting state, so a parse that cleared or
    // partly filled fields before refusing would break the equality check.
    const GameData before = test::fixtureGameData();
    for (const Refusal& refusal : refusals) {
        // A fresh copy for each case keeps one refusal from hiding the effect of another.
        GameData data = before;
        std::string error;
        EXPECT_FALSE(data.parse(refusal.document, error)) << refusal.name;
        EXPECT_EQ(error, kPrefix + refusal.message) << refusal.name;
        // Requires parse to be all-or-nothing: after a refusal the object must equal its state
        // before the call.
        EXPECT_EQ(data, before) << refusal.name << ": a refused document must change nothing";
    }
}

TEST(GameDataFile, LibraryErrorsAreReportedWithThePrefixAndChangeNothing)
{
    struct Case {
        const char* name;
        std::string document;
        std::string fragment;  // part of the JSON library's message
    };
    // Here the root must be an object with a classes key. Missing required keys, wrong value types
    // and short or non-array ranges are reported through the JSON library's exception text rather
    // than a custom message. Each fragment is a substring of that text.
    const std::vector<Case> cases = {
        {"empty object lacks classes", "{}", "key 'classes' not found"},
        {"root not an object", R"([{"classes": []}])", "type must be object, but is array"},
        {"syntax error", R"({"classes": [})", "parse_error"},
        {"text after the value", R"({"classes": []} x)", "parse_error"},
        {"empty text", "", "parse_error"},
        {"range with one element", withSpell(R"({"id": "s", "range": [3]})"), "array index 1 is out of range"},
        {"range not an array", withSpell(R"({"id": "s", "range": 3})"), "cannot use at() with number"},
        {"launch given as a number", withSpell(R"({"id": "s", "launch": 1})"), "type must be string, but is number"},
        {"stat given as a number", withEffect(R"({"stat": 4})"), "type must be string, but is number"},
        {"spell without id", withSpell(R"({"name": "s"})"), "key 'id' not found"},
        {"class without stats", withClass(R"({"id": 1, "spells": []})"), "key 'stats' not found"},
        {"class without spells", withClass(R"({"id": 1, "stats": {"MAX_HP": 1}})"), "key 'spells' not found"},
        {"class without id", withClass(R"({"stats": {"MAX_HP": 1}, "spells": []})"), "key 'id' not found"},
        {"stats not an object", withClass(R"({"id": 1, "stats": [1], "spells": []})"), "type must be object, but is array"},
        {"text key holding a number", withSpell(R"({"id": 5})"), "type must be string, but is number"},
        {"integer key holding text", withSpell(R"({"id": "s", "ap": "3"})"), "type must be number, but is string"},
        {"integer key holding null", withSpell(R"({"id": "s", "ap": null})"), "type must be number, but is null"},
        {"boolean key holding a number", withSpell(R"({"id": "s", "lineOfSight": 1})"), "type must be boolean"},
        {"list key holding an object", R"({"classes": {}})", "type must be array, but is object"},
        {"list element not an object", withSpell(R"({"id": "s", "effects": [1]})"), "type must be object, but is number"},
        {"combo without state", withEffect(R"({"combo": {"percent": 5}})"), "key 'state' not found"},
        {"orb without id", R"({"classes": [], "bonuses": {"orbs": [{"heal": 1}]}})", "key 'id' not found"},
        {"appearance without id", R"({"classes": [], "appearances": [{}]})", "key 'id' not found"},
        {"talent without id", R"({"classes": [], "talents": [{"name": "x"}]})", "key 'id' not found"},
        {"rules not an object", R"({"classes": [], "rules": 3})", "type must be object, but is number"},
        {"hair element not a number", R"({"classes": [], "appearances": [{"id": "a", "hair": [1, "x", 3]}]})",
         "type must be number, but is string"},
    };
    const GameData before = test::fixtureGameData();
    for (const Case& c : cases) {
        GameData data = before;
        std::string error;
        // The nested EXPECT_NO_THROW shows that parse catches the library's exceptions and turns
        // them into a false return instead of letting them escape.
        EXPECT_NO_THROW(EXPECT_FALSE(data.parse(c.document, error)) << c.name) << c.name;
        // rfind from position 0 only matches at the start, so a result of 0 means the error begins
        // with the prefix followed by the library's exception tag.
        EXPECT_EQ(error.rfind(kPrefix + "[json.exception.", 0), 0u) << c.name << ": " << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(data, before) << c.name;
    }
}

// Each block parses a small valid document and checks a default or a conversion that parse applies
// instead of refusing.
TEST(GameDataFile, DocumentedFallbacksAndConversions)
{
    {
        // A document holding only an empty classes list equals a default GameData, apart from
        // sourceText, which keeps the text as given.
        const GameData data = parseOrFail(R"({"classes": []})");
        GameData expected;
        expected.sourceText = R"({"classes": []})";
        EXPECT_EQ(data, expected);
    }
    {
        // Clamping is applied only where shown: firstRound 0 and every -2 both become 1, and
        // timeBankSeconds -5 becomes 0. maxRounds -3 is kept, and the absent turnSeconds keeps its
        // default of 40.
        const GameData data = parseOrFail(R"({"classes": [], "bonuses": {"firstRound": 0, "every": -2},
                                              "rules": {"timeBankSeconds": -5, "maxRounds": -3}})");
        EXPECT_EQ(data.bonuses.firstRound, 1);
        EXPECT_EQ(data.bonuses.every, 1);
        EXPECT_EQ(data.rules.timeBankSeconds, 0);
        EXPECT_EQ(data.rules.maxRounds, -3) << "no other rule is clamped";
        EXPECT_EQ(data.rules.turnSeconds, 40);
    }
    {
        // stats[0] is the MAX_HP slot, index 0 of the stat table. An absent passive leaves its
        // type at NONE.
        const GameData data = parseOrFail(withClass(R"({"id": 1, "stats": {"MAX_HP": 1}, "spells": []})"));
        EXPECT_EQ(data.classes.at(0).stats[0], 1);
        EXPECT_EQ(data.classes[0].passive.type, PassiveType::NONE);
    }
    {
        // A SELF launch forces the range to 0..0, so the range [2, 1], which is refused for other
        // launches, passes here.
        const GameData data = parseOrFail(withSpell(R"({"id": "s", "range": [2, 1], "launch": "SELF"})"));
        EXPECT_EQ(data.classes[0].spells[0].rangeMin, 0);
        EXPECT_EQ(data.classes[0].spells[0].rangeMax, 0);
    }
    {
        // Several conversions in one spell. A missing name falls back to the id. ap 2.9 becomes 2
        // and cooldown -2.9 becomes -2 by truncation. castsPerTurn true reads as 1. A missing
        // animation is filled with "magical", although a default SpellDef has it empty.
        const GameData data = parseOrFail(withSpell(R"({"id": "s", "range": [1, 4, 9], "ap": 2.9,
                                                         "cooldown": -2.9, "castsPerTurn": true, "visual": "x"})"));
        const SpellDef& spell = data.classes[0].spells[0];
        EXPECT_EQ(spell.name, "s");
        EXPECT_EQ(spell.rangeMax, 4) << "extra range elements are ignored";
        EXPECT_EQ(spell.ap, 2) << "fractions are cut toward zero";
        EXPECT_EQ(spell.cooldown, -2);
        EXPECT_EQ(spell.castsPerTurn, 1);
        EXPECT_EQ(spell.visual, SpellVisual{}) << "a visual that is not an object is ignored";
        EXPECT_EQ(spell.animation, "magical");
    }
    {
        // A projectile that is not an object is ignored and speed keeps its default of 12, while
        // the other visual keys are still read.
        const GameData data =
            parseOrFail(withSpell(R"({"id": "s", "visual": {"impact": "i", "projectile": [1, 2]}})"));
        EXPECT_EQ(data.classes[0].spells[0].visual.impact, "i");
        EXPECT_FLOAT_EQ(data.classes[0].spells[0].visual.projectile.speed, 12.0f);
    }
    // An effect with min and no max gets a max equal to min, 5 here.
    EXPECT_EQ(onlyEffect(parseOrFail(withEffect(R"({"min": 5})"))).max, 5);
    {
        // Wall move and sight default to true when absent, so giving only one of them leaves the
        // other blocking.
        const EffectDef wall = onlyEffect(parseOrFail(withEffect(R"({"type": "WALL", "duration": 2, "wall": {"hp": 10}})")));
        EXPECT_TRUE(wall.wall.move);
        EXPECT_TRUE(wall.wall.sight);
        EXPECT_TRUE(onlyEffect(parseOrFail(withEffect(
                                   R"({"type": "WALL", "duration": 1, "wall": {"hp": 1, "move": false}})")))
                        .wall.sight);
    }
    // A combo without a name takes its state as the name.
    EXPECT_EQ(onlyEffect(parseOrFail(withEffect(R"({"combo": {"state": "wet", "percent": 1}})"))).combo.name, "wet");
    {
        // A hair array shorter than three values keeps the default colour, and an appearance
        // without a name is named after its id.
        const GameData data = parseOrFail(R"({"classes": [], "appearances": [{"id": "a", "hair": [10, 20]},
                                               {"id": "b", "hair": [1, 2, 3], "name": "B"}]})");
        EXPECT_EQ(data.appearances[0].hair, (Rgb{108, 70, 35}));
        EXPECT_EQ(data.appearances[0].name, "a");
        EXPECT_EQ(data.appearances[1].hair, (Rgb{1, 2, 3}));
    }
    {
        // Both classes with the duplicate id 4 are kept, and findClass returns the first. spells
        // null is accepted, whereas a missing spells key is refused.
        const GameData data = parseOrFail(withClass(R"({"id": 4, "name": "A", "stats": {"MAX_HP": 1}, "spells": []},
                                                      {"id": 4, "name": "B", "stats": {"MAX_HP": 1}, "spells": null})"));
        ASSERT_EQ(data.classes.size(), 2u);
        EXPECT_EQ(data.findClass(4)->name, "A");
    }
    {
        const GameData data = parseOrFail("// comment\n{ /* block */ \"classes\": [], \"unknownKey\": 1, \"talents\": null }");
        EXPECT_TRUE(data.talents.empty());
    }
}

// Integer fields are clamped to int's range whatever form the literal takes: exponent, just past
// the 32-bit limit, unsigned 64-bit maximum, beyond 64 bits or fractional near the limit.
TEST(GameDataFile, NumbersOutOfRangeAreClamped)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        const char* literal;
        int expected;
    } cases[] = {
        {"1e10", kMax},
        {"-1e30", kMin},
        {"2147483648", kMax},
        {"-2147483649", kMin},
        {"4294967296", kMax},
        {"18446744073709551615", kMax},
        {"99999999999999999999999", kMax},
        {"-9223372036854775808", kMin},
        {"-99999999999999999999999", kMin},
        {"2147483647.9", kMax},
        {"-1e308", kMin},
        {"1.7976931348623157e308", kMax},
    };
    for (const auto& c : cases) {
        // ap serves as the probe integer field, and each literal is spliced into the spell object
        // as its value.
        const GameData data = parseOrFail(withSpell(std::string(R"({"id": "s", "ap": )") + c.literal + "}"));
        EXPECT_EQ(data.classes.at(0).spells.at(0).ap, c.expected) << c.literal;
    }

    // Double fields keep the full value, while float fields beyond float's range are clamped to
    // plus or minus the largest float rather than becoming infinity.
    const GameData floats = parseOrFail(R"({"classes": [], "rules": {"tackleApFactor": 1e308},
        "appearances": [{"id": "a", "armorLight": 1e300, "armorSaturation": -1e300}]})");
    EXPECT_DOUBLE_EQ(floats.rules.tackleApFactor, 1e308);
    EXPECT_EQ(floats.appearances[0].armorLight, std::numeric_limits<float>::max());
    EXPECT_EQ(floats.appearances[0].armorSaturation, -std::numeric_limits<float>::max());

    std::string error;
    GameData data;
    // 1e400 exceeds double's range, so nlohmann::json itself rejects it and parse reports that
    // with the prefix.
    EXPECT_FALSE(data.parse(R"({"classes": [], "version": 1e400})", error)) << "the library refuses overflow";
    EXPECT_EQ(error.rfind(kPrefix, 0), 0u);
}

// Wraps an innermost {"min": 1} in the given number of GLYPH effects, each holding one sub-effect.
// With levels 0 the result is just the innermost object.
std::string glyphNestedEffect(int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i) {
        text += R"({"type": "GLYPH", "glyph": {"effects": [)";
    }
    text += R"({"min": 1})";
    for (int i = 0; i < levels; ++i) {
        text += "]}}";
    }
    return text;
}

TEST(GameDataFile, GlyphNestingDeeperThanSixteenLevelsIsRefused)
{
    // Sixteen levels are accepted. The loop walks down one sub-effect per level and reaches the
    // innermost min.
    const GameData sixteen = parseOrFail(withEffect(glyphNestedEffect(16)));
    const EffectDef* effect = &onlyEffect(sixteen);
    for (int level = 0; level < 16; ++level) {
        ASSERT_EQ(effect->glyph.effects.size(), 1u) << level;
        effect = &effect->glyph.effects[0];
    }
    EXPECT_EQ(effect->min, 1);

    const std::string expected = kPrefix + "sous-effets de glyphe imbriqués sur plus de 16 niveaux";
    GameData refused;
    std::string refusal;
    // Seventeen levels trip the glyph limit, which has its own message.
    EXPECT_FALSE(refused.parse(withEffect(glyphNestedEffect(17)), refusal));
    EXPECT_EQ(refusal, expected);
    // Far deeper, the text itself is refused before any glyph is read.
    EXPECT_FALSE(refused.parse(withEffect(glyphNestedEffect(100000)), refusal));
    // find is used rather than equality because only this fragment of the message is checked.
    EXPECT_NE(refusal.find("imbrication de plus de 256 niveaux"), std::string::npos) << refusal;
    // The same limit holds for talents' effects.
    GameData data;
    std::string error;
    EXPECT_FALSE(data.parse(R"({"classes": [], "talents": [{"id": "t", "effects": [)" + glyphNestedEffect(17) + "]}]}",
                            error));
    EXPECT_EQ(error, expected);
    // An empty list at the limit nests nothing.
    std::string emptyAtLimit = glyphNestedEffect(16);
    // The innermost object, exactly 10 characters long, is replaced by a glyph with an empty
    // effects list. That gives 17 glyph objects but only 16 levels of sub-effects, and the
    // document passes, so the limit counts sub-effect levels, not glyph objects.
    emptyAtLimit.replace(emptyAtLimit.find(R"({"min": 1})"), 10, R"({"type": "GLYPH", "glyph": {"effects": []}})");
    EXPECT_TRUE(data.parse(withEffect(emptyAtLimit), error)) << error;
}

// Every file-path field of classes, spells, spell visuals and orbs goes through the same filter. A
// relative path under assets is kept, with an optional leading ./ and either slash. Empty,
// absolute, drive, UNC, parent-directory, bare-folder or outside-assets paths become an empty
// string; the document is not refused.
TEST(GameDataFile, FilePathsOutsideTheAssetsFolderAreDropped)
{
    const std::string safe = "assets/icons/a.png";
    const struct {
        const char* path;
        bool kept;
    } cases[] = {
        {"assets/icons/a.png", true},
        {"./assets/sound/x.ogg", true},
        {"assets\\icons\\a.png", true},
        {"", false},
        {"/etc/passwd", false},
        {"\\\\server\\share\\a.png", false},
        {"C:/Windows/a.png", false},
        {"C:a.png", false},
        {"assets/../client.json", false},
        {"assets/icons/../../x.png", false},
        {"assets\\..\\x.png", false},
        {"assets/..", false},
        {"icons/a.png", false},
        {"assets", false},
        {"assets/", false},
        {"assetsx/a.png", false},
        {"../assets/a.png", false},
        {"./../assets/a.png", false},
    };
    for (const auto& c : cases) {
        // dump() quotes and escapes the path, so backslashes become valid JSON string content.
        const std::string path = nlohmann::json(c.path).dump();
        const std::string document = R"({"classes": [{"id": 1, "stats": {"MAX_HP": 1}, "icon": )" + path +
                                     R"(, "preview": )" + path + R"(, "graphicsPath": )" + path +
                                     R"(, "spells": [{"id": "s", "icon": )" + path + R"(, "sound": )" + path +
                                     R"(, "visual": {"impactSound": )" + path + R"(, "block": )" + path +
                                     R"(}}]}], "bonuses": {"orbs": [{"id": "o", "icon": )" + path + "}]}}";
        const GameData data = parseOrFail(document);
        // A dropped path reads back as an empty string. The document still parses, since
        // parseOrFail expects success.
        const std::string expected = c.kept ? c.path : "";
        const ClassDef& classDef = data.classes.at(0);
        const SpellDef& spell = classDef.spells.at(0);
        for (const std::string* field : {&classDef.icon, &classDef.preview, &classDef.graphicsPath, &spell.icon,
                                         &spell.sound, &spell.visual.impactSound, &spell.visual.block,
                                         &data.bonuses.orbs.at(0).icon}) {
            EXPECT_EQ(*field, expected) << c.path;
        }
    }
    // Cue names are catalogue names, not files: they are kept as written.
    const GameData cues = parseOrFail(withSpell(R"({"id": "s", "fx": "../x", "visual": {"impact": "/x"}})"));
    EXPECT_EQ(cues.classes[0].spells[0].fx, "../x");
    EXPECT_EQ(cues.classes[0].spells[0].visual.impact, "/x");
}

// Parses the fixture's source with comments allowed and dumps it both compact and indented. Both
// forms must parse into data equal to the fixture once sourceText, which keeps each exact text, is
// set back.
TEST(GameDataFile, ReparsingTheDumpedDocumentGivesTheSameData)
{
    const GameData& original = test::fixtureGameData();
    // The fourth argument makes the library skip comments, so comments in the fixture text do not
    // fail this parse. The third keeps exceptions enabled.
    const nlohmann::json parsed = nlohmann::json::parse(original.sourceText, nullptr, true, true);
    const std::string compact = parsed.dump();
    const std::string indented = nlohmann::json::parse(compact).dump(2);
    // Confirms the indented text carries the same JSON as the compact text before both are fed to
    // GameData.
    EXPECT_EQ(nlohmann::json::parse(indented).dump(), compact);
    for (const std::string& text : {compact, indented}) {
        GameData again = parseOrFail(text);
        EXPECT_EQ(again.sourceText, text);
        // sourceText necessarily differs between the texts, so it is copied over before the full
        // comparison.
        again.sourceText = original.sourceText;
        EXPECT_EQ(again, original);
    }
}

// A missing file gets its own message with the path and no prefix. Syntax and validation failures
// read from files give the same prefixed messages as parse, and none of these cases changes the
// object.
TEST(GameDataFile, LoadFileReportsMissingAndInvalidFiles)
{
    const GameData before = test::fixtureGameData();
    {
        GameData data = before;
        std::string error;
        const std::string path = test::gameDataFixturePath("no-such-file.json");
        EXPECT_FALSE(data.loadFile(path, error));
        EXPECT_EQ(error, "Fichier introuvable : " + path);
        EXPECT_EQ(data, before);
    }
    {
        GameData data = before;
        std::string error;
        EXPECT_FALSE(data.loadFile(test::gameDataFixturePath("broken-syntax.json"), error));
        EXPECT_EQ(error.rfind(kPrefix + "[json.exception.parse_error", 0), 0u) << error;
        EXPECT_EQ(data, before);
    }
    {
        GameData data = before;
        std::string error;
        EXPECT_FALSE(data.loadFile(test::gameDataFixturePath("broken-no-max-hp.json"), error));
        EXPECT_EQ(error, kPrefix + "classe Fragile : MAX_HP doit être positif");
        EXPECT_EQ(data, before);
    }
}

TEST(GameDataFile, LoadFileKeepsTheRawBytesAsSourceText)
{
    // TempDir ends with a path separator, so the file name is appended directly.
    const std::string path = ::testing::TempDir() + "gamedata-crlf.json";
    const std::string text = "{\r\n  \"classes\": []\r\n}\r\n";
    {
        // Binary mode keeps CRLF from being translated on write, so the file holds exactly the
        // text.
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    GameData data;
    std::string error;
    ASSERT_TRUE(data.loadFile(path, error)) << error;
    // sourceText keeps the CR bytes, which shows loadFile reads without newline conversion.
    EXPECT_EQ(data.sourceText, text);
    // Reached only on success; the ASSERT above returns early on failure and leaves the file
    // behind.
    std::remove(path.c_str());
}

// Every input is malformed: NUL bytes, a non-UTF-8 byte prefix, an invalid byte inside a string
// id, 200000 open brackets, an unterminated comment, a duplicated classes key whose second value
// is a number, and bare tokens. Each must return false with the prefix and throw nothing.
TEST(GameDataFile, ParsingArbitraryTextNeverThrows)
{
    const std::string inputs[] = {
        std::string("\0\0\0", 3),
        "\xff\xfe{",
        R"({"classes": [{"id": 1, "stats": {"MAX_HP": 1}, "spells": [{"id": "\xff"}]}]})",
        std::string(200000, '['),
        "/* unterminated comment",
        "{\"classes\": [], \"classes\": 3}",
        "nan",
        "-",
    };
    for (const std::string& input : inputs) {
        GameData data;
        std::string error;
        bool ok = true;
        // ok starts true, so a throw, which skips the assignment, also fails the check that
        // follows.
        EXPECT_NO_THROW(ok = data.parse(input, error));
        EXPECT_FALSE(ok);
        EXPECT_EQ(error.rfind(kPrefix, 0), 0u);
    }
}

}  // namespace
}  // namespace sk::battle
