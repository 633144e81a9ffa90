#include "client/render/CharacterViewMap.h"

#include <iterator>

namespace sk {

CharacterView& CharacterViewMap::viewFor(BaseCharacterModel& model)
{
    std::unique_ptr<CharacterView>& slot = views_[&model];
    // A stored view that no longer shows this model belonged to a destroyed
    // model whose address has been taken again: it is replaced, never reused.
    if (!slot || slot->model() != &model) {
        slot.reset();
        slot = std::make_unique<CharacterView>(model);
    }
    return *slot;
}

CharacterView* CharacterViewMap::find(const BaseCharacterModel& model) const
{
    auto found = views_.find(&model);
    if (found == views_.end() || !found->second || found->second->model() != &model) {
        return nullptr;
    }
    return found->second.get();
}

void CharacterViewMap::forget(const BaseCharacterModel& model) { views_.erase(&model); }

void CharacterViewMap::dropDetached()
{
    for (auto it = views_.begin(); it != views_.end();) {
        it = (!it->second || it->second->model() == nullptr) ? views_.erase(it) : std::next(it);
    }
}

} // namespace sk
