/*
 * Keeps the window-sized reflection render texture, creating it on demand and recreating it when
 * the window size changes. It also keeps the blank texture that sampled() falls back to.
 */
#include "client/render/WaterReflections.h"

#include <SFML/Graphics/Image.hpp>

#include <iostream>

namespace sk {

WaterReflections::WaterReflections(bool enabled) : enabled_(enabled)
{
    sf::Image transparent;
    // The fallback is made here, once, so sampled() can always return a loaded texture.
    transparent.create(1, 1, sf::Color::Transparent);
    blank_.loadFromImage(transparent);
}

bool WaterReflections::prepare(sf::Vector2u windowSize)
{
    if (!enabled_) {
        return false;
    }
    if (windowSize.x == 0 || windowSize.y == 0) {
        return false;
    }
    // A texture of the same size is reused; any change of size builds a new one.
    if (texture_ && texture_->getSize() == windowSize) {
        return true;
    }
    auto created = std::make_unique<sf::RenderTexture>();
    if (!created->create(windowSize.x, windowSize.y)) {
        std::cout << "Reflets de l'eau désactivés (texture de rendu indisponible)." << std::endl;
        // disable() also clears drawn_, so no later frame uses the old pass.
        disable();
        return false;
    }
    texture_ = std::move(created);
    return true;
}

void WaterReflections::disable()
{
    texture_.reset();
    enabled_ = false;
    drawn_ = false;
}

const sf::Texture& WaterReflections::sampled() const
{
    return texture_ ? texture_->getTexture() : blank_;
}

} // namespace sk
