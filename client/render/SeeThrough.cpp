/*
 * Works out the elliptic holes that let characters show through tall pictures drawn after them,
 * picks the holes that touch one picture, and draws the picture through the see-through shader.
 * seeThroughHole builds a hole from a character's cell position and plate height. SeeThrough::draw
 * takes the frame's hole list, selects by the sprite's bounds and diagonal, and then either cuts
 * the holes with the shader or, without it, draws a faded copy.
 */
#include "client/render/SeeThrough.h"

#include "client/render/IsoProjection.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>

namespace sk {

SeeThroughHole seeThroughHole(float x, float y, float plateHeight, int diagonal)
{
    // Heights below 60 count as 60, so a character without a picture still gets a hole. The hole
    // is centred half the height above the feet, 40 pixels wide on each side and 60% of the height
    // tall (at least 50): a height of 100 gives radii of 40 by 60.
    const float h = std::max(plateHeight, 60.0f);
    const sf::Vector2f feet = isoProject(x, y);
    return SeeThroughHole{{feet.x, feet.y - h / 2.0f}, {40.0f, std::max(0.6f * h, 50.0f)}, diagonal};
}

SeeThroughSelection selectSeeThroughHoles(const std::vector<SeeThroughHole>& holes, const sf::FloatRect& bounds,
                                          int diagonal)
{
    SeeThroughSelection selection;
    for (const SeeThroughHole& hole : holes) {
        // Holes past kMaxHoles are dropped, since the shader's arrays hold no more.
        if (selection.count == static_cast<int>(SeeThroughSelection::kMaxHoles)) {
            break;
        }
        if (hole.diagonal >= diagonal) {
            continue;
        }
        // Overlap is tested against the ellipse's bounding box, strictly, so a box that only
        // touches the picture's edge does not count.
        const bool overlapsX = std::min(hole.centre.x + hole.radius.x, bounds.left + bounds.width) >
                               std::max(hole.centre.x - hole.radius.x, bounds.left);
        const bool overlapsY = std::min(hole.centre.y + hole.radius.y, bounds.top + bounds.height) >
                               std::max(hole.centre.y - hole.radius.y, bounds.top);
        if (!overlapsX || !overlapsY) {
            continue;
        }
        selection.centres[static_cast<std::size_t>(selection.count)] = hole.centre;
        selection.radii[static_cast<std::size_t>(selection.count)] = hole.radius;
        ++selection.count;
    }
    return selection;
}

sf::Uint8 seeThroughFallbackAlpha(sf::Uint8 alpha)
{
    // About 43% of the alpha in integer arithmetic: 255 gives 110 and 100 gives 43.
    return static_cast<sf::Uint8>(alpha * 110 / 255);
}

SeeThrough::SeeThrough()
{
    if (sf::Shader::isAvailable()) {
        shaderLoaded_ = shader_.loadFromFile("./assets/shaders/liquid.vert", "./assets/shaders/seethrough.frag");
    }
}

bool SeeThrough::draw(sf::RenderTarget& target, const sf::Sprite& sprite, int diagonal)
{
    if (holes_.empty()) {
        return false;
    }
    const SeeThroughSelection selection = selectSeeThroughHoles(holes_, sprite.getGlobalBounds(), diagonal);
    if (selection.count == 0) {
        return false;
    }
    if (!shaderLoaded_) {
        sf::Sprite faded(sprite);
        sf::Color color = faded.getColor();
        color.a = seeThroughFallbackAlpha(color.a);
        faded.setColor(color);
        target.draw(faded);
        return true;
    }
    shader_.setUniform("texture", sf::Shader::CurrentTexture);
    // Whole arrays are passed, and u_count tells how many entries the selection filled.
    shader_.setUniformArray("u_holes", selection.centres.data(), selection.centres.size());
    shader_.setUniformArray("u_radii", selection.radii.data(), selection.radii.size());
    shader_.setUniform("u_count", selection.count);
    target.draw(sprite, &shader_);
    return true;
}

} // namespace sk
