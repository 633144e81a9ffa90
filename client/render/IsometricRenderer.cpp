#include "client/render/IsometricRenderer.h"

#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/content/TileSet.h"
#include "client/render/BaseCharacterModel.h"
#include "client/render/CellColorator.h"
#include "client/render/CharacterView.h"
#include "client/render/DrawOrder.h"
#include "client/render/IsoProjection.h"
#include "client/render/Liquids.h"
#include "client/render/Plate.h"
#include "client/render/SpellView.h"
#include "client/shell/Palette.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <cmath>

namespace sk {

namespace {

// Tiles whose picture reaches this far above the cell's centre stand up from
// the ground (trees, pillars) and may hide characters behind them.
constexpr float kTallAnchorY = 55.0f;

const sf::Color kHatchColor(25, 20, 20, 170);
const sf::Color kDefaultSkin(202, 165, 150, 255);

// The overlay diamond's outline is 1.5 pixels inside its edges: the inner
// edge is the diamond scaled about its centre by this factor.
const float kOutlineInnerScale = 1.0f - 1.5f * std::sqrt(1.0f / (60.0f * 60.0f) + 1.0f / (30.0f * 30.0f));

sf::Glsl::Vec4 normalised(const battle::Rgb& rgb)
{
    return sf::Glsl::Vec4(sf::Color(static_cast<sf::Uint8>(rgb[0]), static_cast<sf::Uint8>(rgb[1]),
                                    static_cast<sf::Uint8>(rgb[2]), 255));
}

void addTriangle(std::vector<sf::Vertex>& out, sf::Vector2f a, sf::Vector2f b, sf::Vector2f c, sf::Color color)
{
    out.emplace_back(a, color);
    out.emplace_back(b, color);
    out.emplace_back(c, color);
}

void addQuad(std::vector<sf::Vertex>& out, sf::Vector2f a, sf::Vector2f b, sf::Vector2f c, sf::Vector2f d,
             sf::Color color)
{
    addTriangle(out, a, b, c, color);
    addTriangle(out, a, c, d, color);
}

// A picture of `size` taken from `rect` of the atlas, its top-left at `corner`.
void addTexturedQuad(std::vector<sf::Vertex>& out, sf::Vector2f corner, const sf::IntRect& rect, sf::Color tint)
{
    const auto w = static_cast<float>(rect.width);
    const auto h = static_cast<float>(rect.height);
    const auto u = static_cast<float>(rect.left);
    const auto v = static_cast<float>(rect.top);
    const sf::Vertex topLeft(corner, tint, {u, v});
    const sf::Vertex topRight({corner.x + w, corner.y}, tint, {u + w, v});
    const sf::Vertex bottomRight({corner.x + w, corner.y + h}, tint, {u + w, v + h});
    const sf::Vertex bottomLeft({corner.x, corner.y + h}, tint, {u, v + h});
    out.push_back(topLeft);
    out.push_back(topRight);
    out.push_back(bottomRight);
    out.push_back(topLeft);
    out.push_back(bottomRight);
    out.push_back(bottomLeft);
}

} // namespace

IsometricRenderer::IsometricRenderer(sf::RenderWindow* renderWindow)
    : window(renderWindow),
      liquidLoaded_(sf::Shader::isAvailable() &&
                    liquidShader_.loadFromFile("./assets/shaders/liquid.vert", "./assets/shaders/liquid.frag")),
      reflections_(liquidLoaded_)
{
    if (sf::Shader::isAvailable()) {
        maskLoaded_ = maskShader_.loadFromFile("./assets/shaders/vertex.vert", "./assets/shaders/fragment.frag");
    }
}

// Views leave their models' listener lists here, so the models must still
// exist (or have been forgotten).
IsometricRenderer::~IsometricRenderer() = default;

void IsometricRenderer::setOverlays(const std::vector<OverlaySprite>& overlays)
{
    if (&overlays != &overlays_) {
        overlays_ = overlays;
    }
}

CharacterView& IsometricRenderer::viewFor(BaseCharacterModel& model)
{
    return views_.viewFor(model);
}

void IsometricRenderer::forgetModel(const BaseCharacterModel& model)
{
    views_.forget(model);
}

const sf::Texture& IsometricRenderer::tileTexture(const TileDef& def)
{
    return tileEntry(def).texture;
}

const TileTextures::Entry& IsometricRenderer::tileEntry(const TileDef& def)
{
    return tiles_.texture(def, isPlainTile(def));
}

bool IsometricRenderer::isPlainTile(const TileDef& def) const
{
    if (def.category == TileCategory::LIQUID && liquidLoaded_) {
        return false;
    }
    return def.anchor.y < kTallAnchorY;
}

bool IsometricRenderer::isLiquid(const Map& map, int x, int y)
{
    const MapCell* cell = map.cell(x, y);
    if (cell == nullptr) {
        return false;
    }
    const TileDef* def = TileSet::instance().find(cell->tileId());
    return def != nullptr && def->category == TileCategory::LIQUID;
}

bool IsometricRenderer::drawSeeThrough(const sf::Sprite& sprite, int diagonal)
{
    return window != nullptr && seeThrough_.draw(*window, sprite, diagonal);
}

// ---------------------------------------------------------------------------
// Frame

void IsometricRenderer::render(const Map& map, const std::vector<BaseCharacterModel*>& models,
                               const EffectViews& effects, float dt)
{
    if (window == nullptr) {
        return;
    }
    width_ = map.width;
    height_ = map.height;
    diagonals_ = std::max(map.width + map.height - 1, 1);

    pumpEvents(map);
    if (!window->isOpen()) {
        return;
    }
    setFrameView(map);
    readCells(map);
    reflections_.setDrawn(renderReflections(models));
    fillBuckets(models, effects);
    makeHoles();

    for (int d = 0; d < diagonals_; ++d) {
        drawDiagonalTiles(d);
        for (SpellView* effect : groundBuckets_[static_cast<std::size_t>(d)]) {
            drawEffect(*effect);
        }
        for (const OverlaySprite* overlay : overlayBuckets_[static_cast<std::size_t>(d)]) {
            drawOverlay(*overlay);
        }
        for (BaseCharacterModel* model : characterBuckets_[static_cast<std::size_t>(d)]) {
            viewFor(*model).update(dt);
            drawCharacter(*window, *model, false);
        }
    }
    for (AbstractSpellView<sf::Sprite*>* effect : aboveEffects_) {
        drawEffect(*effect);
    }
    for (int d = 0; d < diagonals_; ++d) {
        for (const OverlaySprite* overlay : overlayBuckets_[static_cast<std::size_t>(d)]) {
            drawOverlayHpBar(*window, *overlay);
        }
        for (BaseCharacterModel* model : characterBuckets_[static_cast<std::size_t>(d)]) {
            drawCharacterPlate(*window, viewFor(*model), *model, textScale);
        }
    }
}

void IsometricRenderer::pumpEvents(const Map& map)
{
    sf::Event event;
    while (window->pollEvent(event)) {
        deliverEvent(map, event);
    }
    focus_ = window->hasFocus();
    const sf::Vector2i mouse = sf::Mouse::getPosition(*window);
    if (mouse.x < 0 || mouse.y < 0) {
        return;
    }
    const sf::Vector2i cell = pickCell(window->mapPixelToCoords(mouse));
    if (!isCellOnMap(cell, map.width, map.height) || !focus_) {
        return;
    }
    if (sf::Mouse::isButtonPressed(sf::Mouse::Left)) {
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            listeners_[i]->onCellPressed(cell.x, cell.y);
        }
    }
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        listeners_[i]->onCellHovered(cell.x, cell.y);
    }
}

void IsometricRenderer::deliverEvent(const Map& map, const sf::Event& event)
{
    // Listeners are walked by index: one may add or remove listeners while it
    // is told.
    if (event.type == sf::Event::Closed && window != nullptr) {
        window->close();
    }
    if (event.type == sf::Event::MouseButtonPressed && window != nullptr) {
        const sf::Mouse::Button button = event.mouseButton.button;
        if (button == sf::Mouse::Middle || (button == sf::Mouse::Left && focus_)) {
            const sf::Vector2i cell =
                pickCell(window->mapPixelToCoords({event.mouseButton.x, event.mouseButton.y}));
            if (isCellOnMap(cell, map.width, map.height)) {
                for (std::size_t i = 0; i < listeners_.size(); ++i) {
                    if (button == sf::Mouse::Middle) {
                        listeners_[i]->onCellHovered(cell.x, cell.y);
                    } else {
                        listeners_[i]->onCellClicked(cell.x, cell.y);
                    }
                }
            }
        }
    }
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        listeners_[i]->onEvent(event);
    }
}

void IsometricRenderer::setFrameView(const Map& map)
{
    sf::View view = window->getView();
    if (cameraMode) {
        const sf::Vector2u size = window->getSize();
        view.setSize(static_cast<float>(size.x) * zoom, static_cast<float>(size.y) * zoom);
        view.setCenter(cameraCenter);
    } else {
        view.setCenter(isoProject(static_cast<float>(map.width - 1) / 2.0f, static_cast<float>(map.height - 1) / 2.0f));
    }
    window->setView(view);
}

void IsometricRenderer::readCells(const Map& map)
{
    const TileSet& tileSet = TileSet::instance();
    cells_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            CellTile& tile = cells_[static_cast<std::size_t>(x * height_ + y)];
            tile.cell = map.cell(x, y);
            tile.def = tile.cell != nullptr ? tileSet.find(tile.cell->tileId()) : nullptr;
            tile.liquid = tile.def != nullptr && tile.def->category == TileCategory::LIQUID;
        }
    }
}

const IsometricRenderer::CellTile& IsometricRenderer::cellTile(int x, int y) const
{
    return cells_[static_cast<std::size_t>(x * height_ + y)];
}

bool IsometricRenderer::liquidAt(int x, int y) const
{
    return x >= 0 && y >= 0 && x < width_ && y < height_ && cellTile(x, y).liquid;
}

void IsometricRenderer::fillBuckets(const std::vector<BaseCharacterModel*>& models, const EffectViews& effects)
{
    const auto size = static_cast<std::size_t>(diagonals_);
    characterBuckets_.resize(size);
    groundBuckets_.resize(size);
    overlayBuckets_.resize(size);
    for (std::size_t d = 0; d < size; ++d) {
        characterBuckets_[d].clear();
        groundBuckets_[d].clear();
        overlayBuckets_[d].clear();
    }
    aboveEffects_.clear();

    for (BaseCharacterModel* model : models) {
        if (model != nullptr && model->hp > 0) {
            const int d = characterDiagonal(model->positionX, model->positionY, diagonals_);
            characterBuckets_[static_cast<std::size_t>(d)].push_back(model);
        }
    }
    for (auto& bucket : characterBuckets_) {
        std::sort(bucket.begin(), bucket.end(), [](const BaseCharacterModel* a, const BaseCharacterModel* b) {
            return a->positionX < b->positionX;
        });
    }
    for (AbstractSpellView<sf::Sprite*>* effect : effects) {
        if (effect == nullptr) {
            continue;
        }
        auto* spell = dynamic_cast<SpellView*>(effect);
        if (spell != nullptr && !spell->topLayer) {
            const int d = clampDiagonal(cellDiagonal(spell->positionX, spell->positionY), diagonals_);
            groundBuckets_[static_cast<std::size_t>(d)].push_back(spell);
        } else {
            aboveEffects_.push_back(effect);
        }
    }
    for (const OverlaySprite& overlay : overlays_) {
        const int d = clampDiagonal(cellDiagonal(overlay.x, overlay.y), diagonals_);
        overlayBuckets_[static_cast<std::size_t>(d)].push_back(&overlay);
    }
}

void IsometricRenderer::makeHoles()
{
    std::vector<SeeThroughHole>& holes = seeThrough_.holes();
    holes.clear();
    if (!seeThroughEnabled) {
        return;
    }
    for (int d = 0; d < diagonals_; ++d) {
        for (BaseCharacterModel* model : characterBuckets_[static_cast<std::size_t>(d)]) {
            holes.push_back(seeThroughHole(model->positionX, model->positionY, viewFor(*model).plateHeight(), d));
        }
    }
}

// ---------------------------------------------------------------------------
// Tiles, liquids and cell highlights

void IsometricRenderer::drawDiagonalTiles(int diagonal)
{
    tileBatch_.clear();
    cellMarks_.clear();
    singleTiles_.clear();
    const int first = std::max(0, diagonal - height_ + 1);
    const int last = std::min(diagonal, width_ - 1);
    for (int x = first; x <= last; ++x) {
        const int y = diagonal - x;
        const CellTile& tile = cellTile(x, y);
        if (tile.cell == nullptr || (tile.def != nullptr && tile.def->category == TileCategory::EMPTY)) {
            continue;
        }
        const sf::Color tint = colorator != nullptr ? colorator->tintColor(*tile.cell) : sf::Color::White;
        const sf::Vector2f centre = isoProject(static_cast<float>(x), static_cast<float>(y));
        if (tile.def != nullptr && isPlainTile(*tile.def)) {
            const TileTextures::Entry& entry = tileEntry(*tile.def);
            if (entry.inAtlas) {
                const sf::Vector2f corner(std::floor(centre.x - tile.def->anchor.x),
                                          std::floor(centre.y - tile.def->anchor.y));
                addTexturedQuad(tileBatch_, corner, entry.atlasRect, tint);
            } else {
                singleTiles_.push_back({x, y, tile.def, tint});
            }
        } else {
            singleTiles_.push_back({x, y, tile.def, tint});
        }
        addCellMarks(*tile.cell, centre);
    }
    if (!tileBatch_.empty()) {
        window->draw(tileBatch_.data(), tileBatch_.size(), sf::Triangles, sf::RenderStates(&tiles_.atlas()));
    }
    for (const SingleTile& tile : singleTiles_) {
        drawSingleTile(tile);
    }
    if (!cellMarks_.empty()) {
        window->draw(cellMarks_.data(), cellMarks_.size(), sf::Triangles);
    }
}

void IsometricRenderer::drawSingleTile(const SingleTile& tile)
{
    const sf::Vector2f centre = isoProject(static_cast<float>(tile.x), static_cast<float>(tile.y));
    if (tile.def == nullptr) {
        // A tile id the tileset does not know: the magenta diamond on the cell.
        tileSprite_.setTexture(tiles_.diamond(), true);
        tileSprite_.setColor(tile.tint);
        tileSprite_.setPosition(std::floor(centre.x - 60.0f), std::floor(centre.y - 30.0f));
        window->draw(tileSprite_);
        return;
    }
    const TileDef& def = *tile.def;
    const sf::Texture& texture = tileEntry(def).texture;
    tileSprite_.setTexture(texture, true);
    tileSprite_.setColor(tile.tint);
    tileSprite_.setPosition(std::floor(centre.x - def.anchor.x), std::floor(centre.y - def.anchor.y));

    if (def.category == TileCategory::LIQUID && liquidLoaded_) {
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
    if (def.anchor.y >= kTallAnchorY && drawSeeThrough(tileSprite_, tile.x + tile.y)) {
        return;
    }
    window->draw(tileSprite_);
}

void IsometricRenderer::addCellMarks(const MapCell& cell, sf::Vector2f centre)
{
    if (colorator == nullptr) {
        return;
    }
    const sf::Color fill = colorator->overlayColor(cell);
    if (fill.a > 0) {
        const sf::Vector2f top(centre.x, centre.y - 30.0f);
        const sf::Vector2f right(centre.x + 60.0f, centre.y);
        const sf::Vector2f bottom(centre.x, centre.y + 30.0f);
        const sf::Vector2f left(centre.x - 60.0f, centre.y);
        addQuad(cellMarks_, top, right, bottom, left, fill);
        const sf::Color outline(fill.r, fill.g, fill.b, static_cast<sf::Uint8>(std::min(2 * fill.a, 255)));
        const auto inner = [&](sf::Vector2f corner) { return centre + (corner - centre) * kOutlineInnerScale; };
        const sf::Vector2f corners[4] = {top, right, bottom, left};
        for (int i = 0; i < 4; ++i) {
            const sf::Vector2f a = corners[i];
            const sf::Vector2f b = corners[(i + 1) % 4];
            addQuad(cellMarks_, a, b, inner(b), inner(a), outline);
        }
    }
    if (colorator->isHatched(cell)) {
        for (int i = 1; i <= 7; ++i) {
            const float t = static_cast<float>(i) / 8.0f;
            const sf::Vector2f p1(centre.x - 60.0f + 60.0f * t, centre.y + 30.0f * t);
            const sf::Vector2f p2(centre.x + 60.0f * t, centre.y - 30.0f + 30.0f * t);
            addQuad(cellMarks_, p1, p2, p2 + sf::Vector2f(0.0f, 2.5f), p1 + sf::Vector2f(0.0f, 2.5f), kHatchColor);
        }
    }
}

bool IsometricRenderer::renderReflections(const std::vector<BaseCharacterModel*>& models)
{
    if (!reflections_.enabled()) {
        return false;
    }
    bool hasLiquid = false;
    reflectedObstacles_.clear();
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            const CellTile& tile = cellTile(x, y);
            hasLiquid = hasLiquid || tile.liquid;
            if (tile.def == nullptr || tile.def->category != TileCategory::OBSTACLE) {
                continue;
            }
            bool nearLiquid = false;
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
    target.setView(window->getView());
    target.clear(sf::Color::Transparent);
    for (int index : reflectedObstacles_) {
        const int x = index / height_;
        const int y = index % height_;
        const TileDef& def = *cellTile(x, y).def;
        const sf::Vector2f centre = isoProject(static_cast<float>(x), static_cast<float>(y));
        sf::Sprite mirrored(tileEntry(def).texture);
        mirrored.setOrigin(def.anchor.x, def.anchor.y);
        mirrored.setPosition(centre.x, centre.y + 40.0f);
        mirrored.setScale(1.0f, -1.0f);
        target.draw(mirrored);
    }
    for (BaseCharacterModel* model : models) {
        if (model != nullptr && model->hp > 0) {
            drawCharacter(target, *model, true);
        }
    }
    target.display();
    return true;
}

// ---------------------------------------------------------------------------
// Things standing on the map

void IsometricRenderer::drawOverlay(const OverlaySprite& overlay)
{
    if (overlay.texture == nullptr) {
        return;
    }
    overlaySprite_.setTexture(*overlay.texture, true);
    overlaySprite_.setColor(sf::Color(255, 255, 255, overlay.alpha));
    overlaySprite_.setPosition(std::floor((overlay.x - overlay.y) * 60.0f + 60.0f - overlay.originX),
                               std::floor((overlay.x + overlay.y) * 30.0f + 30.0f - overlay.originY));
    if (!drawSeeThrough(overlaySprite_, cellDiagonal(overlay.x, overlay.y))) {
        window->draw(overlaySprite_);
    }
}

void IsometricRenderer::drawEffect(AbstractSpellView<sf::Sprite*>& view)
{
    sf::Sprite* sprite = view.currentSprite();
    if (sprite == nullptr) {
        return;
    }
    if (auto* spell = dynamic_cast<SpellView*>(&view)) {
        sf::Vector2f position = isoProject(spell->positionX, spell->positionY);
        position.y += spell->heightOffset;
        sprite->setPosition(position);
        window->draw(*sprite, spell->additive ? sf::RenderStates(sf::BlendAdd) : sf::RenderStates::Default);
        return;
    }
    const sf::FloatRect bounds = sprite->getGlobalBounds();
    const sf::Vector2f centre = isoProject(static_cast<float>(view.cellX), static_cast<float>(view.cellY));
    sprite->move(centre.x - (bounds.left + bounds.width / 2.0f), centre.y - (bounds.top + bounds.height / 2.0f));
    window->draw(*sprite);
}

void IsometricRenderer::drawCharacter(sf::RenderTarget& target, BaseCharacterModel& model, bool reflected)
{
    CharacterView& view = viewFor(model);
    sf::Sprite* frame = view.currentFrame();
    const sf::Texture* mask = view.currentMask();
    if (frame == nullptr || mask == nullptr) {
        return;
    }
    sf::Vector2f position = characterPixel(model.positionX, model.positionY);
    if (reflected) {
        position.y += 40.0f;
    }
    const float scaleX = frame->getScale().x < 0.0f ? -0.4f : 0.4f;
    frame->setPosition(position);
    frame->setScale(scaleX, reflected ? -0.4f : 0.4f);

    if (maskLoaded_) {
        battle::Rgb team1 = Palette::teamColor(1);
        battle::Rgb team2 = Palette::teamColor(2);
        battle::Rgb hair = defaultHairColor();
        if (model.hasAppearance) {
            team1 = team2 = battle::Rgb{model.armorR, model.armorG, model.armorB};
            hair = battle::Rgb{model.hairR, model.hairG, model.hairB};
        }
        maskShader_.setUniform("texture", sf::Shader::CurrentTexture);
        maskShader_.setUniform("mask", *mask);
        maskShader_.setUniform("color1", normalised(model.colorTeam == 1 ? team1 : team2));
        maskShader_.setUniform("color2", normalised(hair));
        maskShader_.setUniform("color3", sf::Glsl::Vec4(kDefaultSkin));
        target.draw(*frame, &maskShader_);
    } else {
        target.draw(*frame);
    }
    if (reflected) {
        frame->setScale(scaleX, 0.4f);
    }
}

} // namespace sk
