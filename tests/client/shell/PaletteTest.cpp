/*
 * Tests the palette's process-wide colour-blind switch and the colour and French name it gives
 * each role. A table holds each role's expected colour and name with the switch off and with it
 * on. Other tests check that out-of-range roles fall back to role zero, how team colours, plural
 * names and team role offsets behave, that three roles keep their names across both variants, and
 * the default hair colour. Because every test shares the switch, the fixture turns it off after
 * each one.
 */
#include "client/shell/Palette.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sk::Palette;

// Every test leaves the process-wide switch as it found it: off.
class PaletteTest : public ::testing::Test {
protected:
    void TearDown() override { Palette::setColorBlind(false); }
};

// One expected colour as plain ints, plus the name that colorName must return for it.
struct Expected {
    int r, g, b, a;
    const char* name;
};

struct Row {
    Expected normal;
    Expected colorBlind;
};

// Indexed by role: row i holds role i's colour with the switch off, then with it on. The array
// size ties the number of rows to roleCount.
const Row table[Palette::roleCount] = {
    {{0, 166, 214, 255, "bleue"}, {20, 130, 210, 255, "bleue"}},
    {{120, 17, 17, 255, "rouge"}, {230, 159, 0, 255, "orange"}},
    {{40, 80, 170, 210, "bleue"}, {0, 90, 160, 210, "bleue"}},
    {{160, 40, 40, 210, "rouge"}, {190, 105, 0, 210, "orange"}},
    {{150, 200, 255, 255, "bleue"}, {120, 190, 255, 255, "bleue"}},
    {{255, 160, 150, 255, "rouge"}, {255, 190, 90, 255, "orange"}},
    {{70, 140, 255, 255, "bleue"}, {86, 160, 233, 255, "bleue"}},
    {{255, 90, 80, 255, "rouge"}, {240, 170, 40, 255, "orange"}},
    {{150, 240, 150, 255, "verte"}, {90, 200, 160, 255, "verte"}},
    {{80, 230, 90, 255, "verte"}, {0, 170, 130, 255, "verte"}},
    {{255, 160, 40, 255, "orange"}, {240, 228, 66, 255, "jaune"}},
    {{255, 205, 40, 175, "jaune"}, {240, 228, 66, 175, "jaune"}},
    {{45, 45, 55, 150, "grise"}, {45, 45, 55, 150, "grise"}},
    {{255, 60, 40, 140, "rouge"}, {213, 94, 0, 150, "vermillon"}},
    {{40, 130, 255, 140, "bleue"}, {0, 114, 178, 150, "bleue"}},
    {{150, 205, 255, 75, "bleu clair"}, {86, 180, 233, 80, "bleu clair"}},
    {{255, 140, 40, 85, "orange"}, {230, 159, 0, 95, "orange"}},
    {{60, 200, 230, 85, "turquoise"}, {86, 180, 233, 90, "bleu ciel"}},
    {{255, 200, 40, 95, "jaune"}, {240, 228, 66, 95, "jaune"}},
    {{120, 230, 230, 255, "cyan"}, {86, 180, 233, 255, "bleu ciel"}},
    {{200, 120, 255, 255, "violette"}, {213, 94, 0, 255, "vermillon"}},
    {{255, 80, 70, 255, "rouge"}, {255, 130, 40, 255, "orange"}},
    {{110, 255, 110, 255, "verte"}, {90, 220, 170, 255, "vert bleuté"}},
};

// Compares one role's colour and name under the switch's current setting, tagging any failure with
// the role number.
void expectRole(int role, const Expected& e) {
    const sf::Color c = Palette::color(role);
    EXPECT_EQ(c, sf::Color(static_cast<sf::Uint8>(e.r), static_cast<sf::Uint8>(e.g), static_cast<sf::Uint8>(e.b),
                           static_cast<sf::Uint8>(e.a)))
        << "role " << role;
    EXPECT_STREQ(Palette::colorName(role), e.name) << "role " << role;
}

TEST_F(PaletteTest, everyRoleHasItsNormalAndColourBlindColourAndName) {
    EXPECT_FALSE(Palette::colorBlind());
    for (int role = 0; role < Palette::roleCount; ++role) {
        expectRole(role, table[role].normal);
    }
    Palette::setColorBlind(true);
    EXPECT_TRUE(Palette::colorBlind());
    for (int role = 0; role < Palette::roleCount; ++role) {
        expectRole(role, table[role].colorBlind);
    }
}

TEST_F(PaletteTest, rolesOutOfRangeGiveRoleZero) {
    for (bool on : {false, true}) {
        Palette::setColorBlind(on);
        // Covers the first index past the table's 23 rows, a small negative, a large value and
        // both ends of int.
        for (int role : {23, -1, 1000, -2147483647 - 1, 2147483647}) {
            EXPECT_EQ(Palette::color(role), Palette::color(0)) << role;
            EXPECT_STREQ(Palette::colorName(role), Palette::colorName(0)) << role;
        }
    }
}

TEST_F(PaletteTest, teamColourFollowsTheSwitchAndIsWhiteForOtherTeams) {
    using sk::battle::Rgb;
    // With the switch off, teams 1 and 2 take the normal colours of table rows 0 and 1.
    EXPECT_EQ(Palette::teamColor(1), (Rgb{0, 166, 214}));
    EXPECT_EQ(Palette::teamColor(2), (Rgb{120, 17, 17}));
    EXPECT_STREQ(sk::teamPluralName(2), "rouges");
    Palette::setColorBlind(true);
    EXPECT_EQ(Palette::teamColor(1), (Rgb{20, 130, 210}));
    EXPECT_EQ(Palette::teamColor(2), (Rgb{230, 159, 0}));
    EXPECT_STREQ(sk::teamPluralName(2), "orange");
    // Any team other than 1 and 2 gets white, and its plural name falls back to team 1's "bleus";
    // this is checked with the switch on.
    for (int team : {0, 3, -1}) {
        EXPECT_EQ(Palette::teamColor(team), (Rgb{255, 255, 255})) << team;
        EXPECT_STREQ(sk::teamPluralName(team), "bleus") << team;
    }
    EXPECT_STREQ(sk::teamPluralName(1), "bleus");
}

TEST_F(PaletteTest, teamRoleAddsOneForTeamTwoOnly) {
    struct Case {
        int team, base, expected;
    };
    // For example, team 2 with base 4 gives 5, while teams 3 and -2 keep 4: only team 2 shifts the
    // role.
    const Case cases[] = {{1, 0, 0}, {2, 0, 1}, {2, 4, 5}, {3, 4, 4}, {0, 2, 2}, {2, 2, 3}, {-2, 4, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(Palette::teamRole(c.team, c.base), c.expected) << c.team << "," << c.base;
    }
}

TEST_F(PaletteTest, aimedCellRolesKeepTheirNamesAcrossVariants) {
    // Role 12 is the same in both variants; 11 and 18 change colour, not name.
    for (int role : {11, 12, 18}) {
        Palette::setColorBlind(false);
        const sf::Color normal = Palette::color(role);
        const std::string normalName = Palette::colorName(role);
        Palette::setColorBlind(true);
        EXPECT_EQ(normalName, Palette::colorName(role)) << role;
        if (role == 12) {
            EXPECT_EQ(normal, Palette::color(role));
        } else {
            EXPECT_NE(normal, Palette::color(role)) << role;
        }
    }
}

TEST_F(PaletteTest, defaultHairIsBrown) {
    EXPECT_EQ(sk::defaultHairColor(), (sk::battle::Rgb{108, 70, 35}));
}

} // namespace
