/*
 * Keeps one SpriteAtlas per path in a process-wide map, reading path + ".txt" and path + ".png"
 * the first time the path is asked for. A failed read still stores an atlas, without frames, so
 * later loads return it without touching the files.
 */
#include "client/render/AtlasCache.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace sk {

namespace {

std::unique_ptr<SpriteAtlas> readAtlas(const std::string& path)
{
    auto atlas = std::make_unique<SpriteAtlas>();
    std::ifstream file(path + ".txt", std::ios::binary);
    if (file) {
        std::ostringstream text;
        text << file.rdbuf();
        atlas->frames = parseAtlasText(text.str(), path);
    }
    // When no frames were parsed, the texture is not even loaded; when the texture fails, the
    // parsed frames are dropped, so an empty frame list is the one mark of failure.
    if (atlas->frames.empty() || !atlas->texture.loadFromFile(path + ".png")) {
        std::cout << "Animation introuvable ou vide : " << path << std::endl;
        atlas->frames.clear();
    }
    atlas->texture.setSmooth(true);
    return atlas;
}

} // namespace

std::map<std::string, std::unique_ptr<SpriteAtlas>>& AtlasCache::atlases()
{
    // Never destroyed: textures must not outlive the graphics context at exit.
    static auto* cache = new std::map<std::string, std::unique_ptr<SpriteAtlas>>();
    return *cache;
}

const SpriteAtlas& AtlasCache::load(const std::string& path)
{
    auto& cache = atlases();
    auto found = cache.find(path);
    if (found != cache.end()) {
        return *found->second;
    }
    // The atlas lives behind a unique_ptr, so the reference handed out keeps its address when
    // later paths are inserted into the map.
    std::unique_ptr<SpriteAtlas>& slot = cache[path];
    slot = readAtlas(path);
    return *slot;
}

// This loads the path too, reading and caching it on first use.
bool AtlasCache::hasFrames(const std::string& path) { return !load(path).frames.empty(); }

// Every reference that load returned dangles after this.
void AtlasCache::clear() { atlases().clear(); }

} // namespace sk
