#pragma once

#include "client/render/AbstractRenderer.h"
#include "client/render/CharacterViewMap.h"
#include "client/render/OverlaySprite.h"
#include "client/render/SeeThrough.h"
#include "client/render/TileTextures.h"
#include "client/render/WaterReflections.h"

#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/Window/Event.hpp>

#include <cstddef>
#include <functional>
#include <vector>

namespace sf {
class RenderTarget;
class RenderWindow;
class Window;
}

class SpellView;

namespace sk {

class CellColorator;
class CharacterView;
struct MapCell;
struct TileDef;

// Draws one battle map in isometric projection, diagonal by diagonal from the
// back: per diagonal the tiles with their highlights, the ground effects, the
// wall and orb sprites and the living characters; then the effects that float
// above everything; last the hit-point bars and name plates. Before drawing
// it pumps the window's events to its listeners.
//
// It owns the character views it makes for the models it draws. A model must
// either outlive the renderer or be forgotten (forgetModel) before it is
// destroyed, so that no view is left listening to it. Main thread only.
class IsometricRenderer : public AbstractRenderer<sf::Sprite> {
public:
    // The window may be absent; the owner then sets it before each frame.
    explicit IsometricRenderer(sf::RenderWindow* renderWindow = nullptr);
    ~IsometricRenderer() override;

    void render(const Map& map, const std::vector<BaseCharacterModel*>& models, const EffectViews& effects,
                float dt) override;

    // Wall blocks and orbs of the next frame (copied).
    void setOverlays(const std::vector<OverlaySprite>& overlays);

    // The view of a model, made the first time it is asked for.
    CharacterView& viewFor(BaseCharacterModel& model);
    // Destroys the view made for the model, so that the model can go (a
    // screen rebuilding its models calls this first); the next draw of a
    // model at that address makes a fresh view.
    void forgetModel(const BaseCharacterModel& model);
    std::size_t viewCount() const { return views_.size(); }

    // One step of the event pump at the start of render: a left press over
    // the map becomes a click, a middle press a hover and a middle click for
    // the listeners, then every listener hears the event itself.
    void deliverEvent(const Map& map, const sf::Event& event);

    // The pointer as the window system tells it: where it rests, in the
    // window's pixels (outside the window too), and whether the window has
    // the focus that lets the map follow it.
    struct Pointer {
        sf::Vector2i pixel{-1, -1};
        bool focus = false;
    };
    // The pointer over `window` now; the one place the map's input reads it,
    // so that whoever judges what lies under the pointer reads the same.
    Pointer pointer(const sf::Window& window) const;
    // Stands in for the window system's pointer when set: a check whose
    // window stands where no real pointer goes rests its own on the window.
    std::function<Pointer()> pointerSource;

    // The picture of a tile id, loaded once for the renderer's life.
    const sf::Texture& tileTexture(const TileDef& def);
    // The cell exists and its tile is a liquid; off the map is not liquid.
    static bool isLiquid(const Map& map, int x, int y);
    // Draws the sprite through this frame's see-through holes of diagonals
    // before `diagonal`; false when none applies (draw it plainly then).
    bool drawSeeThrough(const sf::Sprite& sprite, int diagonal);

    bool liquidShaderLoaded() const { return liquidLoaded_; }
    bool seeThroughShaderLoaded() const { return seeThrough_.shaderLoaded(); }
    const WaterReflections& reflections() const { return reflections_; }
    const std::vector<SeeThroughHole>& seeThroughHoles() const { return seeThrough_.holes(); }
    const TileTextures& tileTextures() const { return tiles_; }

    // Written by the owner.
    sf::RenderWindow* window = nullptr;
    CellColorator* colorator = nullptr;
    float textScale = 1.0f;
    bool seeThroughEnabled = true;
    // Clock of the liquid shader; the owner adds each frame's seconds.
    float time = 0.0f;

    // Written by Camera::applyTo.
    bool cameraMode = false;
    sf::Vector2f cameraCenter{0.0f, 0.0f};
    float zoom = 1.0f;

private:
    struct CellTile {
        const MapCell* cell = nullptr;
        // Null for a tile id the tileset does not know.
        const TileDef* def = nullptr;
        bool liquid = false;
    };
    // A tile of the current diagonal that cannot go into the batch.
    struct SingleTile {
        int x = 0;
        int y = 0;
        const TileDef* def = nullptr;
        sf::Color tint;
    };

    void pumpEvents(const Map& map);
    void setFrameView(const Map& map);
    void readCells(const Map& map);
    const CellTile& cellTile(int x, int y) const;
    bool liquidAt(int x, int y) const;
    bool renderReflections(const std::vector<BaseCharacterModel*>& models);
    void fillBuckets(const std::vector<BaseCharacterModel*>& models, const EffectViews& effects);
    void makeHoles();
    void drawDiagonalTiles(int diagonal);
    void drawSingleTile(const SingleTile& tile);
    void addCellMarks(const MapCell& cell, sf::Vector2f centre);
    void drawOverlay(const OverlaySprite& overlay);
    void drawEffect(AbstractSpellView<sf::Sprite*>& view);
    void drawCharacter(sf::RenderTarget& target, BaseCharacterModel& model, bool reflected);
    // Whether the tile goes through the batch of plain tiles.
    bool isPlainTile(const TileDef& def) const;
    const TileTextures::Entry& tileEntry(const TileDef& def);

    bool focus_ = true;
    CharacterViewMap views_;
    TileTextures tiles_;
    sf::Sprite tileSprite_;
    sf::Sprite overlaySprite_;
    std::vector<OverlaySprite> overlays_;

    sf::Shader maskShader_;
    bool maskLoaded_ = false;
    sf::Shader liquidShader_;
    bool liquidLoaded_ = false;
    SeeThrough seeThrough_;
    WaterReflections reflections_;

    // Per-frame containers, kept between frames so that drawing allocates
    // nothing once the first frames have sized them.
    int width_ = 0;
    int height_ = 0;
    int diagonals_ = 0;
    std::vector<CellTile> cells_;
    std::vector<std::vector<BaseCharacterModel*>> characterBuckets_;
    std::vector<std::vector<SpellView*>> groundBuckets_;
    std::vector<std::vector<const OverlaySprite*>> overlayBuckets_;
    std::vector<AbstractSpellView<sf::Sprite*>*> aboveEffects_;
    std::vector<int> reflectedObstacles_;
    std::vector<sf::Vertex> tileBatch_;
    std::vector<sf::Vertex> cellMarks_;
    std::vector<SingleTile> singleTiles_;
};

} // namespace sk
