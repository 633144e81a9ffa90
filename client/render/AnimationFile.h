#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>
#include <vector>

namespace sk {

// One line of a ".anim.odrel" frame list: "left;top;width;height;originX;feet"
// where feet is the distance of the character's feet above the rectangle's
// bottom edge.
struct AnimationFrame {
    sf::IntRect rect;
    // (originX, height - feet): the feet, in the frame's own pixels.
    sf::Vector2f origin;
};

// The frames of a frame-list text, one per non-empty line, in file order.
// Fields are decimal integers (blanks before them and anything after the
// digits are ignored; no digits reads 0). A line of fewer than six fields is
// not a frame and is skipped.
std::vector<AnimationFrame> parseAnimationFrames(const std::string& text);

// The frame sprites of the sheet base + ".png" cut by base + ".anim.odrel";
// a mirrored list is flipped horizontally around each frame's origin. A frame
// list that cannot be opened gives an empty list and the log line
// "Echec de l'ouverture du fichier " + base + ".anim.odrel". The sheet comes
// from the texture cache, so the sprites stay valid for the whole run.
std::vector<sf::Sprite> loadAnimation(const std::string& base, bool mirrored);

} // namespace sk
