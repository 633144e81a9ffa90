#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <map>
#include <memory>
#include <string>

namespace sk {

struct TileDef;

// The tile pictures of one renderer, loaded once per tile id, and the magenta
// diamond that stands in for a missing one. Plain tiles are also copied into
// one atlas texture so that a whole diagonal of them is drawn in one call.
// Main thread only; needs a graphics context.
class TileTextures {
public:
    static constexpr unsigned kAtlasSize = 1024;
    // Pixels around each atlas picture, copied from its edge so that smoothed
    // sampling never bleeds a neighbour in.
    static constexpr unsigned kAtlasPadding = 2;

    struct Entry {
        sf::Texture texture;
        // Where the picture sits in the atlas, when it found room there.
        bool inAtlas = false;
        sf::IntRect atlasRect;
    };

    // A 120 x 60 picture, transparent but for the cell's diamond in magenta.
    static sf::Image makeDiamondImage();

    TileTextures();
    TileTextures(const TileTextures&) = delete;
    TileTextures& operator=(const TileTextures&) = delete;

    const sf::Texture& diamond() const { return diamond_; }
    // The picture of a tile id, read the first time the id is asked for. A
    // texture path outside the assets folder, or a picture that does not
    // load, is logged once and replaced by a copy of the diamond. When
    // `forAtlas` is set the first time, the picture is also placed in the
    // atlas if it fits.
    const Entry& texture(const TileDef& def, bool forAtlas);
    const sf::Texture& atlas() const { return atlas_; }

private:
    void placeInAtlas(Entry& entry, const sf::Image& image);

    sf::Image diamondImage_;
    sf::Texture diamond_;
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
    sf::Texture atlas_;
    bool atlasReady_ = false;
    // Shelf packing: the next free spot and the height of the current row.
    unsigned shelfX_ = 0;
    unsigned shelfY_ = 0;
    unsigned shelfHeight_ = 0;
};

} // namespace sk
