#include "client/battle/BattleScreen.h"

#include "BattleEngineLib/content/Map.h"
#include "client/battle/BattleHud.h"
#include "client/render/BaseCharacterModel.h"
#include "client/render/CharacterModelFactory.h"
#include "client/render/IsometricRenderer.h"
#include "client/render/OverlaySprite.h"
#include "client/render/TextureCache.h"
#include "client/shell/AppearanceStore.h"
#include "client/shell/TextFunctions.h"

#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace sk {

namespace {

using battle::Cell;

struct PingStyle {
    const char* label;
    sf::Color colour;
    const char* effect;
    sf::Color logColour;
};

const std::array<PingStyle, 4> kPingStyles = {{
    {"Ici !", sf::Color(255, 215, 70), "ping", sf::Color(255, 215, 70)},
    {"Attaquez !", sf::Color(255, 90, 70), "ping_attack", sf::Color(255, 120, 100)},
    {"Repli !", sf::Color(110, 180, 255), "ping_retreat", sf::Color(130, 190, 255)},
    {"Danger !", sf::Color(255, 160, 50), "ping_danger", sf::Color(255, 170, 70)},
}};

int clampKind(int kind) { return std::clamp(kind, 0, 3); }

sf::Uint8 alphaOf(float fraction) { return static_cast<sf::Uint8>(255.0f * std::clamp(fraction, 0.0f, 1.0f)); }

sf::Color withAlpha(sf::Color colour, sf::Uint8 alpha)
{
    colour.a = alpha;
    return colour;
}

} // namespace

void BattleScreen::draw(sf::RenderWindow& renderWindow)
{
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
        sprite.alpha = block.move ? 255 : 215;
        sprite.hp = block.hp;
        sprite.maxHp = block.maxHp;
        auto top = blockTextureTops.find(block.spell);
        sprite.barHeight = top != blockTextureTops.end() ? 130.0f - top->second : 108.0f;
        overlays.push_back(sprite);
    }
    const float t = clock.getElapsedTime().asSeconds();
    for (const battle::Orb& orb : displayed.orbs) {
        auto icon = orbTextures.find(orb.kind);
        if (icon == orbTextures.end()) {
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
        sprite.texture = icon->second.getSize().x > 0 ? &icon->second : nullptr;
        sprite.originX = 60.0f;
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
        const sf::Uint8 alpha = alphaOf(1.0f - floating.age / kFloatingTextSeconds);
        sf::Text text(floating.text, font, 22);
        text.setFillColor(withAlpha(floating.colour, alpha));
        text.setOutlineColor(sf::Color(0, 0, 0, alpha));
        text.setOutlineThickness(2.0f);
        const float width = text.getLocalBounds().width;
        text.setPosition((floating.x - floating.y) * 60.0f + 60.0f - width / 2.0f,
                         (floating.x + floating.y) * 30.0f + 30.0f - 110.0f - 45.0f * floating.age);
        renderWindow.draw(text);
    }
    drawCastPreview(renderWindow);
    drawEmotes(renderWindow);
    drawPings(renderWindow);
}

void BattleScreen::drawEmotes(sf::RenderWindow& renderWindow)
{
    for (const EmoteBubble& bubble : emoteBubbles) {
        const BaseCharacterModel* model = findModel(bubble.fighterId);
        if (model == nullptr) {
            continue;
        }
        const float a = std::clamp((kEmoteBubbleSeconds - bubble.age) / 0.4f, 0.0f, 1.0f);
        sf::Text text(bubble.text, font, 18);
        text.setFillColor(sf::Color(30, 30, 45, static_cast<sf::Uint8>(255.0f * a)));
        const sf::FloatRect bounds = text.getLocalBounds();
        const float px = model->positionX;
        const float py = model->positionY;
        const float cy = (px + py) * 30.0f + 30.0f - 100.0f;
        const float tip = (px - py) * 60.0f + 60.0f - 34.0f;
        const float boxWidth = bounds.width + 22.0f;
        const float boxHeight = bounds.height + 16.0f;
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

        text.setPosition(std::round(left + 11.0f - bounds.left), std::round(cy - boxHeight / 2.0f + 8.0f - bounds.top));
        renderWindow.draw(text);
    }
}

void BattleScreen::drawPings(sf::RenderWindow& renderWindow)
{
    for (const PingMark& mark : pingMarks) {
        const int kind = clampKind(mark.kind);
        const PingStyle& style = kPingStyles[static_cast<std::size_t>(kind)];
        const float a = std::clamp((kPingMarkSeconds - mark.age) / 0.4f, 0.0f, 1.0f);
        sf::Text text(toSfString(style.label), font, 20);
        const sf::FloatRect bounds = text.getLocalBounds();
        const float boxWidth = bounds.width + 58.0f;
        const float bx = std::round(static_cast<float>(mark.x - mark.y) * 60.0f + 60.0f - boxWidth / 2.0f);
        const float by = std::round(static_cast<float>(mark.x + mark.y) * 30.0f + 30.0f - 210.0f);

        sf::RectangleShape box(sf::Vector2f(boxWidth, 40.0f));
        box.setPosition(bx, by);
        box.setFillColor(sf::Color(20, 20, 30, static_cast<sf::Uint8>(220.0f * a)));
        box.setOutlineColor(withAlpha(style.colour, static_cast<sf::Uint8>(255.0f * a)));
        box.setOutlineThickness(2.0f);
        renderWindow.draw(box);

        if (static_cast<std::size_t>(kind) < pingTextures.size()) {
            const sf::Texture& icon = pingTextures[static_cast<std::size_t>(kind)];
            sf::Sprite sprite(icon);
            const float scale = icon.getSize().x > 0 ? 32.0f / static_cast<float>(icon.getSize().x) : 1.0f;
            sprite.setScale(scale, scale);
            sprite.setPosition(bx + 5.0f, by + 4.0f);
            sprite.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(255.0f * a)));
            renderWindow.draw(sprite);
        }

        text.setFillColor(withAlpha(style.colour, static_cast<sf::Uint8>(255.0f * a)));
        text.setPosition(std::round(bx + 42.0f - bounds.left), std::round((40.0f - bounds.height) / 2.0f + by - bounds.top));
        renderWindow.draw(text);
    }
}

void BattleScreen::onTeammatePing(int senderId, Cell cell, int kind)
{
    if (cell.x < 0 || cell.y < 0 || cell.x >= battleMap.width || cell.y >= battleMap.height) {
        return;
    }
    const int clamped = clampKind(kind);
    const PingStyle& style = kPingStyles[static_cast<std::size_t>(clamped)];
    const sf::Vector2f position(static_cast<float>(cell.x), static_cast<float>(cell.y));
    fx.spawn(style.effect, position, 0.0f);
    fx.spawn(std::string(style.effect) + "_arrow", position, 0.0f);
    playSound("./assets/sound/ui/ping.ogg");
    pingMarks.remove_if([cell](const PingMark& mark) { return mark.x == cell.x && mark.y == cell.y; });
    pingMarks.push_back({cell.x, cell.y, clamped, 0.0f});
    while (pingMarks.size() > kMaxPingMarks) {
        pingMarks.pop_front();
    }

    const battle::Fighter* sender = displayed.findFighter(senderId);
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
        if (made == nullptr) {
            return;
        }
        made->colorTeam = fighter.team;
        made->name = fighter.name;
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
    model->hp = fighter.alive ? fighter.hp : 0;
    model->shield = fighter.alive ? std::max(fighter.shield, 0) : 0;
    model->ap = fighter.ap;
    model->mp = fighter.mp;
    model->ready = fighter.ready;
    model->actionRequest = 0;
    model->actionDuration = -1.0f;
}

} // namespace sk
