#pragma once

#include <SFML/Config.hpp>

namespace sf {
class Texture;
}

namespace sk {

// A wall block or an orb that the battle screen places on a cell for one
// frame; the renderer draws the picture among the map in depth order and the
// hit-point bar above everything.
struct OverlaySprite {
    // Cell position.
    float x = 0.0f;
    float y = 0.0f;
    // Not owned; none means only the bar is drawn.
    const sf::Texture* texture = nullptr;
    // The texture point placed on the cell's centre.
    float originX = 0.0f;
    float originY = 0.0f;
    sf::Uint8 alpha = 255;
    // The bar is drawn only when maxHp > 0.
    int hp = 0;
    int maxHp = 0;
    // How far above the cell's centre the bar sits.
    float barHeight = 0.0f;
};

} // namespace sk
