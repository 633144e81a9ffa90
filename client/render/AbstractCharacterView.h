#pragma once

namespace sk {

class BaseCharacterModel;

// The animated picture of a character model; used with Frame = sf::Sprite*.
// The model is not owned. A view whose model has been destroyed is detached:
// model() is null and it shows nothing.
template <typename Frame>
class AbstractCharacterView {
public:
    explicit AbstractCharacterView(BaseCharacterModel* model) : model_(model) {}
    virtual ~AbstractCharacterView() = default;

    AbstractCharacterView(const AbstractCharacterView&) = delete;
    AbstractCharacterView& operator=(const AbstractCharacterView&) = delete;

    // The frame to draw now, or none.
    virtual Frame currentFrame() = 0;
    virtual void update(float dt) = 0;

    BaseCharacterModel* model() const { return model_; }

protected:
    BaseCharacterModel* model_ = nullptr;
};

} // namespace sk
