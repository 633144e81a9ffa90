/*
 * Tests the French text the battle heads-up display writes for a fighter's panel, an active
 * effect, a spell and a cast preview, plus the icon cache. Each test builds its input with the
 * engine's effect test helpers and calls a static describer. It then compares the UTF-8 form of
 * the result with the expected text, either whole or by fragments that must or must not appear.
 * The fighter cases all start from describedFighter and change one field each, so the rest of the
 * expected text stays fixed.
 */
#include "BattleEngineLib/engine/EffectTestSupport.h"

#include "client/battle/BattleHud.h"
#include "client/battle/CastPreviewLabels.h"
#include "client/ui/String.h"

#include <gtest/gtest.h>

namespace {

using namespace effecttest;
using sk::battle::LaunchPattern;

// Lets the expectations be written as plain std::string literals with accented letters, compared
// byte for byte.
std::string utf8(const sf::String& text)
{
    return ui::toUtf8(text);
}

// Baseline fighter for every panel test; the first test pins its full text, so changing a value
// here changes that expectation too.
Fighter describedFighter()
{
    Fighter made = fighter(0, 1, Cell(1, 1));
    made.name = "Ysa";
    made.hp = 25;
    made.maxHp = 40;
    made.ap = 6;
    made.mp = 3;
    // Reads as "Réserve 12 s": the cases below show 12500 also gives 12 and 900 gives 0, so the
    // reserve is shown in whole seconds, rounded down.
    made.bank = 12000;
    setStat(made, Stat::POWER, 20);
    setStat(made, Stat::RESISTANCE, 10);
    setStat(made, Stat::LOCK, 2);
    setStat(made, Stat::DODGE, 1);
    setStat(made, Stat::RANGE, 0);
    return made;
}

TEST(HudDescriptions, fighterReadsItsStatisticsLineByLine)
{
    const GameData data = dataWith({});
    Fighter ysa = describedFighter();
    BattleState state = fightState({ysa}, {0});
    EXPECT_EQ(utf8(BattleHud::describeFighter(state, data, ysa)),
              "Ysa (Lame)\nPV 25/40\nPA 6   PM 3   Réserve 12 s\nPuissance 20%   Résistance 10%\n"
              "Tacle 2   Fuite 1   Portée +0");
}

TEST(HudDescriptions, fighterOptionalPiecesFollowTheirValues)
{
    GameData data = dataWith({});
    // A known talent, so the talents case can show a name ("Vigueur") beside an unknown id ("zz")
    // printed as it stands.
    data.talents.push_back({});
    data.talents.back().id = "t1";
    data.talents.back().name = "Vigueur";
    struct Case {
        const char* what;
        std::function<void(Fighter&)> change;
        const char* contains;
        const char* absent;
    };
    // A null `contains` or `absent` skips that check. The unknown class expects no "(" at all, so
    // the name is followed directly by the PV line.
    const Case cases[] = {
        {"reserve cut", [](Fighter& f) { f.bank = 12500; }, "Réserve 12 s", nullptr},
        {"reserve below a second", [](Fighter& f) { f.bank = 900; }, "   Réserve 0 s", nullptr},
        {"no reserve", [](Fighter& f) { f.bank = 0; }, nullptr, "Réserve"},
        {"shield", [](Fighter& f) { f.shield = 5; }, "PV 25/40\nBouclier 5 : absorbe les dégâts en premier\nPA",
         nullptr},
        {"talents, unknown shown by id", [](Fighter& f) { f.talents = {"t1", "zz"}; }, "\nTalents : Vigueur, zz",
         nullptr},
        {"unknown class", [](Fighter& f) { f.classId = 99; }, "Ysa\nPV", "("},
        {"disconnected", [](Fighter& f) { f.connected = false; }, "\n(déconnecté)", nullptr},
    };
    for (const Case& c : cases) {
        Fighter ysa = describedFighter();
        c.change(ysa);
        BattleState state = fightState({ysa}, {0});
        const std::string text = utf8(BattleHud::describeFighter(state, data, ysa));
        if (c.contains != nullptr) {
            EXPECT_NE(text.find(c.contains), std::string::npos) << c.what << ": " << text;
        }
        if (c.absent != nullptr) {
            EXPECT_EQ(text.find(c.absent), std::string::npos) << c.what << ": " << text;
        }
    }
}

TEST(HudDescriptions, aHostileEffectListIsCappedInTheFighterPanel)
{
    const GameData data = dataWith({});
    Fighter ysa = describedFighter();
    // 500 shields against the cap. The summary "+492" only matches a cap of 8, since 500 - 8 =
    // 492, and the line count expects one "\n- " line beyond the cap.
    for (int i = 0; i < 500; ++i)
        ysa.effects.push_back(shieldOf(i + 1, 3));
    BattleState state = fightState({ysa}, {0});
    const std::string text = utf8(BattleHud::describeFighter(state, data, ysa));
    std::size_t listed = 0;
    // Searching from at + 1 moves past each match, so every "\n- " is counted once.
    for (std::size_t at = text.find("\n- "); at != std::string::npos; at = text.find("\n- ", at + 1))
        ++listed;
    EXPECT_EQ(listed, BattleHud::kMaxListedEffects + 1);
    EXPECT_NE(text.find("+492 autres effets"), std::string::npos);
}

TEST(HudDescriptions, effectsByKindAndDuration)
{
    auto effect = [](EffectType kind, Stat stat, int value, int min, int turns) {
        ActiveEffect made;
        made.name = "Marque";
        made.kind = kind;
        made.stat = stat;
        made.value = value;
        made.min = min;
        made.turns = turns;
        return made;
    };
    struct Case {
        ActiveEffect effect;
        const char* text;
    };
    // The duration reads "ce tour" for both 0 and -3 turns. Power and erosion changes are shown as
    // percentages, MP and range as flat values, and a zero value is shown as "0" with no sign.
    const Case cases[] = {
        {effect(EffectType::SHIELD, Stat::POWER, 12, 0, 2), "Marque : bouclier 12 (2 tours)"},
        {effect(EffectType::DOT, Stat::POWER, 0, 4, 1), "Marque : 4 dégâts/tour (1 tour)"},
        {effect(EffectType::HOT, Stat::POWER, 0, 6, 3), "Marque : +6 PV/tour (3 tours)"},
        {effect(EffectType::STAT_MOD, Stat::POWER, 20, 0, 0), "Marque : +20 % puissance (ce tour)"},
        {effect(EffectType::STAT_MOD, Stat::MP, -1, 0, 1), "Marque : -1 PM (1 tour)"},
        {effect(EffectType::STAT_MOD, Stat::RANGE, 0, 0, 2), "Marque : 0 Portée (2 tours)"},
        {effect(EffectType::STAT_MOD, Stat::EROSION, 10, 0, 2), "Marque : +10 % érosion (2 tours)"},
        {effect(EffectType::STATE, Stat::POWER, 0, 0, -3), "Marque (ce tour)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(BattleHud::describeEffect(c.effect)), c.text);
}

TEST(HudDescriptions, spellTextsFollowTheirRules)
{
    SpellDef plain = spellOf("a", {}, 1, 6);
    plain.name = "Flèche";
    plain.ap = 3;
    plain.lineOfSight = true;
    plain.description = "Tire.";
    EXPECT_EQ(utf8(BattleHud::describeSpell(plain)), "Flèche\n3 PA - portée 1-6\n\nTire.");

    // A self-cast spell shows "sur soi" in place of its range.
    SpellDef self = plain;
    self.launch = LaunchPattern::SELF;
    EXPECT_EQ(utf8(BattleHud::describeSpell(self)), "Flèche\n3 PA - sur soi\n\nTire.");

    // Each changed field adds its own piece: "(modifiable)", "en ligne", "sans ligne de vue", a
    // cooldown line and a casts-per-turn line, in that order.
    SpellDef full = plain;
    full.rangeModifiable = true;
    full.launch = LaunchPattern::LINE;
    full.lineOfSight = false;
    full.cooldown = 2;
    full.castsPerTurn = 1;
    EXPECT_EQ(utf8(BattleHud::describeSpell(full)),
              "Flèche\n3 PA - portée 1-6 (modifiable) - en ligne - sans ligne de vue\nRelance : 2 tour(s)\n"
              "1 lancer(s) par tour\n\nTire.");
}

TEST(HudDescriptions, missingIconIsEmptyAndCachedOnce)
{
    // A missing file yields an empty texture rather than a failure. The address comparison shows
    // the second call returns the same cached object.
    ui::Texture& first = BattleHud::iconTexture("assets/none/missing-icon.png");
    EXPECT_TRUE(first.isEmpty());
    EXPECT_EQ(&first, &BattleHud::iconTexture("assets/none/missing-icon.png"));
}

TEST(CastPreviewText, labelsOfAnEntry)
{
    struct Case {
        const char* what;
        sk::battle::CastPreviewEntry entry;
        bool block;
        std::vector<std::string> texts;
    };
    auto entry = [](int dMin, int dMax, int aMin, int aMax, int hMin, int hMax, int sMin, int sMax, bool may,
                    bool sure, std::vector<std::string> lines) {
        sk::battle::CastPreviewEntry made;
        made.damageMin = dMin;
        made.damageMax = dMax;
        made.absorbedMin = aMin;
        made.absorbedMax = aMax;
        made.healMin = hMin;
        made.healMax = hMax;
        made.shieldMin = sMin;
        made.shieldMax = sMax;
        made.mayFall = may;
        made.surelyFalls = sure;
        made.lines = std::move(lines);
        return made;
    };
    // Damage 10 to 14 less 0 to 4 absorbed gives 10 at both ends, hence the single "-10 PV". With
    // `block` set, "Détruit possible" replaces "KO !".
    const Case cases[] = {
        {"absorbed evens the range", entry(10, 14, 0, 4, 0, 0, 0, 0, false, false, {}), false,
         {"-10 PV", "Bouclier -0 à 4"}},
        {"plain damage, certain KO", entry(8, 12, 0, 0, 0, 0, 0, 0, true, true, {"Gelé"}), false,
         {"KO !", "-8 à 12", "Gelé"}},
        {"wall may break", entry(5, 30, 0, 0, 0, 0, 0, 0, true, false, {}), true, {"Détruit possible", "-5 à 30"}},
        {"heal and shield", entry(0, 0, 0, 0, 6, 9, 5, 5, false, false, {}), false, {"+6 à 9", "Bouclier +5"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> texts;
        for (const auto& label : sk::castPreviewLabels(c.entry, c.block))
            texts.push_back(utf8(label.text));
        EXPECT_EQ(texts, c.texts) << c.what;
    }
    // The bounds are ordered before printing, and equal bounds print as one number.
    EXPECT_EQ(utf8(sk::formatRange(7, 3)), "3 à 7");
    EXPECT_EQ(utf8(sk::formatRange(4, 4)), "4");

    // 300 extra lines are cut down so that the total number of labels equals kMaxPreviewTextLines.
    const auto flood = entry(0, 0, 0, 0, 0, 0, 0, 0, false, false, std::vector<std::string>(300, "ligne"));
    EXPECT_EQ(sk::castPreviewLabels(flood, false).size(), sk::kMaxPreviewTextLines);
}

} // namespace
