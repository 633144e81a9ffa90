#pragma once

#include "client/render/CharacterView.h"

#include <map>
#include <memory>
#include <vector>

namespace sk {

// The character views an owner (the renderer) made for its models, keyed by
// model. A model may be destroyed while its view is kept (a screen rebuilds its
// models): the view is then detached, and a new model that happens to take the
// same address gets a fresh view instead of the stale one, so no view ever
// reaches a model that is gone. Main thread only.
class CharacterViewMap {
public:
    // The view of the model, made the first time it is asked for (or again
    // when the stored view belongs to a model that has been destroyed).
    CharacterView& viewFor(BaseCharacterModel& model);
    // Reads ahead, all at once, the pictures of the models that have no view
    // yet (null entries are skipped), so that building their views finds
    // every sheet and mask in the texture cache.
    void preloadPictures(const std::vector<BaseCharacterModel*>& models) const;
    // The live view of the model, or null.
    CharacterView* find(const BaseCharacterModel& model) const;
    // Destroys the view of the model, if any.
    void forget(const BaseCharacterModel& model);
    // Destroys the views whose model has been destroyed.
    void dropDetached();
    void clear() { views_.clear(); }
    std::size_t size() const { return views_.size(); }

private:
    std::map<const BaseCharacterModel*, std::unique_ptr<CharacterView>> views_;
};

} // namespace sk
