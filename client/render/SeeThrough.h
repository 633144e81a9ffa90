#pragma once

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Shader.hpp>

#include <array>
#include <cstddef>
#include <vector>

namespace sf {
class RenderTarget;
class Sprite;
}

namespace sk {

// An elliptic window, in map pixels, around a character that tall pictures
// nearer to the viewer leave open so the character shows through them.
struct SeeThroughHole {
    sf::Vector2f centre;
    sf::Vector2f radius;
    // The character's draw-order diagonal: only pictures of later diagonals
    // open the hole.
    int diagonal = 0;
};

// The holes that apply to one picture, as the shader takes them.
struct SeeThroughSelection {
    static constexpr std::size_t kMaxHoles = 8;
    std::array<sf::Glsl::Vec2, kMaxHoles> centres{};
    std::array<sf::Glsl::Vec2, kMaxHoles> radii{};
    int count = 0;
};

// The hole of a character at a cell position whose idle picture, with its
// plate margin, is plateHeight tall (0 or less when it has no such picture):
// the same height its plate stands on (CharacterView::plateHeight).
SeeThroughHole seeThroughHole(float x, float y, float plateHeight, int diagonal);

// The first kMaxHoles holes, in list order, of a diagonal before `diagonal`
// whose box overlaps the picture's bounds on both axes (strictly).
SeeThroughSelection selectSeeThroughHoles(const std::vector<SeeThroughHole>& holes, const sf::FloatRect& bounds,
                                          int diagonal);

// Alpha of the translucent copy drawn when the see-through shader is missing.
sf::Uint8 seeThroughFallbackAlpha(sf::Uint8 alpha);

// The holes of one frame and the shader that cuts them. The renderer fills
// the list once per frame, then draws its tall tiles, walls and orbs through
// it. Main thread only.
class SeeThrough {
public:
    // Loads "./assets/shaders/liquid.vert" with "./assets/shaders/seethrough.frag"
    // when the graphics driver has shaders.
    SeeThrough();

    bool shaderLoaded() const { return shaderLoaded_; }
    std::vector<SeeThroughHole>& holes() { return holes_; }
    const std::vector<SeeThroughHole>& holes() const { return holes_; }

    // Draws the sprite with holes when at least one applies and says whether
    // it drew; on false the caller draws the sprite plainly.
    bool draw(sf::RenderTarget& target, const sf::Sprite& sprite, int diagonal);

private:
    std::vector<SeeThroughHole> holes_;
    sf::Shader shader_;
    bool shaderLoaded_ = false;
};

} // namespace sk
