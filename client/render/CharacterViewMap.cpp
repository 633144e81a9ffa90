/*
 * Keeps one owned view per model address and checks on every lookup that the stored view still
 * points at that model. A stale entry left by a destroyed model is therefore treated as absent, or
 * replaced.
 */
#include "client/render/CharacterViewMap.h"

#include "client/render/TextureCache.h"

#include <iterator>
#include <set>
#include <string>

namespace sk {

CharacterView& CharacterViewMap::viewFor(BaseCharacterModel& model)
{
    // operator[] inserts an empty slot on the first request, and the check below fills it.
    std::unique_ptr<CharacterView>& slot = views_[&model];
    // A stored view that no longer shows this model belonged to a destroyed
    // model whose address has been taken again: it is replaced, never reused.
    if (!slot || slot->model() != &model) {
        slot.reset();
        slot = std::make_unique<CharacterView>(model);
    }
    return *slot;
}

void CharacterViewMap::preloadPictures(const std::vector<BaseCharacterModel*>& models) const
{
    std::set<std::string> folders;
    for (const BaseCharacterModel* model : models) {
        // Models that already have a live view are skipped, and the set reads each class folder
        // only once, however many fighters share it.
        if (model != nullptr && find(*model) == nullptr) {
            folders.insert(model->assetFolder());
        }
    }
    if (folders.empty()) {
        return;
    }
    std::vector<std::string> paths;
    for (const std::string& folder : folders) {
        const std::vector<std::string> pictures = CharacterView::picturePaths(folder);
        paths.insert(paths.end(), pictures.begin(), pictures.end());
    }
    TextureCache::instance().preload(paths);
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
        // erase returns the next iterator, so erasing while walking the map stays valid.
        it = (!it->second || it->second->model() == nullptr) ? views_.erase(it) : std::next(it);
    }
}

} // namespace sk
