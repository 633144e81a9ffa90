#pragma once

#include <SFML/Graphics/Color.hpp>

namespace sk {

struct MapCell;

// What the renderer asks of every drawn cell in every frame (the battle
// screen's highlighting). Without one, tiles are drawn white-tinted with no
// diamond and no stripes.
class CellColorator {
public:
    // Multiplied into the tile picture.
    virtual sf::Color tintColor(const MapCell& cell) = 0;
    // The diamond drawn over the cell; alpha 0 means none.
    virtual sf::Color overlayColor(const MapCell& cell) = 0;
    // Diagonal stripes over the cell.
    virtual bool isHatched(const MapCell& cell) = 0;

protected:
    ~CellColorator() = default;
};

} // namespace sk
