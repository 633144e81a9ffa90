#pragma once

// The colours that tell the four classes apart in their emblems, portraits
// and spell-icon frames, in the order of the game data's classes.

#include "pictures/Canvas.h"

#include <array>

namespace assetgen::pictures {

struct ClassStyle {
    const char* key;  // the game data's class key, used in the picture names
    Rgba colour;      // the class colour: frames, banners, glows
    Rgba deep;        // a dark shade of it, for backgrounds
};

inline const std::array<ClassStyle, 4>& classStyles() {
    static const std::array<ClassStyle, 4> styles{{
        {"mage", Rgba::hex(0x9A6CFF), Rgba::hex(0x1E1240)},
        {"archer", Rgba::hex(0x5CC45A), Rgba::hex(0x10301A)},
        {"protecteur", Rgba::hex(0xF0C04A), Rgba::hex(0x2E2410)},
        {"guerrier", Rgba::hex(0xE2503A), Rgba::hex(0x3A100C)},
    }};
    return styles;
}

} // namespace assetgen::pictures
