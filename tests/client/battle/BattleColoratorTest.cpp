// Cell highlighting: which set wins the tint, the overlay and the hatching.

#include "client/battle/BattleColorator.h"

#include "client/shell/Palette.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using sk::BattleColorator;
using sk::Palette;
using sk::battle::Cell;

// Expected tint for a cell whose tint no set claims; every case that only sets an overlay expects
// it.
const sf::Color kWhite(255, 255, 255, 255);
// Fully transparent, the expected overlay when no overlay-producing set covers the cell.
const sf::Color kNone(0, 0, 0, 0);

// Each case fills a new colorator and puts one or two sets on the same cell, then checks which
// tint and which overlay win. The sets are often added with the lower-ranked one first. For
// example, "area over target" sets targets and then area, and area still supplies the overlay.
// Tint and overlay are resolved independently: outside ring plus path gives both a darkened tint
// and a translucent overlay, while path alone changes only the tint.
TEST(Colorator, PrecedenceOfTintAndOverlay)
{
    // what labels a failing case; fill applies the setters; tint and overlay are what tintAt and
    // overlayAt must return for the shared cell.
    struct Case {
        std::string what;
        std::function<void(BattleColorator&)> fill;
        sf::Color tint;
        sf::Color overlay;
    };
    // The one cell every case writes and reads, so precedence is decided within that cell alone.
    const Cell c(2, 3);
    const std::vector<Case> cases = {
        {"nothing", [](BattleColorator&) {}, kWhite, kNone},
        {"reachable and start", [c](BattleColorator& k) { k.setReachable({c}); k.setStartCells({c}, {}); },
         Palette::color(Palette::Reachable), kNone},
        {"outside ring and path", [c](BattleColorator& k) { k.setOutsideRing({c}); k.setPath({c}, false); },
         sf::Color(70, 62, 78, 255), sf::Color(10, 5, 20, 120)},
        {"hindered path", [c](BattleColorator& k) { k.setPath({c}, true); }, Palette::color(Palette::PathCut), kNone},
        {"path", [c](BattleColorator& k) { k.setPath({c}, false); }, Palette::color(Palette::Path), kNone},
        {"hover valid in area", [c](BattleColorator& k) { k.setArea({c}); k.setHover(c, true); }, kWhite,
         Palette::color(Palette::AimAllowed)},
        {"hover invalid", [c](BattleColorator& k) { k.setHover(c, false); }, kWhite, Palette::color(Palette::AimRefused)},
        {"area over target", [c](BattleColorator& k) { k.setTargets({c}); k.setArea({c}); }, kWhite, Palette::color(Palette::Area)},
        {"target over range", [c](BattleColorator& k) { k.setRange({c}); k.setTargets({c}); }, kWhite,
         Palette::color(Palette::Targets)},
        {"range over zone", [c](BattleColorator& k) { k.setZone({c}); k.setRange({c}); }, kWhite, Palette::color(Palette::Range)},
        {"enemy reach", [c](BattleColorator& k) { k.setFighterReach({c}, true); }, kWhite, Palette::color(Palette::EnemyReach)},
        {"allied reach", [c](BattleColorator& k) { k.setFighterReach({c}, false); }, kWhite, Palette::color(Palette::AllyReach)},
        {"zone", [c](BattleColorator& k) { k.setZone({c}); }, kWhite, Palette::color(Palette::ZoneCells)},
        {"team 2 start", [c](BattleColorator& k) { k.setStartCells({}, {c}); }, Palette::color(Palette::StartCells + 1), kNone},
        {"glyphs, later wins", [c](BattleColorator& k) {
             sk::battle::Glyph own;
             own.team = 1;
             own.cells = {c};
             sk::battle::Glyph other;
             other.team = 2;
             other.cells = {c};
             k.setGlyphs({other, own}, 1);
         },
         Palette::color(Palette::OwnGlyphs), kNone},
        {"glyph seen by a spectator", [c](BattleColorator& k) {
             sk::battle::Glyph own;
             own.team = 1;
             own.cells = {c};
             k.setGlyphs({own}, 0);
         },
         Palette::color(Palette::OtherGlyphs), kNone},
        {"cleared targeting keeps zone", [c](BattleColorator& k) {
             k.setZone({c});
             k.setRange({c});
             k.setHover(c, true);
             k.clearTargeting();
         },
         kWhite, Palette::color(Palette::ZoneCells)},
    };
    // A colorator is built per case so no set from an earlier case leaks into the next.
    for (const Case& k : cases) {
        BattleColorator colorator;
        k.fill(colorator);
        EXPECT_EQ(colorator.tintAt(c), k.tint) << k.what;
        EXPECT_EQ(colorator.overlayAt(c), k.overlay) << k.what;
    }
}

// hatchedAt follows the process-wide colour-blind flag in Palette. The same area cell is unhatched
// with the flag off and hatched with it on. Area and outside-ring cells hatch; target cells do
// not.
TEST(Colorator, HatchingOnlyInColourBlindModeForAreaAndRing)
{
    BattleColorator colorator;
    colorator.setArea({Cell(1, 1)});
    colorator.setOutsideRing({Cell(2, 2)});
    colorator.setTargets({Cell(3, 3)});
    // The flag is global, so its prior value is saved and put back; EXPECT failures do not abort,
    // so the restore still runs.
    const bool before = Palette::colorBlind();
    Palette::setColorBlind(false);
    EXPECT_FALSE(colorator.hatchedAt(Cell(1, 1)));
    Palette::setColorBlind(true);
    EXPECT_TRUE(colorator.hatchedAt(Cell(1, 1)));
    EXPECT_TRUE(colorator.hatchedAt(Cell(2, 2)));
    EXPECT_FALSE(colorator.hatchedAt(Cell(3, 3)));
    Palette::setColorBlind(before);
    // Hover is set only after the flag is restored, so the clearing check does not depend on
    // colour-blind mode.
    colorator.setHover(Cell(4, 4), true);
    colorator.clearTargeting();
    // clearTargeting resets the hover cell to (-1, -1), which marks that no cell is hovered, and
    // hoverValid reads true afterwards.
    EXPECT_EQ(colorator.hoverCell(), Cell(-1, -1));
    EXPECT_TRUE(colorator.hoverValid());
}

} // namespace
