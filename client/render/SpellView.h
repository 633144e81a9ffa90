#pragma once

#include "client/render/AbstractSpellView.h"
#include "client/render/SpriteAtlas.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <string>

// An animated effect sprite played from an atlas of the atlas cache. The
// drawer places currentSprite() at the projected position plus heightOffset.
class SpellView : public sk::AbstractSpellView<sf::Sprite*> {
public:
    SpellView(int x, int y);

    // Takes the atlas of the path from the cache and starts from time 0; false
    // when the atlas has no frames (the view then shows nothing).
    bool setAnimation(const std::string& path);

    sf::Sprite* currentSprite() override;
    void update(float dt) override;
    // True without frames; never while looping; otherwise once every frame
    // has had its time.
    bool isFinished() const;

    const sk::SpriteAtlas* atlas() const { return atlas_; }

    float time = 0.0f;
    float fps = 24.0f;
    bool loop = false;
    // Position in cells (fractional between cells).
    float positionX = 0.0f;
    float positionY = 0.0f;
    // Map pixels added to the projected Y; negative lifts the sprite.
    float heightOffset = 0.0f;
    float scale = 1.0f;
    float rotation = 0.0f;
    // The point of the full (untrimmed) frame placed on the position, as
    // fractions of its width and height.
    float anchorX = 0.5f;
    float anchorY = 0.5f;
    sf::Color color = sf::Color::White;
    // False: on the ground, drawn in depth order with the map.
    bool topLayer = true;
    bool additive = false;

private:
    const sk::SpriteAtlas* atlas_ = nullptr;
    sf::Sprite sprite_;
};
