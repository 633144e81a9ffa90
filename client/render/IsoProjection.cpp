#include "client/render/IsoProjection.h"

#include <cmath>

namespace sk {

sf::Vector2f isoProject(float x, float y)
{
    return {(x - y) * 60.0f + 60.0f, (x + y) * 30.0f + 30.0f};
}

sf::Vector2i pickCell(sf::Vector2f mapPoint)
{
    const float bx = (mapPoint.x - 60.0f) / 120.0f;
    const float by = (mapPoint.y - 30.0f) / 60.0f;
    return {static_cast<int>(std::floor(by + bx + 0.5f)), static_cast<int>(std::floor(by - bx + 0.5f))};
}

bool isCellOnMap(sf::Vector2i cell, int width, int height)
{
    return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height;
}

sf::Vector2f characterPixel(float x, float y)
{
    return {std::trunc((x * 120.0f - y * 120.0f) * 0.5f) + 60.0f, std::trunc((y * 60.0f + x * 60.0f) * 0.5f) + 30.0f};
}

} // namespace sk
