#pragma once

#include "BattleEngineLib/data/GameData.h"

#include <SFML/Graphics/Color.hpp>

namespace sk {

// The colours of both teams and of every kind of highlighted cell and floating
// number, each in a normal and a colour-blind variant, with the French word
// that names it in help texts ("case bleue", "en orange"). Drawing code asks
// in every frame, so switching the mode recolours everything at once.
// Main thread only.
class Palette {
public:
    // Rows of the table. A per-team row is followed by its team 2 row
    // (see teamRole).
    enum Role : int {
        TeamColor = 0,          // character recolouring, team mark, turn-order text
        TurnCardBackground = 2, // turn-order card
        EndTableName = 4,       // fighter names in the end-of-fight table
        StartCells = 6,
        Reachable = 8,
        Path = 9,
        PathCut = 10,
        AimAllowed = 11,
        AimRefused = 12,
        Area = 13,
        Targets = 14,
        Range = 15,
        EnemyReach = 16,
        AllyReach = 17,
        ZoneCells = 18,
        OwnGlyphs = 19,
        OtherGlyphs = 20,
        DamageText = 21,
        HealText = 22,
    };
    static constexpr int roleCount = 23;

    // The role's colour in the current variant; a role outside 0-22 gives role 0.
    static sf::Color color(int role);
    // The French name of that colour, with the same rule for roles out of range.
    static const char* colorName(int role);

    static bool colorBlind();
    static void setColorBlind(bool on);

    // Role 0 for team 1, role 1 for team 2 (alpha left out), white otherwise.
    static battle::Rgb teamColor(int team);
    // baseRole + 1 for team 2, baseRole for any other team.
    static int teamRole(int team, int baseRole);
};

// "rouges" for team 2 ("orange" in colour-blind mode), "bleus" for the others.
const char* teamPluralName(int team);

// Hair colour of characters whose appearance is unknown.
battle::Rgb defaultHairColor();

} // namespace sk
