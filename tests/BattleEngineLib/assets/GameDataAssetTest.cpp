// The shipped game data: read through the game-data reader and store, then
// held to the content rules (four classes of seven spells, full use of the
// effect kinds, shapes and launch patterns, combos between every pair of
// classes, orbs, talents, appearances, French texts and asset paths).

#include "ShippedContent.h"

#include "BattleEngineLib/content/AppearanceRules.h"
#include "BattleEngineLib/data/AssetPath.h"
#include "BattleEngineLib/data/GameDataEnums.h"
#include "BattleEngineLib/data/GameDataStore.h"
#include "BattleEngineLib/model/Badge.h"
#include "BattleEngineLib/rules/Loadouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace sk::assets_test {
namespace {

using battle::EffectDef;
using battle::EffectType;
using battle::SpellDef;
using battle::TargetFilter;

// Every test here reads the one shared shipped load; SetUp stops the test if that load reported an
// error.
class ShippedGameData : public ::testing::Test {
protected:
    // ASSERT in SetUp ends the test before its body uses data that failed to load.
    void SetUp() override { ASSERT_TRUE(shippedGameDataError().empty()) << shippedGameDataError(); }

    const battle::GameData& data = shippedGameData();
};

// Looks only at the spell's own effect list, not at effects held inside other effects.
bool isTerrainSpell(const SpellDef& spell)
{
    return std::any_of(spell.effects.begin(), spell.effects.end(), [](const EffectDef& effect) {
        return effect.type == EffectType::GLYPH || effect.type == EffectType::WALL;
    });
}

// Like isTerrainSpell, only the spell's own effect list is checked.
bool hasEffect(const SpellDef& spell, EffectType type)
{
    return std::any_of(spell.effects.begin(), spell.effects.end(),
                       [type](const EffectDef& effect) { return effect.type == type; });
}

TEST_F(ShippedGameData, StoreLoadsTheSameDataAsTheFileReader)
{
    GameDataStore store;
    const battle::GameData& held = store.ensureLoaded();
    EXPECT_TRUE(store.loaded());
    // The store's copy and the file reader's copy must compare equal field by field through
    // GameData's operator==.
    EXPECT_EQ(held, data);
    // The server sends the same document in "GD"; it must read the same way.
    GameDataStore fromServer;
    // sourceText is the document as it was read, so this reads it a second time through the text
    // path.
    EXPECT_TRUE(fromServer.loadFromText(data.sourceText));
    EXPECT_EQ(fromServer.data(), data);
}

TEST_F(ShippedGameData, FourClassesOfSevenSpellsWithOneTerrainSpellEach)
{
    struct Expected {
        int id;
        const char* key;
        const char* name;
    };
    const Expected expected[] = {{1, "mage", "Mage"}, {2, "archer", "Archer"}, {3, "protecteur", "Protecteur"},
                                 {4, "guerrier", "Guerrier"}};
    // ASSERT so that the loop's indexing of data.classes stays in range.
    ASSERT_EQ(data.classes.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const battle::ClassDef& classDef = data.classes[i];
        SCOPED_TRACE(classDef.name);
        EXPECT_EQ(classDef.id, expected[i].id);
        EXPECT_EQ(classDef.key, expected[i].key);
        EXPECT_EQ(classDef.name, expected[i].name);
        EXPECT_EQ(classDef.spells.size(), 7u);
        // Exactly one glyph or wall spell per class; a class with two terrain spells fails as
        // surely as one with none.
        EXPECT_EQ(std::count_if(classDef.spells.begin(), classDef.spells.end(), isTerrainSpell), 1);
        EXPECT_NE(classDef.passive.type, battle::PassiveType::NONE);
        EXPECT_GT(classDef.stats[static_cast<int>(battle::Stat::AP)], 0);
        EXPECT_GT(classDef.stats[static_cast<int>(battle::Stat::MP)], 0);
        // A fighter carries four of the seven spells.
        EXPECT_EQ(battle::defaultLoadout(classDef).size(), 4u);
    }
}

TEST_F(ShippedGameData, WarriorOpensWithTailladeAndCharge)
{
    // Looked up by id rather than by position, so a reordering of the classes still finds the
    // Guerrier.
    const battle::ClassDef* guerrier = data.findClass(4);
    ASSERT_NE(guerrier, nullptr);
    // at() throws if the class has fewer spells, which googletest reports as a failure.
    const SpellDef& taillade = guerrier->spells.at(0);
    EXPECT_EQ(taillade.name, "Taillade");
    EXPECT_EQ(taillade.rangeMin, 1);
    EXPECT_EQ(taillade.rangeMax, 1);
    EXPECT_TRUE(taillade.hasDirectDamage());

    const SpellDef& charge = guerrier->spells.at(1);
    EXPECT_EQ(charge.name, "Charge");
    EXPECT_EQ(charge.launch, battle::LaunchPattern::LINE);
    EXPECT_EQ(charge.rangeMin, 2);
    EXPECT_EQ(charge.rangeMax, 5);
    EXPECT_FALSE(charge.rangeModifiable);
    ASSERT_FALSE(charge.effects.empty());
    // The dash comes first, so the blow lands from the cell next to the target.
    EXPECT_EQ(charge.effects.front().type, EffectType::DASH);
    EXPECT_TRUE(charge.hasDirectDamage());
}

TEST_F(ShippedGameData, ClassesTogetherUseEveryEffectPassiveShapeAndLaunch)
{
    std::set<std::int32_t> effectTypes;
    std::set<std::int32_t> passives;
    std::set<std::int32_t> shapes;
    std::set<std::int32_t> launches;
    // Effect types are gathered through allEffects, while shapes come from each spell's zone and
    // from every glyph's own shape.
    for (const battle::ClassDef& classDef : data.classes) {
        passives.insert(static_cast<std::int32_t>(classDef.passive.type));
        for (const SpellDef& spell : classDef.spells) {
            launches.insert(static_cast<std::int32_t>(spell.launch));
            shapes.insert(static_cast<std::int32_t>(spell.zone.shape));
            for (const EffectDef* effect : allEffects(spell.effects)) {
                effectTypes.insert(static_cast<std::int32_t>(effect->type));
                if (effect->type == EffectType::GLYPH) {
                    shapes.insert(static_cast<std::int32_t>(effect->glyph.shape));
                }
            }
        }
    }
    // Every entry in the name tables must be used by some shipped class; a new enum value added to
    // a table without content using it fails here.
    for (const battle::EnumName& name : battle::kEffectTypeNames) {
        EXPECT_TRUE(effectTypes.contains(name.value)) << "type d'effet inutilisé : " << name.text;
    }
    for (const battle::EnumName& name : battle::kPassiveTypeNames) {
        // NONE is the only value exempt, since it means that a class has no passive.
        if (name.value != static_cast<std::int32_t>(battle::PassiveType::NONE)) {
            EXPECT_TRUE(passives.contains(name.value)) << "passif inutilisé : " << name.text;
        }
    }
    for (const battle::EnumName& name : battle::kShapeNames) {
        EXPECT_TRUE(shapes.contains(name.value)) << "forme inutilisée : " << name.text;
    }
    for (const battle::EnumName& name : battle::kLaunchPatternNames) {
        EXPECT_TRUE(launches.contains(name.value)) << "lancer inutilisé : " << name.text;
    }
}

TEST_F(ShippedGameData, EveryPairOfClassesHasACombo)
{
    // Visits each unordered pair once, b after a: four classes give six pairs.
    for (std::size_t a = 0; a < data.classes.size(); ++a) {
        for (std::size_t b = a + 1; b < data.classes.size(); ++b) {
            const std::vector<battle::ComboInfo> combos =
                battle::combosBetween(data, data.classes[a].id, data.classes[b].id);
            EXPECT_FALSE(combos.empty()) << data.classes[a].name << " et " << data.classes[b].name;
        }
    }
}

TEST_F(ShippedGameData, EveryComboStrikesAStateThatSomeSpellLays)
{
    // The states that spells lay are gathered from each spell's own effects through collectStates;
    // the combo check below walks allEffects.
    std::vector<std::string> laid;
    for (const battle::ClassDef& classDef : data.classes) {
        for (const SpellDef& spell : classDef.spells) {
            for (const EffectDef& effect : spell.effects) {
                effect.collectStates(laid);
            }
        }
    }
    for (const battle::ClassDef& classDef : data.classes) {
        for (const SpellDef& spell : classDef.spells) {
            for (const EffectDef* effect : allEffects(spell.effects)) {
                if (!effect->combo.state.empty()) {
                    // A combo whose state no spell lays could never trigger.
                    EXPECT_NE(std::find(laid.begin(), laid.end(), effect->combo.state), laid.end())
                        << spell.id << " frappe l'état « " << effect->combo.state << " » que rien ne pose";
                }
            }
        }
    }
}

// Action points a cast can hand back to its own caster: each positive AP
// change that can reach the caster counts for the casting turn and for every
// later turn it lasts (a change on the fighter whose turn it is spares the
// count at the end of that turn), and a glyph's once per turn it stays.
int actionPointsBackToCaster(const SpellDef& spell)
{
    // The caster can be inside the affected cells when the spell is cast on itself, has a zone of
    // some size, or may target a character that could be the caster.
    const bool casterInArea = spell.launch == battle::LaunchPattern::SELF || spell.zone.size > 0 ||
                              spell.target == battle::SpellTarget::ANY ||
                              spell.target == battle::SpellTarget::CHARACTER ||
                              spell.target == battle::SpellTarget::ALLY_OR_SELF;
    // A CASTER effect always counts. An ALLIES or ALL effect counts only when the caster can be in
    // the area, or when the effect sits under a glyph.
    const auto reaches = [&](const EffectDef& effect, bool onGlyph) {
        if (effect.targets == TargetFilter::CASTER) {
            return true;
        }
        const bool friendly = effect.targets == TargetFilter::ALLIES || effect.targets == TargetFilter::ALL;
        return friendly && (casterInArea || onGlyph);
    };
    // Counts the maximum AP gain once for the cast and once per turn it lasts; a negative duration
    // counts as zero. Example: max 2, duration 1 gives 2 × 2 = 4.
    const auto gain = [](const EffectDef& effect) {
        return effect.type == EffectType::STAT_MOD && effect.stat == battle::Stat::AP && effect.max > 0
                   ? effect.max * (1 + std::max(0, effect.duration))
                   : 0;
    };
    int total = 0;
    for (const EffectDef& effect : spell.effects) {
        if (reaches(effect, false)) {
            total += gain(effect);
        }
        if (effect.type == EffectType::GLYPH) {
            for (const EffectDef* sub : allEffects(effect.glyph.effects)) {
                if (reaches(*sub, true)) {
                    // A glyph's effects count once for each turn it stays, at least once: a glyph
                    // lasting 3 turns with a +1 AP effect of duration 0 gives 1 × 1 × 3 = 3.
                    total += gain(*sub) * std::max(1, effect.duration);
                }
            }
        }
    }
    return total;
}

TEST_F(ShippedGameData, NoSpellGivesBackAsManyActionPointsAsItCosts)
{
    for (const battle::ClassDef& classDef : data.classes) {
        for (const SpellDef& spell : classDef.spells) {
            // Strictly less than the cost, so that no spell can pay for itself and be recast
            // forever within a turn.
            EXPECT_LT(actionPointsBackToCaster(spell), spell.ap) << spell.id;
        }
    }
}

TEST(ActionPointLoop, CountsSelfBuffsForEveryTurnTheyLast)
{
    SpellDef spell;
    spell.ap = 3;
    spell.launch = battle::LaunchPattern::SELF;
    EffectDef boost;
    boost.type = EffectType::STAT_MOD;
    boost.stat = battle::Stat::AP;
    boost.targets = TargetFilter::ALLIES;
    boost.min = boost.max = 2;
    boost.duration = 1;
    spell.effects.push_back(boost);
    // The SELF launch puts the caster in the area, and the ALLIES boost then reaches it: 2 × (1 +
    // 1) = 4, above the cost of 3.
    EXPECT_EQ(actionPointsBackToCaster(spell), 4);

    // The same boost aimed only at a team-mate never reaches the caster.
    spell.launch = battle::LaunchPattern::CIRCLE;
    // Now the launch is not SELF, no zone size is set and the target is ALLY, so the caster is
    // outside the area and the ALLIES boost counts for nothing.
    spell.target = battle::SpellTarget::ALLY;
    EXPECT_EQ(actionPointsBackToCaster(spell), 0);
}

TEST_F(ShippedGameData, SpellIdsAreUnique)
{
    std::set<std::string> ids;
    for (const battle::ClassDef& classDef : data.classes) {
        for (const SpellDef& spell : classDef.spells) {
            // insert().second is false when the id was already seen, which flags a duplicate
            // across all classes.
            EXPECT_TRUE(ids.insert(spell.id).second) << spell.id;
        }
    }
}

TEST_F(ShippedGameData, TalentsIncludeGarde)
{
    // At least six talents, whatever else they hold.
    EXPECT_GE(data.talents.size(), 6u);
    const battle::TalentDef* garde = data.findTalent("garde");
    ASSERT_NE(garde, nullptr);
    EXPECT_EQ(garde->name, "Garde");
    // The tutorial shows what the dummy's shield absorbs: its "garde" gives one.
    EXPECT_TRUE(std::any_of(garde->effects.begin(), garde->effects.end(),
                            [](const EffectDef& effect) { return effect.type == EffectType::SHIELD && effect.min > 0; }));
    for (const battle::TalentDef& talent : data.talents) {
        // A talent must give some non-zero stat or at least one effect.
        const bool statBonus = std::any_of(talent.stats.begin(), talent.stats.end(), [](int v) { return v != 0; });
        EXPECT_TRUE(statBonus || !talent.effects.empty()) << talent.id << " ne donne rien";
    }
}

TEST_F(ShippedGameData, OrbsHealGiveActionPointsAndShield)
{
    // ASSERT on the count, since the tallies below assume exactly three orbs.
    ASSERT_EQ(data.bonuses.orbs.size(), 3u);
    int heals = 0, energies = 0, shields = 0;
    for (const battle::OrbDef& orb : data.bonuses.orbs) {
        SCOPED_TRACE(orb.id);
        heals += orb.heal > 0;
        energies += orb.ap > 0;
        shields += orb.shield > 0;
        // The bools add up as 0 or 1, so an orb with two bonuses or none fails.
        EXPECT_EQ((orb.heal > 0) + (orb.ap > 0) + (orb.shield > 0), 1) << "une orbe, un bonus";
        if (orb.shield > 0) {
            // A shield orb must last at least one turn.
            EXPECT_GE(orb.turns, 1);
        }
    }
    EXPECT_EQ(heals, 1);
    EXPECT_EQ(energies, 1);
    EXPECT_EQ(shields, 1);
}

TEST_F(ShippedGameData, AppearancesUnlockByWinsTitlesPuzzlesAndEveryAchievement)
{
    std::set<std::string> achievements;
    bool byWins = false, byMvp = false, byPuzzles = false;
    std::set<std::string> ids;
    for (const battle::AppearanceDef& appearance : data.appearances) {
        EXPECT_TRUE(ids.insert(appearance.id).second) << appearance.id;
        const battle::UnlockCondition& unlock = appearance.unlock;
        if (!unlock.achievement.empty()) {
            // An achievement-based unlock must name a badge that findBadge knows.
            EXPECT_NE(battle::findBadge(unlock.achievement), nullptr) << unlock.achievement;
            achievements.insert(unlock.achievement);
        }
        byWins = byWins || unlock.wins > 0;
        byMvp = byMvp || unlock.mvp > 0;
        byPuzzles = byPuzzles || unlock.puzzles > 0;
    }
    for (const battle::Badge& badge : battle::allBadges()) {
        // The reverse check: every badge unlocks at least one appearance.
        EXPECT_TRUE(achievements.contains(std::string(badge.id))) << "aucune apparence pour " << badge.id;
    }
    EXPECT_TRUE(byWins);
    EXPECT_TRUE(byMvp);
    EXPECT_TRUE(byPuzzles);

    // A new player has exactly one appearance; one who has done everything has them all.
    EXPECT_EQ(data.unlockedAppearances(battle::UnlockProgress{}).size(), 1u);
    battle::UnlockProgress everything;
    for (const battle::Badge& badge : battle::allBadges()) {
        everything.achievements.insert(std::string(badge.id));
    }
    // With 1000 wins and titles and puzzles enigme_0 to enigme_99 solved, every shipped appearance
    // must unlock; any threshold above these fails the check.
    everything.wins = 1000;
    everything.mvpTitles = 1000;
    for (int i = 0; i < 100; ++i) {
        everything.solvedPuzzles.insert("enigme_" + std::to_string(i));
    }
    EXPECT_EQ(data.unlockedAppearances(everything).size(), data.appearances.size());
}

TEST_F(ShippedGameData, RulesKeepTheirDefaultValues)
{
    // The shipped file must leave the rules at the values a default-constructed GameRules holds.
    EXPECT_EQ(data.rules, battle::GameRules{});
    EXPECT_EQ(data.bonuses.firstRound, battle::OrbBonusRules{}.firstRound);
    EXPECT_EQ(data.bonuses.every, battle::OrbBonusRules{}.every);
}

// Words that a French text must not carry without their accents.
constexpr const char* kUnaccented[] = {"degat", "dégats", "resistance", "portee", "energie", "allie ", "allies",
                                       "equipe", "tete", "eclair", "egide", "piege", "reparat", "desequilibr",
                                       "a distance", "deplac", "entrave"};

void expectFrench(const std::string& text, const std::string& what)
{
    EXPECT_FALSE(text.empty()) << what << " sans texte";
    // Lowers only ASCII capitals, one char at a time, so accented letters and their UTF-8 bytes
    // pass through unchanged.
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    // Plain substring search: "Dégâts" lowers to "dégâts", which contains no listed word, while
    // "Dégats" contains "dégats" and fails.
    for (const char* word : kUnaccented) {
        EXPECT_EQ(lower.find(word), std::string::npos) << what << " : « " << text << " » contient « " << word << " »";
    }
}

TEST_F(ShippedGameData, PlayerFacingTextsAreFrenchAndAccented)
{
    for (const battle::ClassDef& classDef : data.classes) {
        expectFrench(classDef.name, "classe");
        expectFrench(classDef.description, classDef.name);
        expectFrench(classDef.passive.name, classDef.name + " (passif)");
        expectFrench(classDef.passive.description, classDef.passive.name);
        for (const SpellDef& spell : classDef.spells) {
            expectFrench(spell.name, spell.id);
            expectFrench(spell.description, spell.id);
            for (const EffectDef* effect : allEffects(spell.effects)) {
                // Lasting effects and terrain are named in the HUD and the combat log.
                const bool lasting = effect->type == EffectType::STATE || effect->type == EffectType::STAT_MOD ||
                                     effect->type == EffectType::SHIELD || effect->type == EffectType::DOT ||
                                     effect->type == EffectType::HOT || effect->type == EffectType::GLYPH ||
                                     effect->type == EffectType::WALL;
                if (lasting) {
                    expectFrench(effect->name, spell.id + " (effet)");
                }
                if (!effect->combo.state.empty()) {
                    expectFrench(effect->combo.name, spell.id + " (combinaison)");
                }
            }
        }
    }
    for (const battle::TalentDef& talent : data.talents) {
        expectFrench(talent.name, talent.id);
        expectFrench(talent.description, talent.id);
    }
    for (const battle::OrbDef& orb : data.bonuses.orbs) {
        expectFrench(orb.name, orb.id);
    }
    for (const battle::AppearanceDef& appearance : data.appearances) {
        expectFrench(appearance.name, appearance.id);
    }
}

void expectAssetPath(const std::string& path, const std::string& prefix, const std::string& suffix,
                     const std::string& what)
{
    EXPECT_TRUE(battle::isAssetPath(path)) << what << " : " << path;
    EXPECT_TRUE(path.starts_with(prefix) && path.ends_with(suffix)) << what << " : " << path;
}

TEST_F(ShippedGameData, PicturesAndSoundsAreNamedAssetPaths)
{
    // The character pictures live in the folders the renderer reads per class.
    const char* folders[] = {"", "assets/Mage/", "assets/Archer/", "assets/Protecteur/", "assets/Warrior/"};
    for (const battle::ClassDef& classDef : data.classes) {
        // Bounds checked first so that folders[classDef.id] stays inside the array.
        ASSERT_GE(classDef.id, 1);
        ASSERT_LE(classDef.id, 4);
        EXPECT_EQ(classDef.graphicsPath, folders[classDef.id]);
        expectAssetPath(classDef.icon, "assets/ui/classes/" + classDef.key, ".png", classDef.name);
        expectAssetPath(classDef.preview, "assets/ui/classes/" + classDef.key + "_preview", ".png", classDef.name);
        for (std::size_t n = 0; n < classDef.spells.size(); ++n) {
            const SpellDef& spell = classDef.spells[n];
            // The icon follows the spell's position in its class: the Mage's third spell must use
            // "assets/ui/spells/mage_2.png".
            EXPECT_EQ(spell.icon, "assets/ui/spells/" + classDef.key + "_" + std::to_string(n) + ".png");
            expectAssetPath(spell.sound, "assets/sound/", ".ogg", spell.id);
            if (!spell.visual.impactSound.empty()) {
                expectAssetPath(spell.visual.impactSound, "assets/sound/", ".ogg", spell.id);
            }
            if (hasEffect(spell, EffectType::WALL)) {
                // Only spells with a wall effect among their own effects must name a block
                // picture.
                expectAssetPath(spell.visual.block, "assets/walls/", ".png", spell.id);
            }
            EXPECT_TRUE(spell.animation == "magical" || spell.animation == "physical") << spell.id;
        }
    }
    for (const battle::OrbDef& orb : data.bonuses.orbs) {
        EXPECT_EQ(orb.icon, "assets/ui/orbs/" + orb.id + ".png");
    }
}

} // namespace
} // namespace sk::assets_test
