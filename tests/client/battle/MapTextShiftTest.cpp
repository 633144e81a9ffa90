#include "client/battle/CastPreviewLabels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Texts drawn on the map beside a target move, by the least they must, off the HUD's panels and off the other
// fighters' name plates; a plate gives way to a panel, and both to the window's edges.
TEST(MapTextShift, movesOffOtherPlatesByTheLeastItMustAndGivesWayToPanels)
{
    struct Case {
        const char* what;
        sf::FloatRect box;
        std::vector<sf::FloatRect> panels;
        std::vector<sf::FloatRect> plates;
        sf::Vector2f shift;
    };
    const sf::Vector2f window(800, 600);
    const std::vector<Case> cases = {
        {"nothing in the way", {100, 100, 80, 20}, {}, {{300, 300, 50, 30}}, {0, 0}},
        {"a plate under it: the shorter way off is down", {100, 100, 80, 20}, {}, {{150, 90, 100, 30}}, {0, 26}},
        {"a plate by the window's right edge: up, not past the edge",
         {730, 100, 60, 20},
         {},
         {{700, 95, 96, 40}},
         {0, -31}},
        {"a plate and a panel below: up, off both", {100, 100, 80, 20}, {{0, 120, 800, 480}}, {{130, 90, 100, 30}}, {0, -36}},
        // Panels hem the text in around the plate: it stays over the plate rather than go under a panel.
        {"no place off the plate but under a panel",
         {100, 60, 80, 20},
         {{0, 0, 800, 40}, {0, 86, 800, 514}, {0, 0, 90, 600}, {260, 0, 540, 600}},
         {{150, 50, 100, 40}},
         {0, 0}},
        {"past the window's edge, and the plate where it would come back in", {760, 300, 80, 20}, {}, {{690, 295, 60, 40}}, {-44, -31}},
    };
    for (const Case& c : cases) {
        const sf::Vector2f shift = sk::mapTextShift(c.box, window, c.panels, c.plates);
        EXPECT_NEAR(shift.x, c.shift.x, 0.01f) << c.what;
        EXPECT_NEAR(shift.y, c.shift.y, 0.01f) << c.what;
    }
}

} // namespace
