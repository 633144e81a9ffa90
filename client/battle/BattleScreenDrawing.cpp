/*
 * Draws a battle frame and lays out the texts that float over the map. draw sets the renderer to
 * the camera, passes it the fighter models, effects and overlays for blocks and orbs, then paints
 * floating texts, cast previews, emote bubbles and ping captions on top, and finally tells the HUD
 * where fighters and the tooltip are. Texts are placed in map pixels with the isometric projection
 * (x − y)·60 + 60, (x + y)·30 + 30. inWindow turns those pixels into window pixels, and
 * moveClearOfHud uses them to shift each block off HUD panels and other plates. Teammate pings,
 * the surrender banner and the syncing of models to fighters also live here.
 */
#include "client/battle/BattleScreen.h"

#include "BattleEngineLib/content/Map.h"
#include "client/battle/BattleHud.h"
#include "client/render/BaseCharacterModel.h"
#include "client/render/CharacterModelFactory.h"
#include "client/render/IsometricRenderer.h"
#include "client/render/CharacterView.h"
#include "client/render/OverlaySprite.h"
#include "client/render/Plate.h"
#include "client/render/SeeThrough.h"
#include "client/render/TextureCache.h"
#include "client/shell/AppearanceStore.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/TextFunctions.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace sk {

namespace {

using battle::Cell;

// The look of one ping kind: its caption on the map, the colour of its box and caption, the effect
// spawned on the cell, and the colour of its chat-log line.
struct PingStyle {
    const char* label;
    sf::Color colour;
    const char* effect;
    sf::Color logColour;
};

// Indexed by the kind after clampKind: 0 marks a cell, 1 calls an attack, 2 a retreat and 3
// danger. The switch in onTeammatePing follows the same order.
const std::array<PingStyle, 4> kPingStyles = {{
    {"Ici !", sf::Color(255, 215, 70), "ping", sf::Color(255, 215, 70)},
    {"Attaquez !", sf::Color(255, 90, 70), "ping_attack", sf::Color(255, 120, 100)},
    {"Repli !", sf::Color(110, 180, 255), "ping_retreat", sf::Color(130, 190, 255)},
    {"Danger !", sf::Color(255, 160, 50), "ping_danger", sf::Color(255, 170, 70)},
}};

// A kind outside 0..3 is read as the nearest end, so -1 acts as 0 and 7 as 3, and indexing
// kPingStyles stays in range.
int clampKind(int kind) { return std::clamp(kind, 0, 3); }

// A fraction of 0.5 gives 127; anything below 0 or above 1 gives 0 or 255.
sf::Uint8 alphaOf(float fraction) { return static_cast<sf::Uint8>(255.0f * std::clamp(fraction, 0.0f, 1.0f)); }

sf::Color withAlpha(sf::Color colour, sf::Uint8 alpha)
{
    colour.a = alpha;
    return colour;
}

} // namespace

void BattleScreen::draw(sf::RenderWindow& renderWindow)
{
    // Without a renderer or a map there is nothing to project onto, so the frame is skipped
    // entirely.
    if (renderer == nullptr || map == nullptr) {
        return;
    }
    renderer->window = &renderWindow;
    camera.applyTo(*renderer);
    // A fight opened by a server line, with its snapshot in the same read, is
    // drawn before its first update: the display shows that snapshot all the same.
    if (hasState && !hudFilled_) {
        refreshHud();
    }

    std::vector<BaseCharacterModel*> drawn;
    drawn.reserve(models.size());
    for (auto& [id, model] : models) {
        drawn.push_back(model.get());
    }
    // The effects are gathered before rendering so that the renderer can sort them together with
    // the fighters.
    IsometricRenderer::EffectViews effects;
    fx.collectViews(effects);

    std::vector<OverlaySprite> overlays;
    overlays.reserve(displayed.blocks.size() + displayed.orbs.size());
    for (const battle::Block& block : displayed.blocks) {
        OverlaySprite sprite;
        sprite.x = static_cast<float>(block.cell.x);
        sprite.y = static_cast<float>(block.cell.y);
        sprite.texture = blockTexture(block.spell);
        sprite.originX = 60.0f;
        sprite.originY = 120.0f;
        // A block that is moving is drawn fully opaque; a resting one is slightly translucent at
        // 215.
        sprite.alpha = block.move ? 255 : 215;
        sprite.hp = block.hp;
        sprite.maxHp = block.maxHp;
        auto top = blockTextureTops.find(block.spell);
        // The health bar sits above the visible top of the block's texture. For example, a
        // recorded top of 20 puts it at 110; with no recorded top it falls back to 108.
        sprite.barHeight = top != blockTextureTops.end() ? 130.0f - top->second : 108.0f;
        overlays.push_back(sprite);
    }
    const float t = clock.getElapsedTime().asSeconds();
    for (const battle::Orb& orb : displayed.orbs) {
        auto icon = orbTextures.find(orb.kind);
        if (icon == orbTextures.end()) {
            // The texture is inserted before it is loaded, so a kind whose icon is missing or
            // fails to load keeps an empty texture and is not retried each frame.
            icon = orbTextures.emplace(orb.kind, sf::Texture()).first;
            const battle::OrbDef* def = gameData().findOrb(orb.kind);
            if (def != nullptr && !def->icon.empty() && TextureCache::isAssetPath(def->icon) &&
                icon->second.loadFromFile(def->icon)) {
                icon->second.setSmooth(true);
            }
        }
        OverlaySprite sprite;
        sprite.x = static_cast<float>(orb.cell.x);
        sprite.y = static_cast<float>(orb.cell.y);
        // An empty texture (width 0) is passed as null rather than drawn.
        sprite.texture = icon->second.getSize().x > 0 ? &icon->second : nullptr;
        sprite.originX = 60.0f;
        // Orbs bob 4 pixels up and down, one full cycle every 2π/2.5 ≈ 2.5 seconds of the screen's
        // clock.
        sprite.originY = 120.0f + 4.0f * std::sin(2.5f * t);
        sprite.barHeight = 108.0f;
        overlays.push_back(sprite);
    }
    renderer->setOverlays(overlays);
    renderer->render(*map, drawn, effects, dt);
    // The renderer's event pump may have handed the screen over.
    if (currentScreen() != this) {
        return;
    }

    for (const FloatingText& floating : floatingTexts) {
        // Floating texts fade linearly over kFloatingTextSeconds: halfway through their life they
        // are at alpha 127.
        const sf::Uint8 alpha = alphaOf(1.0f - floating.age / kFloatingTextSeconds);
        sf::Text text(floating.text, font, 22);
        text.setFillColor(withAlpha(floating.colour, alpha));
        text.setOutlineColor(sf::Color(0, 0, 0, alpha));
        text.setOutlineThickness(2.0f);
        const float width = text.getLocalBounds().width;
        // Centred on the fighter's cell and starting 110 pixels above it, the text then rises 45
        // map pixels for each second of age.
        text.setPosition((floating.x - floating.y) * 60.0f + 60.0f - width / 2.0f,
                         (floating.x + floating.y) * 30.0f + 30.0f - 110.0f - 45.0f * floating.age);
        renderWindow.draw(text);
    }
    drawCastPreview(renderWindow);
    drawEmotes(renderWindow);
    drawPings(renderWindow);
    // The HUD is drawn next, over the fighters as this frame shows them.
    if (hud != nullptr) {
        // This uses the same plates and bodies that fightersInWindow measures for the frame just
        // drawn.
        hud->keepOffFighters(fightersInWindow(renderWindow.getSize()));
        hud->giveWayToToolTip(gui != nullptr ? gui->getShownToolTipRect() : sf::FloatRect());
    }
}

void BattleScreen::drawEmotes(sf::RenderWindow& renderWindow)
{
    for (const EmoteBubble& bubble : emoteBubbles) {
        const BaseCharacterModel* model = findModel(bubble.fighterId);
        if (model == nullptr) {
            continue;
        }
        // The bubble stays opaque until its last 0.4 seconds and then fades. With 0.2 seconds
        // left, a is 0.5.
        const float a = std::clamp((kEmoteBubbleSeconds - bubble.age) / 0.4f, 0.0f, 1.0f);
        sf::Text text(bubble.text, font, 18);
        text.setFillColor(sf::Color(30, 30, 45, static_cast<sf::Uint8>(255.0f * a)));
        const sf::FloatRect bounds = text.getLocalBounds();
        const float px = model->positionX;
        const float py = model->positionY;
        // The vertical centre of the bubble sits 100 pixels above the fighter's projected cell
        // centre.
        const float cy = (px + py) * 30.0f + 30.0f - 100.0f;
        const float tip = (px - py) * 60.0f + 60.0f - 34.0f;
        const float boxWidth = bounds.width + 22.0f;
        const float boxHeight = bounds.height + 16.0f;
        // The box ends 12 pixels left of the tip, and the triangular pointer fills that gap so it
        // points at the fighter.
        const float left = tip - 12.0f - boxWidth;
        const sf::Color fill(255, 255, 255, static_cast<sf::Uint8>(235.0f * a));

        sf::RectangleShape box(sf::Vector2f(boxWidth, boxHeight));
        box.setPosition(std::round(left), std::round(cy - boxHeight / 2.0f));
        box.setFillColor(fill);
        box.setOutlineColor(sf::Color(40, 40, 60, static_cast<sf::Uint8>(255.0f * a)));
        box.setOutlineThickness(2.0f);
        renderWindow.draw(box);

        sf::ConvexShape pointer(3);
        pointer.setPoint(0, sf::Vector2f(left + boxWidth - 1.0f, cy - 8.0f));
        pointer.setPoint(1, sf::Vector2f(left + boxWidth - 1.0f, cy + 8.0f));
        pointer.setPoint(2, sf::Vector2f(tip, cy));
        pointer.setFillColor(fill);
        renderWindow.draw(pointer);

        // Subtracting the text's local bounds offset puts the glyphs themselves, not the text's
        // origin, 11 pixels from the left and 8 from the top. Rounding keeps the glyphs on whole
        // pixels.
        text.setPosition(std::round(left + 11.0f - bounds.left), std::round(cy - boxHeight / 2.0f + 8.0f - bounds.top));
        renderWindow.draw(text);
    }
}

void BattleScreen::drawPings(sf::RenderWindow& renderWindow)
{
    // pingCaptionBoxes returns one box per mark in the same order as pingMarks, which is why a
    // running index pairs them here.
    const std::vector<MapTextBox> boxes = pingCaptionBoxes(renderWindow.getSize());
    std::size_t index = 0;
    for (const PingMark& mark : pingMarks) {
        const MapTextBox& place = boxes[index++];
        const int kind = clampKind(mark.kind);
        const PingStyle& style = kPingStyles[static_cast<std::size_t>(kind)];
        // Like emote bubbles, a ping mark fades out over the last 0.4 seconds of kPingMarkSeconds.
        const float a = std::clamp((kPingMarkSeconds - mark.age) / 0.4f, 0.0f, 1.0f);

        sf::RectangleShape box(sf::Vector2f(place.back.width, place.back.height));
        box.setPosition(place.back.left, place.back.top);
        box.setFillColor(sf::Color(20, 20, 30, static_cast<sf::Uint8>(220.0f * a)));
        box.setOutlineColor(withAlpha(style.colour, static_cast<sf::Uint8>(255.0f * a)));
        box.setOutlineThickness(2.0f);
        renderWindow.draw(box);

        if (static_cast<std::size_t>(kind) < pingTextures.size()) {
            const sf::Texture& icon = pingTextures[static_cast<std::size_t>(kind)];
            sf::Sprite sprite(icon);
            // The icon is scaled to 32 pixels wide, which fits the space left before the caption
            // begins 42 pixels into the box.
            const float scale = icon.getSize().x > 0 ? 32.0f / static_cast<float>(icon.getSize().x) : 1.0f;
            sprite.setScale(scale, scale);
            sprite.setPosition(place.back.left + 5.0f, place.back.top + 4.0f);
            sprite.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(255.0f * a)));
            renderWindow.draw(sprite);
        }

        sf::Text text(place.text, font, place.size);
        text.setFillColor(withAlpha(style.colour, static_cast<sf::Uint8>(255.0f * a)));
        text.setPosition(place.textAt);
        renderWindow.draw(text);
    }
}

namespace {

// Where a rectangle of the map shows in a window of that size: the renderer's view is the window's size times the
// zoom, around the camera's centre.
sf::FloatRect inWindow(const Camera& camera, sf::Vector2u size, const sf::FloatRect& onMap)
{
    // For example, at zoom 2 with the camera centred on (500, 300) in an 800×600 window, a map
    // point at (600, 300) lands at (450, 300).
    return {(onMap.left - camera.center.x) / camera.zoom + static_cast<float>(size.x) * 0.5f,
            (onMap.top - camera.center.y) / camera.zoom + static_cast<float>(size.y) * 0.5f,
            onMap.width / camera.zoom, onMap.height / camera.zoom};
}

sf::FloatRect unite(const sf::FloatRect& a, const sf::FloatRect& b)
{
    // A rectangle with no width and no height, such as a default-constructed one, counts as empty,
    // so the first union simply takes b.
    if (a.width <= 0.0f && a.height <= 0.0f) {
        return b;
    }
    const float left = std::min(a.left, b.left);
    const float top = std::min(a.top, b.top);
    return {left, top, std::max(a.left + a.width, b.left + b.width) - left,
            std::max(a.top + a.height, b.top + b.height) - top};
}

} // namespace

// The texts beside a fighter are laid out on the map, next to what they speak of; a block of them that would leave
// the window, lie under a panel of the HUD or cover another fighter's plate moves, as one, by the least it must.
// The plate of the fighter it speaks of (`ownFighter`) may stay next to it.
void BattleScreen::moveClearOfHud(std::vector<MapTextBox>& block, sf::Vector2u windowSize, float outline,
                                  int ownFighter, const std::vector<MapTextBox>& placed) const
{
    if (block.empty() || windowSize.x == 0 || windowSize.y == 0) {
        return;
    }
    sf::FloatRect onMap;
    // The whole block is measured as one rectangle, enlarged by the outline, so the boxes move
    // together and keep their spacing.
    for (const MapTextBox& box : block) {
        onMap = unite(onMap, sf::FloatRect(box.back.left - outline, box.back.top - outline,
                                           box.back.width + 2.0f * outline, box.back.height + 2.0f * outline));
    }
    const std::vector<sf::FloatRect> panels = hud != nullptr ? hudPanelsOverMap(*hud) : std::vector<sf::FloatRect>{};
    std::vector<sf::FloatRect> plates;
    for (const MapText& plate : platesInWindow(windowSize)) {
        if (plate.fighterId != ownFighter) {
            plates.push_back(plate.rect);
        }
    }
    // The texts already placed beside another target are read as well.
    for (const MapTextBox& other : placed) {
        // Boxes placed earlier are in map pixels, so they are converted to window pixels like the
        // plates before being avoided.
        plates.push_back(inWindow(camera, windowSize, other.back));
    }
    // mapTextShift works in window pixels; multiplying by the zoom turns its answer back into map
    // pixels, the space the boxes live in.
    const sf::Vector2f shift =
        mapTextShift(inWindow(camera, windowSize, onMap),
                     sf::Vector2f(static_cast<float>(windowSize.x), static_cast<float>(windowSize.y)), panels,
                     plates) *
        camera.zoom;
    if (shift == sf::Vector2f()) {
        return;
    }
    for (MapTextBox& box : block) {
        // Whole map pixels, as the texts were placed; the last fraction goes towards the side the text moves to.
        const sf::Vector2f moved(shift.x < 0.0f ? std::floor(shift.x) : std::ceil(shift.x),
                                 shift.y < 0.0f ? std::floor(shift.y) : std::ceil(shift.y));
        box.back.left += moved.x;
        box.back.top += moved.y;
        box.textAt += moved;
    }
}

std::vector<BattleScreen::MapTextBox> BattleScreen::castPreviewBoxes(sf::Vector2u windowSize) const
{
    std::vector<MapTextBox> boxes;
    if (!castPreview.valid) {
        return boxes;
    }
    sf::Text text;
    text.setFont(font);
    text.setOutlineThickness(2);
    for (const battle::CastPreviewEntry& entry : castPreview.entries) {
        float x = 0;
        float y = 0;
        // A preview tied to a block is placed at the block's cell. Any other preview follows its
        // fighter's model, and a fighter with no model gets no preview.
        const battle::Block* block = entry.blockUid >= 0 ? authoritative.findBlock(entry.blockUid) : nullptr;
        if (block != nullptr) {
            x = static_cast<float>(block->cell.x);
            y = static_cast<float>(block->cell.y);
        } else {
            const auto model = models.find(entry.fighterId);
            if (model == models.end() || model->second == nullptr) {
                continue;
            }
            x = model->second->positionX;
            y = model->second->positionY;
        }
        // The column starts 52 pixels right of the target's projected centre and 100 pixels above
        // it.
        const float left = (x - y) * 60 + 60 + 52;
        float top = (x + y) * 30 + 30 - 100;
        std::vector<MapTextBox> column;
        for (const CastPreviewLabel& label : castPreviewLabels(entry, block != nullptr)) {
            text.setString(label.text);
            text.setCharacterSize(label.size);
            const sf::FloatRect bounds = text.getLocalBounds();
            MapTextBox box;
            box.text = label.text;
            box.size = label.size;
            box.colour = label.colour;
            // Each background box pads its text by 7 pixels on each side and 4 above and below.
            box.back = sf::FloatRect(std::round(left - 7), std::round(top - 4), bounds.width + 14, bounds.height + 8);
            box.textAt = sf::Vector2f(std::round(left - bounds.left), std::round(top - bounds.top));
            box.fighterId = block != nullptr ? -1 : entry.fighterId;
            column.push_back(box);
            // Labels stack downward with a 10-pixel step beyond each text's height.
            top += bounds.height + 10;
        }
        // The columns placed so far are passed in, so each new column also avoids the earlier
        // ones. A block target has no plate of its own to allow.
        moveClearOfHud(column, windowSize, 0.0f, block != nullptr ? -1 : entry.fighterId, boxes);
        boxes.insert(boxes.end(), column.begin(), column.end());
    }
    return boxes;
}

std::vector<BattleScreen::MapTextBox> BattleScreen::pingCaptionBoxes(sf::Vector2u windowSize) const
{
    std::vector<MapTextBox> boxes;
    for (const PingMark& mark : pingMarks) {
        const PingStyle& style = kPingStyles[static_cast<std::size_t>(clampKind(mark.kind))];
        const sf::Text text(toSfString(style.label), font, kPingCaptionSize);
        const sf::FloatRect bounds = text.getLocalBounds();
        // The 58 extra pixels cover the 42-pixel lead-in for the icon and the margins.
        const float boxWidth = bounds.width + 58.0f;
        const float bx = std::round(static_cast<float>(mark.x - mark.y) * 60.0f + 60.0f - boxWidth / 2.0f);
        // For example, a mark on (3, 1) gives by = 4·30 + 30 − 210 = −60, and bx = 180 minus half
        // the box width.
        const float by = std::round(static_cast<float>(mark.x + mark.y) * 30.0f + 30.0f - 210.0f);
        MapTextBox box;
        box.text = text.getString();
        box.size = kPingCaptionSize;
        box.colour = style.colour;
        box.back = sf::FloatRect(bx, by, boxWidth, 40.0f);
        box.textAt = sf::Vector2f(std::round(bx + 42.0f - bounds.left),
                                  std::round((40.0f - bounds.height) / 2.0f + by - bounds.top));
        // A caption over a fighter may stay next to that fighter's own plate.
        const battle::Fighter* pointed = displayed.fighterAt({mark.x, mark.y});
        box.fighterId = pointed != nullptr ? pointed->id : -1;
        std::vector<MapTextBox> one{box};
        // The outline drawn around a ping's box counts as part of it.
        moveClearOfHud(one, windowSize, 2.0f, box.fighterId, {});
        boxes.push_back(one.front());
    }
    return boxes;
}

std::vector<MapText> BattleScreen::platesInWindow(sf::Vector2u windowSize) const
{
    std::vector<MapText> plates;
    const ClientSettings& settings = ClientSettings::instance();
    // Without a renderer, the scale comes from the settings as a percentage: 125 gives 1.25, and
    // any value outside 100..150 falls back to 1.
    const float textScale = renderer != nullptr ? renderer->textScale
                            : settings.textScale >= 100 && settings.textScale <= 150
                                ? static_cast<float>(settings.textScale) / 100.0f
                                : 1.0f;
    for (const battle::Fighter& fighter : displayed.fighters) {
        BaseCharacterModel* model = findModel(fighter.id);
        // Dead fighters and fighters without a model have no plate to avoid.
        if (model == nullptr || !fighter.alive) {
            continue;
        }
        // Laid out by the renderer's own code on the view the frame draws; a screen that draws nothing measures a
        // view of its own.
        std::optional<CharacterView> own;
        CharacterView& view = renderer != nullptr ? renderer->viewFor(*model) : own.emplace(*model);
        if (view.nameText.getString().isEmpty()) {
            continue;
        }
        const sf::FloatRect plate = placeCharacterPlate(view, *model, textScale);
        plates.push_back({MapText::Kind::Plate, fighter.id, view.nameText.getString(), inWindow(camera, windowSize, plate)});
    }
    return plates;
}

std::vector<sf::FloatRect> BattleScreen::fightersInWindow(sf::Vector2u windowSize) const
{
    std::vector<sf::FloatRect> shown;
    for (const MapText& plate : platesInWindow(windowSize)) {
        shown.push_back(plate.rect);
        BaseCharacterModel* model = findModel(plate.fighterId);
        if (model == nullptr) {
            continue;
        }
        std::optional<CharacterView> own;
        const CharacterView& view = renderer != nullptr ? renderer->viewFor(*model) : own.emplace(*model);
        // The body: the window that tall scenery in front of the fighter leaves open on it.
        const SeeThroughHole body = seeThroughHole(model->positionX, model->positionY, view.plateHeight(), 0);
        shown.push_back(inWindow(camera, windowSize,
                                 sf::FloatRect(body.centre - body.radius, body.radius * 2.0f)));
    }
    return shown;
}

std::vector<MapText> BattleScreen::mapTextsInWindow(sf::Vector2u windowSize)
{
    std::vector<MapText> texts = platesInWindow(windowSize);
    for (const MapTextBox& box : castPreviewBoxes(windowSize)) {
        texts.push_back({MapText::Kind::CastPreview, box.fighterId, box.text, inWindow(camera, windowSize, box.back)});
    }
    for (const MapTextBox& box : pingCaptionBoxes(windowSize)) {
        // Ping captions are reported with their 2-pixel outline included, matching what drawPings
        // paints.
        const sf::FloatRect outlined(box.back.left - 2.0f, box.back.top - 2.0f, box.back.width + 4.0f,
                                     box.back.height + 4.0f);
        texts.push_back({MapText::Kind::PingCaption, -1, box.text, inWindow(camera, windowSize, outlined)});
    }
    return texts;
}

void BattleScreen::onTeammatePing(int senderId, Cell cell, int kind)
{
    // Pings on cells outside the battle map are dropped silently.
    if (cell.x < 0 || cell.y < 0 || cell.x >= battleMap.width || cell.y >= battleMap.height) {
        return;
    }
    const int clamped = clampKind(kind);
    const PingStyle& style = kPingStyles[static_cast<std::size_t>(clamped)];
    const sf::Vector2f position(static_cast<float>(cell.x), static_cast<float>(cell.y));
    fx.spawn(style.effect, position, 0.0f);
    fx.spawn(std::string(style.effect) + "_arrow", position, 0.0f);
    playSound("./assets/sound/ui/ping.ogg");
    // A new ping on an already marked cell replaces the old mark and moves it to the newest end.
    // Once there are more than kMaxPingMarks marks, the oldest are dropped.
    pingMarks.remove_if([cell](const PingMark& mark) { return mark.x == cell.x && mark.y == cell.y; });
    pingMarks.push_back({cell.x, cell.y, clamped, 0.0f});
    while (pingMarks.size() > kMaxPingMarks) {
        pingMarks.pop_front();
    }

    const battle::Fighter* sender = displayed.findFighter(senderId);
    // A sender who is not in the displayed state is named "?".
    const sf::String who = sender != nullptr ? toSfString(sender->name) : sf::String("?");
    const battle::Fighter* target = displayed.fighterAt(cell);
    const sf::String aimed = target != nullptr ? toSfString(target->name) : sf::String();
    sf::String text;
    switch (clamped) {
    case 0:
        text = target != nullptr ? who + toSfString(" désigne ") + aimed : who + toSfString(" signale une case");
        break;
    case 1:
        text = target != nullptr ? who + toSfString(" : attaquez ") + aimed + toSfString(" !")
                                 : who + toSfString(" : attaquez ici !");
        break;
    case 2:
        // A retreat call ignores any fighter on the cell.
        text = who + toSfString(" : repli !");
        break;
    default:
        text = target != nullptr ? who + toSfString(" : attention à ") + aimed + toSfString(" !")
                                 : who + toSfString(" : danger ici !");
        break;
    }
    logLine(text, style.logColour);
}

void BattleScreen::updateSurrenderBanner()
{
    if (hud == nullptr) {
        return;
    }
    // The banner is cleared once the countdown runs out or the battle has ended.
    if (surrenderSeconds <= 0.0f || displayed.phase == battle::Phase::ENDED) {
        hud->setSurrenderBanner(sf::String());
        return;
    }
    const sf::String countdown =
        toSfString(" (" + std::to_string(static_cast<int>(std::ceil(surrenderSeconds))) + " s)");
    if (surrenderVoted) {
        hud->setSurrenderBanner(toSfString("Abandon demandé") + countdown +
                                toSfString("\nVotre coéquipier doit cliquer « Abandonner »"));
    } else {
        hud->setSurrenderBanner(surrenderFrom + toSfString(" veut abandonner") + countdown +
                                toSfString("\nCliquez « Abandonner » pour confirmer"));
    }
}

void placeModel(BaseCharacterModel& model, Cell cell)
{
    // Clearing the path and the next cell makes the model snap to the cell instead of walking
    // there.
    model.setPath({}, nullptr);
    model.nextCellX = -1;
    model.nextCellY = -1;
    model.cellX = cell.x;
    model.cellY = cell.y;
    model.positionX = static_cast<float>(cell.x);
    model.positionY = static_cast<float>(cell.y);
}

void BattleScreen::syncModel(const battle::Fighter& fighter)
{
    BaseCharacterModel* model = findModel(fighter.id);
    if (model == nullptr) {
        std::unique_ptr<BaseCharacterModel> made =
            CharacterModelFactory::instance().create(map.get(), fighter.classId, fighter.team, fighter.cell.x, fighter.cell.y);
        // If the factory cannot build this class, the fighter is left without a model, and later
        // lookups skip it.
        if (made == nullptr) {
            return;
        }
        made->colorTeam = fighter.team;
        made->name = fighter.name;
        // Appearance colours apply only when the client is not headless.
        if (!headless) {
            battle::Rgb armour;
            battle::Rgb hair;
            appearanceColors(fighter.appearance, fighter.team, armour, hair);
            applyAppearance(*made, armour, hair);
        }
        model = made.get();
        models[fighter.id] = std::move(made);
    }
    placeModel(*model, fighter.cell);
    model->maxHp = fighter.maxHp;
    // A dead fighter shows 0 hp and 0 shield whatever the state holds, and a negative shield is
    // shown as 0.
    model->hp = fighter.alive ? fighter.hp : 0;
    model->shield = fighter.alive ? std::max(fighter.shield, 0) : 0;
    model->ap = fighter.ap;
    model->mp = fighter.mp;
    model->ready = fighter.ready;
    // Any pending action animation is cancelled, since the model was just placed from state.
    model->actionRequest = 0;
    model->actionDuration = -1.0f;
}

} // namespace sk
