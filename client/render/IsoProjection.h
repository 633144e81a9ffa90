#pragma once

#include <SFML/System/Vector2.hpp>

namespace sk {

// Size of one cell's diamond in map pixels (the coordinate space of the
// renderer's view).
constexpr float kCellPixelWidth = 120.0f;
constexpr float kCellPixelHeight = 60.0f;

// The scale at which a character's sheet frames are drawn on the map. What is
// measured over a character (its plate, its see-through hole) uses it too, so
// that the measure never depends on how a frame happened to be drawn last.
constexpr float kCharacterScale = 0.4f;

// The map-pixel point of a cell position; fractional positions (a character
// between two cells) are allowed. Cell (0, 0) has its centre at (60, 30);
// growing x goes down-right on screen, growing y down-left.
sf::Vector2f isoProject(float x, float y);

// The cell whose diamond holds the map point. Points above or left of the
// map give negative coordinates; the caller checks them with isCellOnMap.
sf::Vector2i pickCell(sf::Vector2f mapPoint);

bool isCellOnMap(sf::Vector2i cell, int width, int height);

// Where a character (or its plate) stands, truncated toward zero to a whole
// pixel so that sprites drawn at kCharacterScale do not shimmer while walking.
sf::Vector2f characterPixel(float x, float y);

} // namespace sk
