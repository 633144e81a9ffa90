#pragma once

// A picture of a fight drawn before its heads-up display was laid out for the window: every widget of the
// display still sits at the window's top-left corner at the size it was made with, the combat log among them,
// 320 x 180 and framed in its border colour. Laid out, the log is 440 x 200 at the bottom left, and nothing
// of the display comes nearer that corner than 15 pixels.

#include "support/PictureReading.h"

#include <SFML/Graphics/Image.hpp>

namespace hudtest {

inline bool hudNotLaidOut(const sf::Image& picture)
{
    const auto logBorder = [](sf::Color c) { return sktest::near(c, sf::Color(80, 80, 100), 6); };
    // The right and bottom sides of the log's frame, clear of the texts and buttons also left in that corner.
    constexpr int kRight = 319;
    constexpr int kBottom = 179;
    return sktest::lineShare(picture, kRight, 60, 110, false, logBorder) >= 0.9 &&
           sktest::lineShare(picture, 120, kBottom, 190, true, logBorder) >= 0.9;
}

} // namespace hudtest
