#pragma once

#include <SFML/Graphics/Image.hpp>

#include <string>

namespace sktest {

// What an X window of the current display shows now; an image of size 0 when
// the window cannot be read.
sf::Image windowPicture(unsigned long windowId);

// Saves what an X window of the current display shows, as an image file (the
// format follows the extension). False when the window cannot be read.
bool saveWindowPicture(unsigned long windowId, const std::string& path);

} // namespace sktest
