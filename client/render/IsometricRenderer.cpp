/*
 * Runs one battle frame per render call: window events are pumped into listener callbacks, the
 * view is fixed, each cell's tile definition is cached, and characters, ground effects and
 * overlays are sorted into per-diagonal buckets that the drawing loops walk from back to front.
 * The cell cache, buckets and see-through holes are members refilled every frame, and later steps
 * read what earlier steps of the same frame wrote, so render keeps that order. Characters are
 * drawn from the frames of their CharacterView, recoloured by a mask shader when it loaded and
 * drawn plainly otherwise.
 */
#include "client/render/IsometricRenderer.h"

#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/content/TileSet.h"
#include "client/render/BaseCharacterModel.h"
#include "client/render/CharacterView.h"
#include "client/render/DrawOrder.h"
#include "client/render/IsoProjection.h"
#include "client/render/Plate.h"
#include "client/render/SpellView.h"
#include "client/shell/Palette.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <cmath>

namespace sk {

namespace {

// Sent as color3 to the mask shader for every character, whatever its appearance.
const sf::Color kDefaultSkin(202, 165, 150, 255);

// Goes through sf::Color so the shader receives channels in 0–1, with alpha forced opaque.
sf::Glsl::Vec4 normalised(const battle::Rgb& rgb)
{
    return sf::Glsl::Vec4(sf::Color(static_cast<sf::Uint8>(rgb[0]), static_cast<sf::Uint8>(rgb[1]),
                                    static_cast<sf::Uint8>(rgb[2]), 255));
}

} // namespace

// liquidShader_ is declared before liquidLoaded_, so it is already constructed when loaded here;
// reflections_ is declared after and receives the result.
IsometricRenderer::IsometricRenderer(sf::RenderWindow* renderWindow)
    : window(renderWindow),
      liquidLoaded_(sf::Shader::isAvailable() &&
                    liquidShader_.loadFromFile("./assets/shaders/liquid.vert", "./assets/shaders/liquid.frag")),
      reflections_(liquidLoaded_)
{
    // If loading fails, maskLoaded_ stays false and drawCharacter draws frames without
    // recolouring.
    if (sf::Shader::isAvailable()) {
        maskLoaded_ = maskShader_.loadFromFile("./assets/shaders/vertex.vert", "./assets/shaders/fragment.frag");
    }
}

// Views leave their models' listener lists here, so the models must still
// exist (or have been forgotten).
IsometricRenderer::~IsometricRenderer() = default;

void IsometricRenderer::setOverlays(const std::vector<OverlaySprite>& overlays)
{
    // overlayBuckets_ hold pointers into overlays_; they stay valid only until the next assignment
    // here, and render rebuilds them each frame.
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

bool IsometricRenderer::drawSeeThrough(const sf::Sprite& sprite, int diagonal)
{
    // False both with no window and when SeeThrough declines; render returns earlier when window
    // is null, so its callers reach their plain draw only with a window.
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
    // A w×h map has w+h−1 diagonals (x+y from 0 to w+h−2); a 10×8 map gives 17. The max keeps at
    // least one bucket for a map with no cells.
    diagonals_ = std::max(map.width + map.height - 1, 1);

    // Events are pumped before setFrameView, so clicks are mapped through the view of the previous
    // frame, the one the player saw.
    pumpEvents(map);
    // A Closed event closes the window inside the pump; nothing is drawn after it.
    if (!window->isOpen()) {
        return;
    }
    // The first frame of a fight builds every view; their pictures are read
    // together first.
    views_.preloadPictures(models);
    setFrameView(map);
    readCells(map);
    reflections_.setDrawn(renderReflections(models));
    fillBuckets(models, effects);
    // makeHoles reads characterBuckets_, so it must follow fillBuckets.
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
            // update(dt) runs only for models placed in a bucket, those with hp above 0, so other
            // views do not advance.
            viewFor(*model).update(dt);
            drawCharacter(*window, *model, false);
        }
    }
    // Top-layer spells and every effect that is not a SpellView come after all diagonals, over
    // every character.
    for (AbstractSpellView<sf::Sprite*>* effect : aboveEffects_) {
        drawEffect(*effect);
    }
    // Bars and plates get a second back-to-front pass, so no sprite of a nearer diagonal covers
    // them.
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
    // The pump's end overwrites focus_ with the pointer's focus, so a focus set by an event only
    // affects presses within this same pump.
    const Pointer now = pointer(*window);
    focus_ = now.focus;
    const sf::Vector2u size = window->getSize();
    const bool inWindow = now.pixel.x >= 0 && now.pixel.y >= 0 && now.pixel.x < static_cast<int>(size.x) &&
                          now.pixel.y < static_cast<int>(size.y);
    // Past the window's edge the view goes on over cells the player does not see.
    const sf::Vector2i cell = inWindow ? pickCell(window->mapPixelToCoords(now.pixel)) : sf::Vector2i(-1, -1);
    // With no hovered cell, listeners hear neither a press nor a hover this frame.
    if (!inWindow || !isCellOnMap(cell, map.width, map.height) || !focus_) {
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            listeners_[i]->onNoCellHovered();
        }
        return;
    }
    // This reads the real button state, not pointerSource, so onCellPressed fires on every frame
    // the left button is held over a cell.
    if (sf::Mouse::isButtonPressed(sf::Mouse::Left)) {
        for (std::size_t i = 0; i < listeners_.size(); ++i) {
            listeners_[i]->onCellPressed(cell.x, cell.y);
        }
    }
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        listeners_[i]->onCellHovered(cell.x, cell.y);
    }
}

IsometricRenderer::Pointer IsometricRenderer::pointer(const sf::Window& target) const
{
    // A set pointerSource supplies both the pixel and the focus.
    if (pointerSource) {
        return pointerSource();
    }
    return Pointer{sf::Mouse::getPosition(target), target.hasFocus()};
}

void IsometricRenderer::deliverEvent(const Map& map, const sf::Event& event)
{
    // Listeners are walked by index: one may add or remove listeners while it
    // is told.
    if (event.type == sf::Event::Closed && window != nullptr) {
        // Polling continues after this; render stops once the pump ends and the window is closed.
        window->close();
    }
    // The focus as it stands at this event: the click that brings the window back comes with its
    // focus event in the same pump, before the pump's end reads the window's focus again.
    if (event.type == sf::Event::GainedFocus) {
        focus_ = true;
    } else if (event.type == sf::Event::LostFocus) {
        focus_ = false;
    }
    if (event.type == sf::Event::MouseButtonPressed && window != nullptr) {
        const sf::Mouse::Button button = event.mouseButton.button;
        // Middle presses act without focus; left presses need focus_, which includes a GainedFocus
        // received earlier in the same pump.
        if (button == sf::Mouse::Middle || (button == sf::Mouse::Left && focus_)) {
            const sf::Vector2i cell =
                pickCell(window->mapPixelToCoords({event.mouseButton.x, event.mouseButton.y}));
            if (!isCellOnMap(cell, map.width, map.height)) {
                // No cell: the press still goes out below.
            } else if (button == sf::Mouse::Middle) {
                // Two loops: every listener hears the hover before any hears the middle click.
                for (std::size_t i = 0; i < listeners_.size(); ++i) {
                    listeners_[i]->onCellHovered(cell.x, cell.y);
                }
                for (std::size_t i = 0; i < listeners_.size(); ++i) {
                    listeners_[i]->onCellMiddleClicked(cell.x, cell.y);
                }
            } else {
                for (std::size_t i = 0; i < listeners_.size(); ++i) {
                    listeners_[i]->onCellClicked(cell.x, cell.y);
                }
            }
        }
    }
    // onEvent comes after the cell callbacks, for every event, Closed included.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        listeners_[i]->onEvent(event);
    }
}

void IsometricRenderer::setFrameView(const Map& map)
{
    sf::View view = window->getView();
    // The view spans the window size times zoom, so a zoom of 2 shows twice the area.
    if (cameraMode) {
        const sf::Vector2u size = window->getSize();
        view.setSize(static_cast<float>(size.x) * zoom, static_cast<float>(size.y) * zoom);
        view.setCenter(cameraCenter);
    } else {
        // Otherwise the view keeps its size and centres on the map's middle: a 10×8 map centres on
        // cell (4.5, 3.5), pixel (120, 270).
        view.setCenter(isoProject(static_cast<float>(map.width - 1) / 2.0f, static_cast<float>(map.height - 1) / 2.0f));
    }
    window->setView(view);
}

void IsometricRenderer::readCells(const Map& map)
{
    const TileSet& tileSet = TileSet::instance();
    // Column-major: index x·height + y, so with height 8, cell (2, 3) is entry 19. Every entry is
    // rewritten below, so nothing from a larger map survives.
    cells_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            CellTile& tile = cells_[static_cast<std::size_t>(x * height_ + y)];
            tile.cell = map.cell(x, y);
            // A missing cell gets no definition and is never liquid.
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
    // Off-map coordinates return false before indexing; otherwise y = height would land on the
    // next column's first cell.
    return x >= 0 && y >= 0 && x < width_ && y < height_ && cellTile(x, y).liquid;
}

void IsometricRenderer::fillBuckets(const std::vector<BaseCharacterModel*>& models, const EffectViews& effects)
{
    // Resizing and clearing keep each inner vector's capacity.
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
        // Null and dead models never reach a bucket, so they are not drawn, not updated and get no
        // hole.
        if (model != nullptr && model->hp > 0) {
            const int d = characterDiagonal(model->positionX, model->positionY, diagonals_);
            characterBuckets_[static_cast<std::size_t>(d)].push_back(model);
        }
    }
    for (auto& bucket : characterBuckets_) {
        // Within one diagonal, smaller positionX is drawn first.
        std::sort(bucket.begin(), bucket.end(), [](const BaseCharacterModel* a, const BaseCharacterModel* b) {
            return a->positionX < b->positionX;
        });
    }
    for (AbstractSpellView<sf::Sprite*>* effect : effects) {
        if (effect == nullptr) {
            continue;
        }
        // Only SpellViews can go on the ground; any other view counts as above.
        auto* spell = dynamic_cast<SpellView*>(effect);
        if (spell != nullptr && !spell->topLayer) {
            // cellDiagonal is not clamped, so an effect off the map lands in the first or last
            // bucket: position (-2, -1) gives -3, then bucket 0.
            const int d = clampDiagonal(cellDiagonal(spell->positionX, spell->positionY), diagonals_);
            groundBuckets_[static_cast<std::size_t>(d)].push_back(spell);
        } else {
            aboveEffects_.push_back(effect);
        }
    }
    for (const OverlaySprite& overlay : overlays_) {
        // Same for overlays; the bucket keeps a pointer into overlays_.
        const int d = clampDiagonal(cellDiagonal(overlay.x, overlay.y), diagonals_);
        overlayBuckets_[static_cast<std::size_t>(d)].push_back(&overlay);
    }
}

void IsometricRenderer::makeHoles()
{
    std::vector<SeeThroughHole>& holes = seeThrough_.holes();
    // Holes are cleared even when see-through is off, so no hole from an earlier frame reaches
    // drawSeeThrough.
    holes.clear();
    if (!seeThroughEnabled) {
        return;
    }
    for (int d = 0; d < diagonals_; ++d) {
        for (BaseCharacterModel* model : characterBuckets_[static_cast<std::size_t>(d)]) {
            // One hole per bucketed character, back to front, tagged with the diagonal it is drawn
            // on.
            holes.push_back(seeThroughHole(model->positionX, model->positionY, viewFor(*model).plateHeight(), d));
        }
    }
}

// ---------------------------------------------------------------------------
// Things standing on the map

void IsometricRenderer::drawOverlay(const OverlaySprite& overlay)
{
    if (overlay.texture == nullptr) {
        return;
    }
    // Passing true resets the texture rect to the new texture's full size, since all overlays
    // share this one sprite.
    overlaySprite_.setTexture(*overlay.texture, true);
    overlaySprite_.setColor(sf::Color(255, 255, 255, overlay.alpha));
    const sf::Vector2f centre = isoProject(overlay.x, overlay.y);
    // The origin is the offset from the cell centre to the sprite's top-left corner: centre (60,
    // 30) with origin (60, 90) puts the sprite at (0, -60). floor keeps it on whole pixels.
    overlaySprite_.setPosition(std::floor(centre.x - overlay.originX), std::floor(centre.y - overlay.originY));
    // Uses the unclamped diagonal, unlike the bucket it was sorted into.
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
        // Spell effects stand at their fractional position, moved down by heightOffset, with
        // additive blending when asked.
        sf::Vector2f position = isoProject(spell->positionX, spell->positionY);
        position.y += spell->heightOffset;
        sprite->setPosition(position);
        window->draw(*sprite, spell->additive ? sf::RenderStates(sf::BlendAdd) : sf::RenderStates::Default);
        return;
    }
    // Other views are centred on their cell by moving the sprite by the gap between the two
    // centres: bounds centre (100, 50) and cell centre (60, 30) move it by (-40, -20).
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
        // A reflection sits 40 px lower and is flipped vertically below.
        position.y += 40.0f;
    }
    // The sign of the horizontal scale, the facing the view set, is kept; only its size is forced
    // to kCharacterScale.
    const float scaleX = frame->getScale().x < 0.0f ? -kCharacterScale : kCharacterScale;
    frame->setPosition(position);
    frame->setScale(scaleX, reflected ? -kCharacterScale : kCharacterScale);

    if (maskLoaded_) {
        battle::Rgb team1 = Palette::teamColor(1);
        battle::Rgb team2 = Palette::teamColor(2);
        battle::Rgb hair = defaultHairColor();
        if (model.hasAppearance) {
            // With an appearance, both team colours become the armour colour, so colorTeam no
            // longer matters.
            team1 = team2 = battle::Rgb{model.armorR, model.armorG, model.armorB};
            hair = battle::Rgb{model.hairR, model.hairG, model.hairB};
        }
        maskShader_.setUniform("texture", sf::Shader::CurrentTexture);
        maskShader_.setUniform("mask", *mask);
        // A colorTeam of 1 takes team1; any other value takes team2.
        maskShader_.setUniform("color1", normalised(model.colorTeam == 1 ? team1 : team2));
        maskShader_.setUniform("color2", normalised(hair));
        maskShader_.setUniform("color3", sf::Glsl::Vec4(kDefaultSkin));
        target.draw(*frame, &maskShader_);
    } else {
        target.draw(*frame);
    }
    if (reflected) {
        // The frame belongs to the view, so the vertical flip is undone after a reflection; the
        // facing sign stays.
        frame->setScale(scaleX, kCharacterScale);
    }
}

} // namespace sk
