// The cell-level drawing of the renderer: tiles (plain ones batched per
// diagonal through the tile atlas), liquids through their shader, tall tiles
// through the see-through holes, the highlight diamonds and stripes, and the
// reflection pass.
#include "client/render/IsometricRenderer.h"

#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/content/TileSet.h"
#include "client/render/BaseCharacterModel.h"
#include "client/render/CellColorator.h"
#include "client/render/IsoProjection.h"
#include "client/render/Liquids.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>
#include <cmath>

namespace sk {

namespace {

// Tiles whose picture reaches this far above the cell's centre stand up from
// the ground (trees, pillars) and may hide characters behind them.
constexpr float kTallAnchorY = 55.0f;

// Colour of the hatch stripes that addCellMarks lays over a cell; its alpha lets the tile show
// between the stripes.
const sf::Color kHatchColor(25, 20, 20, 170);

// The overlay diamond's outline is 1.5 pixels inside its edges: the inner
// edge is the diamond scaled about its centre by this factor.
const float kOutlineInnerScale = 1.0f - 1.5f * std::sqrt(1.0f / (60.0f * 60.0f) + 1.0f / (30.0f * 30.0f));

// Every vertex list built here is drawn as sf::Triangles, so each shape goes in as whole triangles
// of three same-coloured vertices.
void addTriangle(std::vector<sf::Vertex>& out, sf::Vector2f a, sf::Vector2f b, sf::Vector2f c, sf::Color color)
{
    out.emplace_back(a, color);
    out.emplace_back(b, color);
    out.emplace_back(c, color);
}

// Splits the quad along its a-c diagonal into two triangles, so the corners must be given in order
// around the edge or the two triangles overlap instead of covering the quad.
void addQuad(std::vector<sf::Vertex>& out, sf::Vector2f a, sf::Vector2f b, sf::Vector2f c, sf::Vector2f d,
             sf::Color color)
{
    addTriangle(out, a, b, c, color);
    addTriangle(out, a, c, d, color);
}

// The atlas rectangle's picture with its top-left at `corner`, as two triangles.
void addTexturedQuad(std::vector<sf::Vertex>& out, sf::Vector2f corner, const sf::IntRect& rect, sf::Color tint)
{
    // Texture coordinates are atlas pixels, as SFML vertex texCoords are, so the quad has the
    // rectangle's own size with no scaling.
    const auto w = static_cast<float>(rect.width);
    const auto h = static_cast<float>(rect.height);
    const auto u = static_cast<float>(rect.left);
    const auto v = static_cast<float>(rect.top);
    const sf::Vertex topLeft(corner, tint, {u, v});
    const sf::Vertex topRight({corner.x + w, corner.y}, tint, {u + w, v});
    const sf::Vertex bottomRight({corner.x + w, corner.y + h}, tint, {u + w, v + h});
    const sf::Vertex bottomLeft({corner.x, corner.y + h}, tint, {u, v + h});
    // Six vertices, two triangles sharing the top-left to bottom-right diagonal, so textured tiles
    // join the same sf::Triangles batch.
    out.push_back(topLeft);
    out.push_back(topRight);
    out.push_back(bottomRight);
    out.push_back(topLeft);
    out.push_back(bottomRight);
    out.push_back(bottomLeft);
}

} // namespace

// Only the texture of the entry that tileEntry picks, so the plain or non-plain choice stays the
// same for every caller.
const sf::Texture& IsometricRenderer::tileTexture(const TileDef& def)
{
    return tileEntry(def).texture;
}

// The plain flag goes to the texture store with the definition; drawDiagonalTiles reads inAtlas
// and atlasRect from the entry only for plain tiles.
const TileTextures::Entry& IsometricRenderer::tileEntry(const TileDef& def)
{
    return tiles_.texture(def, isPlainTile(def));
}

// A liquid is plain only while the liquid shader is not loaded, so without it water takes the
// batched path. Any other tile is plain when its anchor lies less than kTallAnchorY below the
// picture's top: an anchor.y of 30 is plain, one of 80 is tall.
bool IsometricRenderer::isPlainTile(const TileDef& def) const
{
    if (def.category == TileCategory::LIQUID && liquidLoaded_) {
        return false;
    }
    return def.anchor.y < kTallAnchorY;
}

// Off-map cells and tile ids the tileset does not know count as not liquid.
bool IsometricRenderer::isLiquid(const Map& map, int x, int y)
{
    const MapCell* cell = map.cell(x, y);
    if (cell == nullptr) {
        return false;
    }
    const TileDef* def = TileSet::instance().find(cell->tileId());
    return def != nullptr && def->category == TileCategory::LIQUID;
}

// Draws the diagonal x + y = diagonal in three passes: plain atlas tiles in one draw call, then
// every other tile one by one, then the marks of the whole diagonal on top. The reused member
// vectors are emptied first so nothing from the previous diagonal is drawn again.
void IsometricRenderer::drawDiagonalTiles(int diagonal)
{
    tileBatch_.clear();
    cellMarks_.clear();
    singleTiles_.clear();
    // Keeps x within 0..width_-1 and y = diagonal - x within 0..height_-1: width 10, height 6,
    // diagonal 8 gives x from 3 to 8 and y from 5 down to 0. Past the map, first exceeds last and
    // the loop does nothing.
    const int first = std::max(0, diagonal - height_ + 1);
    const int last = std::min(diagonal, width_ - 1);
    for (int x = first; x <= last; ++x) {
        const int y = diagonal - x;
        const CellTile& tile = cellTile(x, y);
        // Cells without map data and EMPTY tiles draw nothing and get no marks; a cell with a null
        // def (unknown tile id) goes on to the magenta diamond.
        if (tile.cell == nullptr || (tile.def != nullptr && tile.def->category == TileCategory::EMPTY)) {
            continue;
        }
        // Without a colorator the tile keeps its own colours.
        const sf::Color tint = colorator != nullptr ? colorator->tintColor(*tile.cell) : sf::Color::White;
        const sf::Vector2f centre = isoProject(static_cast<float>(x), static_cast<float>(y));
        if (tile.def != nullptr && isPlainTile(*tile.def)) {
            const TileTextures::Entry& entry = tileEntry(*tile.def);
            if (entry.inAtlas) {
                // The corner is floored to whole pixels the same way drawSingleTile places its
                // sprite, so batched and single tiles line up.
                const sf::Vector2f corner(std::floor(centre.x - tile.def->anchor.x),
                                          std::floor(centre.y - tile.def->anchor.y));
                addTexturedQuad(tileBatch_, corner, entry.atlasRect, tint);
            } else {
                // A plain tile the atlas does not hold is drawn on its own, after the batch.
                singleTiles_.push_back({x, y, tile.def, tint});
            }
        } else {
            singleTiles_.push_back({x, y, tile.def, tint});
        }
        // Marks are gathered for every drawn cell, tall or not, and drawn after all tiles of the
        // diagonal so no tile of the same diagonal covers them.
        addCellMarks(*tile.cell, centre);
    }
    if (!tileBatch_.empty()) {
        // The atlas is the texture of the whole batch; an empty batch makes no draw call.
        window->draw(tileBatch_.data(), tileBatch_.size(), sf::Triangles, sf::RenderStates(&tiles_.atlas()));
    }
    for (const SingleTile& tile : singleTiles_) {
        drawSingleTile(tile);
    }
    if (!cellMarks_.empty()) {
        window->draw(cellMarks_.data(), cellMarks_.size(), sf::Triangles);
    }
}

// Draws one tile outside the atlas batch with the shared tileSprite_: an unknown id as the
// diamond, a liquid through the liquid shader when it is loaded, a tall picture through the
// see-through holes, anything else plainly.
void IsometricRenderer::drawSingleTile(const SingleTile& tile)
{
    const sf::Vector2f centre = isoProject(static_cast<float>(tile.x), static_cast<float>(tile.y));
    if (tile.def == nullptr) {
        // A tile id the tileset does not know: the magenta diamond on the cell.
        tileSprite_.setTexture(tiles_.diamond(), true);
        tileSprite_.setColor(tile.tint);
        // The diamond is placed by its half-size of 60 by 30 rather than by an anchor, which
        // centres it on the cell.
        tileSprite_.setPosition(std::floor(centre.x - 60.0f), std::floor(centre.y - 30.0f));
        window->draw(tileSprite_);
        return;
    }
    const TileDef& def = *tile.def;
    const sf::Texture& texture = tileEntry(def).texture;
    // The true argument resets the texture rect to the new texture's full size, since tileSprite_
    // is reused for tiles of different sizes.
    tileSprite_.setTexture(texture, true);
    tileSprite_.setColor(tile.tint);
    tileSprite_.setPosition(std::floor(centre.x - def.anchor.x), std::floor(centre.y - def.anchor.y));

    if (def.category == TileCategory::LIQUID && liquidLoaded_) {
        // Neighbours are asked through liquidAt, and reflections_.drawn() decides whether water
        // gets a reflection strength this frame.
        const LiquidUniforms uniforms =
            liquidUniforms(tile.x, tile.y, centre, isLava(def), reflections_.drawn(),
                           [this](int nx, int ny) { return liquidAt(nx, ny); });
        const sf::Vector2u textureSize = texture.getSize();
        const sf::Vector2u windowSize = window->getSize();
        liquidShader_.setUniform("texture", sf::Shader::CurrentTexture);
        liquidShader_.setUniform("u_time", time);
        liquidShader_.setUniform("u_surface", uniforms.surface);
        liquidShader_.setUniform("u_half", uniforms.half);
        liquidShader_.setUniform("u_shore", uniforms.shore);
        liquidShader_.setUniform("u_textureSize",
                                 sf::Glsl::Vec2(static_cast<float>(textureSize.x), static_cast<float>(textureSize.y)));
        liquidShader_.setUniform("u_resolution",
                                 sf::Glsl::Vec2(static_cast<float>(windowSize.x), static_cast<float>(windowSize.y)));
        liquidShader_.setUniform("u_lava", uniforms.lava);
        liquidShader_.setUniform("u_reflectionStrength", uniforms.reflectionStrength);
        // Always a live texture: the reflection, or a transparent 1 x 1 one
        // once reflections are off, never a texture that has been freed.
        liquidShader_.setUniform("u_reflection", reflections_.sampled());
        window->draw(tileSprite_, &liquidShader_);
        return;
    }
    // Liquids have already returned above; only pictures at least kTallAnchorY tall try the holes,
    // keyed by the cell's diagonal, and when none applies the tile falls through to the plain
    // draw.
    if (def.anchor.y >= kTallAnchorY && drawSeeThrough(tileSprite_, tile.x + tile.y)) {
        return;
    }
    window->draw(tileSprite_);
}

// Only appends vertices to cellMarks_ (the overlay diamond with its outline, then the hatch
// stripes); drawDiagonalTiles draws them. Without a colorator nothing is added.
void IsometricRenderer::addCellMarks(const MapCell& cell, sf::Vector2f centre)
{
    if (colorator == nullptr) {
        return;
    }
    const sf::Color fill = colorator->overlayColor(cell);
    // A fully transparent overlay adds neither diamond nor outline.
    if (fill.a > 0) {
        const sf::Vector2f top(centre.x, centre.y - 30.0f);
        const sf::Vector2f right(centre.x + 60.0f, centre.y);
        const sf::Vector2f bottom(centre.x, centre.y + 30.0f);
        const sf::Vector2f left(centre.x - 60.0f, centre.y);
        addQuad(cellMarks_, top, right, bottom, left, fill);
        // The outline doubles the fill alpha, capped at 255: a fill alpha of 100 gives 200, one of
        // 180 gives 255. The product is an int, so it cannot wrap before the cap.
        const sf::Color outline(fill.r, fill.g, fill.b, static_cast<sf::Uint8>(std::min(2 * fill.a, 255)));
        // Each edge gets a band from the outer edge to the same edge pulled toward the centre by
        // kOutlineInnerScale; the corners run top, right, bottom, left, and i + 1 wraps from left
        // back to top.
        const auto inner = [&](sf::Vector2f corner) { return centre + (corner - centre) * kOutlineInnerScale; };
        const sf::Vector2f corners[4] = {top, right, bottom, left};
        for (int i = 0; i < 4; ++i) {
            const sf::Vector2f a = corners[i];
            const sf::Vector2f b = corners[(i + 1) % 4];
            addQuad(cellMarks_, a, b, inner(b), inner(a), outline);
        }
    }
    if (colorator->isHatched(cell)) {
        // For t = i/8, p1 walks the lower-left edge from the left corner to the bottom and p2 the
        // upper-right edge from the top to the right corner, so each stripe crosses the diamond
        // parallel to its top-left edge. At t = 4/8 the stripe joins (centre.x - 30, centre.y +
        // 15) to (centre.x + 30, centre.y - 15). Steps 0 and 8 would lie on the edges and are left
        // out, and each stripe is 2.5 pixels thick downward.
        for (int i = 1; i <= 7; ++i) {
            const float t = static_cast<float>(i) / 8.0f;
            const sf::Vector2f p1(centre.x - 60.0f + 60.0f * t, centre.y + 30.0f * t);
            const sf::Vector2f p2(centre.x + 60.0f * t, centre.y - 30.0f + 30.0f * t);
            addQuad(cellMarks_, p1, p2, p2 + sf::Vector2f(0.0f, 2.5f), p1 + sf::Vector2f(0.0f, 2.5f), kHatchColor);
        }
    }
}

// Builds this frame's reflection texture: obstacles next to liquid drawn upside down, then every
// living character. Returns false without drawing into the target when reflections are off, the
// map has no liquid, or prepare fails for the window size.
bool IsometricRenderer::renderReflections(const std::vector<BaseCharacterModel*>& models)
{
    if (!reflections_.enabled()) {
        return false;
    }
    bool hasLiquid = false;
    // Each obstacle is stored as the single int x * height_ + y; the draw loop splits it back with
    // / and %.
    reflectedObstacles_.clear();
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            const CellTile& tile = cellTile(x, y);
            // Liquid is looked for across the whole map in the same scan, so a map without liquid
            // never reaches prepare.
            hasLiquid = hasLiquid || tile.liquid;
            if (tile.def == nullptr || tile.def->category != TileCategory::OBSTACLE) {
                continue;
            }
            bool nearLiquid = false;
            // Any of the eight neighbours counts, diagonals included; the !nearLiquid test in both
            // loops stops at the first liquid found.
            for (int dx = -1; dx <= 1 && !nearLiquid; ++dx) {
                for (int dy = -1; dy <= 1 && !nearLiquid; ++dy) {
                    nearLiquid = (dx != 0 || dy != 0) && liquidAt(x + dx, y + dy);
                }
            }
            if (nearLiquid) {
                reflectedObstacles_.push_back(x * height_ + y);
            }
        }
    }
    if (!hasLiquid || !reflections_.prepare(window->getSize())) {
        return false;
    }
    sf::RenderTexture& target = *reflections_.target();
    // The window's view is copied so the mirrored pictures land on the same pixels where the
    // liquid tiles are drawn.
    target.setView(window->getView());
    target.clear(sf::Color::Transparent);
    for (int index : reflectedObstacles_) {
        const int x = index / height_;
        const int y = index % height_;
        // Every stored index came from an OBSTACLE cell with a def, so this dereference always has
        // one.
        const TileDef& def = *cellTile(x, y).def;
        const sf::Vector2f centre = isoProject(static_cast<float>(x), static_cast<float>(y));
        sf::Sprite mirrored(tileEntry(def).texture);
        // With the origin on the anchor, the -1 Y scale flips the picture about that point, and
        // placing it 40 pixels below the cell's centre puts the mirror image under the cell.
        mirrored.setOrigin(def.anchor.x, def.anchor.y);
        mirrored.setPosition(centre.x, centre.y + 40.0f);
        mirrored.setScale(1.0f, -1.0f);
        target.draw(mirrored);
    }
    for (BaseCharacterModel* model : models) {
        // Characters at 0 hit points or less are left out of the reflection.
        if (model != nullptr && model->hp > 0) {
            drawCharacter(target, *model, true);
        }
    }
    // display finishes the render texture before the liquid shader samples it.
    target.display();
    return true;
}

} // namespace sk
