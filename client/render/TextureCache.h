#pragma once

#include <SFML/Graphics/Texture.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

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

    // Loads at once the pictures of a list of paths that are not cached yet,
    // decoding the files side by side on worker threads (at most one per
    // core) and making the textures on the calling thread, so that a fight's
    // many large sheets cost about one core's share of the decoding. Each
    // picture ends up exactly as texture() would have left it, failures and
    // their log lines included (logged once the decoding is over, in list
    // order). Only the game's own pictures are taken: a path that does not
    // lie under "assets/" (relative to the working folder) is refused and
    // left to texture(). Repeated paths are loaded once.
    void preload(const std::vector<std::string>& paths);

    // Whether the path, once its "." and ".." parts are resolved, is an asset
    // path as the game data loaders take them (relative, under the working
    // folder's "assets/", no way out through "..").
    static bool isAssetPath(const std::string& path);

    // Whether the path has been loaded (or has failed) already.
    bool contains(const std::string& path) const { return textures_.count(path) != 0; }

private:
    std::map<std::string, std::unique_ptr<sf::Texture>> textures_;
};

} // namespace sk
