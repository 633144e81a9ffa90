/*
 * Plays an effect animation from a cached atlas by elapsed time. update adds seconds,
 * currentSprite turns the time into a frame at fps and sets the shared sprite to it, and
 * isFinished compares the time with the animation's length. Until setAnimation gives an atlas with
 * frames, no sprite is returned.
 */
#include "client/render/SpellView.h"

#include "client/render/AtlasCache.h"

#include <algorithm>
#include <cmath>

SpellView::SpellView(int x, int y)
    : AbstractSpellView(x, y), positionX(static_cast<float>(x)), positionY(static_cast<float>(y))
{
}

bool SpellView::setAnimation(const std::string& path)
{
    atlas_ = &sk::AtlasCache::load(path);
    time = 0.0f;
    if (atlas_->frames.empty()) {
        return false;
    }
    sprite_.setTexture(atlas_->texture);
    return true;
}

void SpellView::update(float dt) { time += dt; }

bool SpellView::isFinished() const
{
    if (atlas_ == nullptr || atlas_->frames.empty()) {
        return true;
    }
    if (loop) {
        return false;
    }
    return time >= static_cast<float>(atlas_->frames.size()) / fps;
}

sf::Sprite* SpellView::currentSprite()
{
    if (atlas_ == nullptr || atlas_->frames.empty()) {
        return nullptr;
    }
    const long long count = static_cast<long long>(atlas_->frames.size());
    double elapsedFrames = std::floor(static_cast<double>(fps) * static_cast<double>(time));
    if (std::isnan(elapsedFrames)) {
        elapsedFrames = 0.0;
    }
    // Clamped before the conversion so a huge time cannot overflow it.
    const long long f = static_cast<long long>(std::clamp(elapsedFrames, -1e15, 1e15));
    // Looping wraps the frame number, otherwise it holds on the last frame, and negative times
    // show frame 0: 10 frames at 24 fps and time 0.5 give frame 12, shown as 2 when looping and 9
    // otherwise.
    long long index = loop ? f % count : std::min(f, count - 1);
    index = std::max(index, 0LL);
    const sk::AtlasFrame& frame = atlas_->frames[static_cast<std::size_t>(index)];

    sprite_.setTextureRect(sf::IntRect(frame.left, frame.top, frame.width, frame.height));
    sprite_.setOrigin(anchorX * frame.fullWidth - frame.offsetX, anchorY * frame.fullHeight - frame.offsetY);
    sprite_.setScale(scale, scale);
    sprite_.setRotation(rotation);
    sprite_.setColor(color);
    return &sprite_;
}
