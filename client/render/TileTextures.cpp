/*
 * Loads each tile picture once per tile id and substitutes a magenta diamond when a picture cannot
 * be read. The constructor builds the diamond image and its texture, and texture() then caches one
 * Entry per id. On request, texture() also passes the picture to placeInAtlas. That function
 * creates the atlas on first use and packs padded copies of the pictures in rows (shelves),
 * recording where each one landed.
 */
#include "client/render/TileTextures.h"

#include "BattleEngineLib/content/TileSet.h"
#include "BattleEngineLib/data/AssetPath.h"

#include <cmath>
#include <iostream>

namespace sk {

namespace {

// The picture with its border pixels repeated `padding` times outward.
sf::Image paddedCopy(const sf::Image& image, unsigned padding)
{
    const sf::Vector2u size = image.getSize();
    sf::Image padded;
    padded.create(size.x + 2 * padding, size.y + 2 * padding, sf::Color::Transparent);
    for (unsigned y = 0; y < size.y + 2 * padding; ++y) {
        // Example with padding 2 and a height of 60: rows 0 to 2 read source row 0, and row 63 is
        // clamped to row 59. Callers must pass a non-empty picture; placeInAtlas checks this.
        const unsigned sy = std::min(y >= padding ? y - padding : 0u, size.y - 1);
        for (unsigned x = 0; x < size.x + 2 * padding; ++x) {
            const unsigned sx = std::min(x >= padding ? x - padding : 0u, size.x - 1);
            padded.setPixel(x, y, image.getPixel(sx, sy));
        }
    }
    return padded;
}

} // namespace

sf::Image TileTextures::makeDiamondImage()
{
    sf::Image image;
    image.create(120, 60, sf::Color::Transparent);
    for (unsigned y = 0; y < 60; ++y) {
        for (unsigned x = 0; x < 120; ++x) {
            // A pixel is inside when its normalised distances from the centre (60, 30) add up to
            // at most 1. For example, (0, 30) is on the edge, while the corners lie outside.
            const float dx = std::abs(60.0f - static_cast<float>(x)) / 60.0f;
            const float dy = std::abs(30.0f - static_cast<float>(y)) / 30.0f;
            if (dx + dy <= 1.0f) {
                image.setPixel(x, y, sf::Color(255, 0, 255, 255));
            }
        }
    }
    return image;
}

TileTextures::TileTextures() : diamondImage_(makeDiamondImage())
{
    diamond_.loadFromImage(diamondImage_);
    diamond_.setSmooth(false);
}

const TileTextures::Entry& TileTextures::texture(const TileDef& def, bool forAtlas)
{
    // Once an id is cached, later calls ignore forAtlas.
    if (const auto found = entries_.find(def.id); found != entries_.end()) {
        return *found->second;
    }
    auto entry = std::make_unique<Entry>();
    sf::Image image;
    // Tile paths come from data files: only pictures under assets/ are read.
    const bool loaded = !def.texture.empty() && battle::isAssetPath(def.texture) && image.loadFromFile(def.texture);
    if (!loaded) {
        std::cout << "Texture introuvable pour la tuile " << def.id << " : " << def.texture << std::endl;
        // The diamond copy stands in fully: it becomes the texture and, if requested, also goes
        // into the atlas.
        image = diamondImage_;
    }
    entry->texture.loadFromImage(image);
    entry->texture.setSmooth(true);
    if (forAtlas) {
        placeInAtlas(*entry, image);
    }
    // The reference is taken before the move; the unique_ptr keeps the Entry at the same address
    // whatever the map does later.
    const Entry& stored = *entry;
    entries_.emplace(def.id, std::move(entry));
    return stored;
}

void TileTextures::placeInAtlas(Entry& entry, const sf::Image& image)
{
    if (!atlasReady_) {
        // On failure, atlasReady_ stays false, so the next picture tries again, and this entry
        // stays out of the atlas.
        if (!atlas_.create(kAtlasSize, kAtlasSize)) {
            return;
        }
        // A fresh texture holds undefined pixels; the padding copies the
        // pictures' edges, so nothing else is ever sampled.
        atlas_.setSmooth(true);
        atlasReady_ = true;
    }
    const sf::Vector2u size = image.getSize();
    const unsigned w = size.x + 2 * kAtlasPadding;
    const unsigned h = size.y + 2 * kAtlasPadding;
    if (size.x == 0 || size.y == 0 || w > kAtlasSize || h > kAtlasSize) {
        return;
    }
    // Example: a 120 x 60 tile takes 124 x 64 with padding. Eight of them fill 992 pixels of a
    // row, so the ninth starts a new shelf at y 64.
    if (shelfX_ + w > kAtlasSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    // A picture that does not fit is left out, but the packing position is kept, so a later,
    // shorter picture may still fit.
    if (shelfY_ + h > kAtlasSize) {
        return;
    }
    atlas_.update(paddedCopy(image, kAtlasPadding), shelfX_, shelfY_);
    entry.inAtlas = true;
    // The rectangle excludes the padding, so it covers only the original pixels.
    entry.atlasRect = sf::IntRect(static_cast<int>(shelfX_ + kAtlasPadding), static_cast<int>(shelfY_ + kAtlasPadding),
                                  static_cast<int>(size.x), static_cast<int>(size.y));
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
}

} // namespace sk
