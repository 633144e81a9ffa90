/*
 * A fixed table, indexed by role, holds a normal swatch and a colour-blind swatch for each role:
 * RGBA plus the French colour name. One process-wide flag picks the variant. Every accessor goes
 * through swatch, which reads the flag at each call and maps out-of-range roles to role 0. The
 * team helpers build on the table's layout, where a team-2 row follows its team-1 row.
 */
#include "client/shell/Palette.h"

#include <array>

namespace sk {

namespace {

struct Swatch {
    sf::Uint8 r, g, b, a;
    const char* name;
};

struct PaletteRow {
    Swatch normal;
    Swatch colorBlind;
};

// The colour-blind variant avoids telling anything apart by red against green:
// team 2 turns orange and highlights move to blue, yellow and vermilion.
constexpr std::array<PaletteRow, Palette::roleCount> rows{{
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
}};

// A plain bool: nothing to destroy at exit.
bool& colorBlindSwitch() {
    static bool on = false;
    return on;
}

// Roles -1 or 23 both give row 0, the team colour, rather than reading outside the table.
const Swatch& swatch(int role) {
    if (role < 0 || role >= Palette::roleCount) {
        role = 0;
    }
    const PaletteRow& row = rows[static_cast<std::size_t>(role)];
    // The flag is read on every call, so the next lookup after setColorBlind already uses the
    // other variant.
    return colorBlindSwitch() ? row.colorBlind : row.normal;
}

} // namespace

sf::Color Palette::color(int role) {
    const Swatch& s = swatch(role);
    return {s.r, s.g, s.b, s.a};
}

const char* Palette::colorName(int role) {
    return swatch(role).name;
}

bool Palette::colorBlind() {
    return colorBlindSwitch();
}

void Palette::setColorBlind(bool on) {
    colorBlindSwitch() = on;
}

// Team 1 reads row 0 and team 2 reads row 1. Alpha is dropped, and any other team, 0 included, is
// white.
battle::Rgb Palette::teamColor(int team) {
    if (team != 1 && team != 2) {
        return {255, 255, 255};
    }
    const Swatch& s = swatch(team == 1 ? TeamColor : TeamColor + 1);
    return {s.r, s.g, s.b};
}

// Meaningful only for per-team roles (0, 2, 4, 6). teamRole(2, StartCells) is 7, but teamRole(2,
// DamageText) gives 22, which is HealText.
int Palette::teamRole(int team, int baseRole) {
    return team == 2 ? baseRole + 1 : baseRole;
}

// Only team 2's word depends on the mode. "bleus" does not change, matching row 0's name in both
// variants.
const char* teamPluralName(int team) {
    if (team == 2) {
        return Palette::colorBlind() ? "orange" : "rouges";
    }
    return "bleus";
}

// A fixed value that ignores the colour-blind flag.
battle::Rgb defaultHairColor() {
    return {108, 70, 35};
}

} // namespace sk
