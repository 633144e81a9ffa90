#pragma once

#include "client/ui/Picture.h"

#include <SFML/Graphics/Color.hpp>

#include <memory>

namespace sk {

class CharacterView;

// A GUI widget that shows an animated character outside the map: the current
// frame of a character view, walking in place, recoloured through the same mask
// shader as the characters of a fight. Its own size is never used: the frame's
// top is at the widget's top and its anchor at the widget's left.
class PictureCharacterView : public ui::Picture {
public:
    using Ptr = std::shared_ptr<PictureCharacterView>;

    static Ptr create();

    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

    // Not owned: the owner replaces it on each class shown.
    CharacterView* view = nullptr;
    bool recolour = false;
    // Armour and hair.
    sf::Color colour1 = sf::Color::Black;
    sf::Color colour2 = sf::Color::Black;
    // The tallest the character may be drawn, in pixels; 0: its sheet's size.
    // Small windows have no room for a full-size character.
    float maxHeight = 0.f;
};

} // namespace sk
