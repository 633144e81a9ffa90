#pragma once

#include <SFML/Graphics/Texture.hpp>

#include <map>
#include <memory>
#include <string>

namespace sk {

// Pictures shared by every view of the run (character sheets, masks, plate
// badges), loaded once per file path. A picture that fails to load stays
// cached as an empty texture, so the graphics library reports it once and the
// file is never retried. Textures keep their address for the whole process.
// Main thread only.
class TextureCache {
public:
    // The one cache of the program, created on first use and never destroyed.
    static TextureCache& instance();

    // The texture of that file, loaded the first time the path is asked for.
    static sf::Texture& get(const std::string& path) { return instance().texture(path); }

    sf::Texture& texture(const std::string& path);

private:
    std::map<std::string, std::unique_ptr<sf::Texture>> textures_;
};

} // namespace sk
