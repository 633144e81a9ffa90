#pragma once

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <memory>

namespace sk {

// The off-screen picture of everything mirrored in the water, the size of the
// window, made on the first frame whose map has a liquid. Whatever happens to
// it, the liquid shader is always handed a live texture: the reflection when
// one exists, else a 1 x 1 transparent one. Main thread only.
class WaterReflections {
public:
    // Enabled when the liquid shader loaded.
    explicit WaterReflections(bool enabled);

    bool enabled() const { return enabled_; }
    // Whether this frame's pass drew.
    bool drawn() const { return drawn_; }
    void setDrawn(bool drawn) { drawn_ = drawn; }

    // Makes sure a texture of the window's size exists and says whether it
    // can be drawn into this frame. A window of zero size (minimised, in the
    // middle of a resize) only skips the frame; a texture that cannot be
    // made disables reflections for good.
    bool prepare(sf::Vector2u windowSize);
    // Drops the texture and turns reflections off for the rest of the run.
    void disable();

    // Null until a frame has needed it.
    sf::RenderTexture* target() { return texture_.get(); }
    const sf::RenderTexture* target() const { return texture_.get(); }
    // What the liquid shader samples as "u_reflection".
    const sf::Texture& sampled() const;

private:
    std::unique_ptr<sf::RenderTexture> texture_;
    sf::Texture blank_;
    bool enabled_ = false;
    bool drawn_ = false;
};

} // namespace sk
