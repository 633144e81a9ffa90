#pragma once

// Real pictures of the program's screens, for tests of the checks that tell
// one screen from another in a picture of the window. Each screen is built on
// a screen stage (ScreenStage.h) and run with a fixed frame duration; the
// frame just drawn is taken before it is displayed. The screen is then resized
// as a player does it, and taken again at each size, once it has laid itself
// out for the new size. Two runs give the same pixels.

#include "ScreenStage.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>
#include <vector>

namespace sktest {

// The window sizes, in the order each screen is taken: built at the first,
// then resized to each of the others.
const std::vector<sf::Vector2u>& gallerySizes();

struct GalleryPicture {
    GalleryScreen screen;
    sf::Vector2u size;
    sf::Image picture;
    // Why the picture does not show what it should (the screen handed over,
    // the window never took the size, ...); empty when it does.
    std::string fault;
};

// Whether the gallery can be made: there is a display to open the window on.
bool galleryPossible();

// Every screen of galleryScreens() at every size of gallerySizes(), screen by
// screen in that order. Made on the first call (some seconds) and kept for the
// life of the process; empty without a display or when the window cannot be
// opened. The working folder, the process-wide settings, the training options
// and the tabs the menus remember are left as they were found; the game data
// store holds the shipped game data afterwards.
const std::vector<GalleryPicture>& screenGallery();

// The picture of a screen at a size; null when the gallery has none.
const GalleryPicture* galleryPicture(GalleryScreen screen, sf::Vector2u size);

} // namespace sktest
