#pragma once

#include <string>

namespace sktest {

// Saves what an X window of the current display shows, as an image file (the
// format follows the extension). False when the window cannot be read.
bool saveWindowPicture(unsigned long windowId, const std::string& path);

} // namespace sktest
