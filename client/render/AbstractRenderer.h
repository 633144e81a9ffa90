#pragma once

#include "client/render/AbstractSpellView.h"
#include "client/render/RendererEventListener.h"

#include <algorithm>
#include <vector>

namespace sk {

class BaseCharacterModel;
class Map;

// Draws one battle map with what stands on it, once per frame; used with
// Sprite = sf::Sprite. Keeps the listeners that hear about the input it
// pumps (not owned, in registration order, each once).
template <typename Sprite>
class AbstractRenderer {
public:
    using EffectViews = std::vector<AbstractSpellView<Sprite*>*>;

    AbstractRenderer() = default;
    virtual ~AbstractRenderer() = default;
    AbstractRenderer(const AbstractRenderer&) = delete;
    AbstractRenderer& operator=(const AbstractRenderer&) = delete;

    // One frame: input, then the map, the models and the effect views (all
    // the caller's). The caller clears the window before and displays after.
    virtual void render(const Map& map, const std::vector<BaseCharacterModel*>& models, const EffectViews& effects,
                        float dt) = 0;

    void addListener(RendererEventListener* listener)
    {
        if (listener != nullptr && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
            listeners_.push_back(listener);
        }
    }
    void removeListener(RendererEventListener* listener)
    {
        listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
    }
    const std::vector<RendererEventListener*>& listeners() const { return listeners_; }

protected:
    std::vector<RendererEventListener*> listeners_;
};

} // namespace sk
