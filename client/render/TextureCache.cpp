#include "client/render/TextureCache.h"

namespace sk {

TextureCache& TextureCache::instance()
{
    static TextureCache* cache = new TextureCache();
    return *cache;
}

sf::Texture& TextureCache::texture(const std::string& path)
{
    auto found = textures_.find(path);
    if (found != textures_.end()) {
        return *found->second;
    }
    auto texture = std::make_unique<sf::Texture>();
    // A failed load leaves the texture empty; it stays cached as it is.
    texture->loadFromFile(path);
    return *textures_.emplace(path, std::move(texture)).first->second;
}

} // namespace sk
