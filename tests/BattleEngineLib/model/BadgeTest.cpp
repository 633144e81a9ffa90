/*
 * Checks the badge table and its lookup by id. The table holds nine rows in a fixed order with
 * non-empty texts, several ids return their French title and description, and findBadge answers
 * only an exact match of the whole id.
 */
#include "BattleEngineLib/model/Badge.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using sk::battle::allBadges;
using sk::battle::findBadge;

TEST(Badge, tableHoldsTheNineAchievementsInOrder) {
    const char* ids[] = {"first_blood",   "double_ko",     "combo_master", "demolisher", "guardian_angel",
                         "untouchable",   "last_standing", "zone_keeper",  "lightning"};
    const auto table = allBadges();
    ASSERT_EQ(table.size(), 9u);
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].id, ids[i]) << i;
        EXPECT_FALSE(table[i].title.empty()) << i;
        EXPECT_FALSE(table[i].description.empty()) << i;
    }
}

TEST(Badge, findBadgeGivesTheRowWithItsFrenchTexts) {
    struct Case {
        const char* id;
        const char* title;
        const char* description;
    };
    const Case cases[] = {
        {"first_blood", "Premier sang", "Premier ennemi mis hors combat du combat."},
        {"combo_master", "Maître des combos", "Au moins 2 combinaisons déclenchées."},
        {"guardian_angel", "Ange gardien", "Au moins 60 PV rendus ou protégés (soins et boucliers)."},
        {"last_standing", "Dernier debout", "Seul survivant de l'équipe gagnante."},
        {"lightning", "Victoire éclair", "Victoire en 5 tours ou moins."},
    };
    for (const auto& c : cases) {
        const auto* badge = findBadge(c.id);
        ASSERT_NE(badge, nullptr) << c.id;
        EXPECT_EQ(badge->title, c.title);
        EXPECT_EQ(badge->description, c.description);
    }
    // findBadge points into the same table that allBadges returns.
    EXPECT_EQ(findBadge("lightning"), &allBadges()[8]);
}

TEST(Badge, findBadgeRefusesIdsThatDifferInCaseLengthOrBytes) {
    // Each near miss, whether by case, an extra or missing character, or an empty id, must give
    // nullptr.
    for (const std::string id : {"Lightning", "lightning ", " lightning", "lightnin", "", "LIGHTNING"}) {
        EXPECT_EQ(findBadge(id), nullptr) << '"' << id << '"';
    }
    // An embedded NUL must not let a prefix match.
    EXPECT_EQ(findBadge(std::string("lightning\0x", 11)), nullptr);
}

} // namespace
