#pragma once

namespace sk {

// An animated effect sprite on the map; used with Sprite = sf::Sprite*.
template <typename Sprite>
class AbstractSpellView {
public:
    AbstractSpellView(int x, int y) : cellX(x), cellY(y) {}
    virtual ~AbstractSpellView() = default;

    AbstractSpellView(const AbstractSpellView&) = delete;
    AbstractSpellView& operator=(const AbstractSpellView&) = delete;

    // The sprite to draw now (position left to the drawer), or none.
    virtual Sprite currentSprite() = 0;
    virtual void update(float dt) = 0;

    int cellX = 0;
    int cellY = 0;
};

} // namespace sk
