/*
 * Builds and tears down the battle screen and holds small helpers the rest of the class reads.
 * Both constructors run construct(). With a display it also creates the renderer, HUD, effect
 * catalogue, ping icons, voices, music and server listening; without one these stay empty, so
 * later steps check for a null renderer or HUD. The map loads first because the battle map, camera
 * and renderer read it. The destructor releases members in an order set by which of them point
 * into others. Block pictures load on first request and are cached per spell, failures included.
 */
#include "client/battle/BattleScreen.h"

#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/data/GameDataStore.h"
#include "client/battle/BattleColorator.h"
#include "client/battle/BattleEventPresenter.h"
#include "client/battle/BattleHud.h"
#include "client/render/BaseCharacterModel.h"
#include "client/render/IsometricRenderer.h"
#include "client/render/TextureCache.h"
#include "client/shell/AppearanceStore.h"
#include "client/shell/AudioManager.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/ServerConnection.h"
#include "client/shell/WindowEvents.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>
#include <iostream>

namespace sk {

namespace {

// Ping icon names indexed by ping kind; each names a PNG under ./assets/ui/pings/.
constexpr std::array<const char*, 4> kPingIcons = {"here", "attack", "retreat", "danger"};
// Alpha above which a pixel of a wall-block picture counts as opaque.
constexpr sf::Uint8 kOpaqueAlpha = 40;

} // namespace

void applyAppearance(BaseCharacterModel& model, const battle::Rgb& armour, const battle::Rgb& hair)
{
    model.armorR = armour[0];
    model.armorG = armour[1];
    model.armorB = armour[2];
    model.hairR = hair[0];
    model.hairG = hair[1];
    model.hairB = hair[2];
    model.hasAppearance = true;
}

BattleScreen::BattleScreen(ui::Gui* guiPointer, int mapNumber, Mode screenMode)
    : Screen(guiPointer), gui(guiPointer), mode(screenMode), mapId(mapNumber)
{
    construct(true);
}

BattleScreen::BattleScreen(ui::Gui* guiPointer, int mapNumber, Mode screenMode, Headless)
    : Screen(guiPointer), gui(guiPointer), mode(screenMode), headless(true), mapId(mapNumber)
{
    // headless is set in the initializer, so the destructor skips the server listener that
    // construct(false) never added.
    construct(false);
}

void BattleScreen::construct(bool withDisplay)
{
    // Restarting here makes clockSeconds() count from construction, which turnDeadline is measured
    // against.
    clock.restart();
    if (withDisplay) {
        renderer = std::make_unique<IsometricRenderer>(nullptr);
    }

    map = MapLibrary::instance().load(mapId);
    if (map == nullptr) {
        // Every later step needs a map: a one-cell stand-in keeps the members
        // valid until the first update returns to the login screen.
        mapMissing = true;
        map = std::make_unique<Map>(1, 1, mapId);
    }
    battleMap = battle::BattleMap::fromMap(*map);

    hoveredCell = battle::Cell(-1, -1);
    camera.centerOnMap(map->width, map->height);
    // Only a spectator whose director mode follows the camera starts following; players and
    // administrators start centred on the map.
    camera.following = mode == kSpectator && directorFollowsCamera();

    colorator = std::make_unique<BattleColorator>();
    if (renderer != nullptr) {
        // The renderer keeps a plain pointer to the colorator, so the destructor resets the
        // renderer before the colorator.
        renderer->colorator = colorator.get();
        renderer->addListener(this);
    }

    // Loaded in headless screens too, and a failed load is not checked; the HUD's widgets keep a
    // reference to this font.
    font.loadFromFile(kFontFile);
    if (withDisplay) {
        hud = std::make_unique<BattleHud>(gui, font);
    }
    presenter = std::make_unique<BattleEventPresenter>(this);

    if (withDisplay) {
        std::string error;
        // A catalogue that fails to load is only reported on the console; the screen goes on.
        if (!fx.loadCatalogue(kEffectsCatalogue, &error, "./")) {
            std::cout << error << std::endl;
        }
    }
    // Null outside tests, in which case gameData() falls back to the process-wide store.
    fx.setGameData(gameDataOverride);
    // Lets effects find a fighter's drawn position; answers false when that fighter has no model
    // yet.
    fx.setPositionResolver([this](int fighterId, sf::Vector2f& position) {
        const BaseCharacterModel* model = findModel(fighterId);
        if (model == nullptr) {
            return false;
        }
        position = sf::Vector2f(model->positionX, model->positionY);
        return true;
    });
    fx.setSoundPlayer([this](const std::string& path) { playSound(path); });

    // Returns at once when there is no HUD, as in headless screens.
    wireHud();
    if (withDisplay) {
        // Sized before loading so the index always equals the kind; a failed load leaves an empty
        // texture there and later kinds stay aligned.
        pingTextures.resize(kPingIcons.size());
        for (std::size_t kind = 0; kind < kPingIcons.size(); ++kind) {
            const std::string path = std::string("./assets/ui/pings/") + kPingIcons[kind] + ".png";
            if (pingTextures[kind].loadFromFile(path)) {
                pingTextures[kind].setSmooth(true);
            }
        }
    }
    if (hud != nullptr) {
        // Only players may surrender; spectators and administrators get the title layout instead.
        hud->setSurrenderEnabled(mode == kPlayer);
        if (mode != kPlayer) {
            hud->enterTitleMode();
        }
    }
    applyViewOptions();
    if (hud != nullptr && ClientSettings::instance().showHelpPanel) {
        hud->toggleHelp();
    }
    if (withDisplay) {
        createVoices();
        // Server messages are listened to only after every member they touch exists.
        ServerConnection::instance().addListener(this);
        AudioManager::instance().playBattleMusic();
    }
}

BattleScreen::~BattleScreen()
{
    if (!headless) {
        ServerConnection::instance().removeListener(this);
    }
    // The HUD's widgets point to the font.
    removeOwnWidgets();
    // The views leave their models' listener lists as the renderer goes, so
    // the models must outlive it.
    renderer.reset();
    models.clear();
    // After the renderer, which held a pointer to the colorator.
    colorator.reset();
    map.reset();
    voices.clear();
    presenter.reset();
    hud.reset();
}

void BattleScreen::wireHud()
{
    if (hud == nullptr) {
        return;
    }
    hud->spellSlot = [this](int slot) { spellSlotClicked(slot); };
    // pingCell is read when the button fires, not when the callback is wired.
    hud->ping = [this](int kind) { sendPing(pingCell, kind); };
    hud->endTurn = [this]() { endTurn(); };
    hud->ready = [this](bool ready) { setReady(ready); };
    hud->emote = [this](int id) { sendEmote(id); };
    hud->leave = [this]() { onLeaveClicked(); };
    // Reapplies text scale and see-through, then recolours every displayed fighter that has a
    // model; fighters without one are skipped.
    hud->optionsChanged = [this]() {
        applyViewOptions();
        for (const battle::Fighter& fighter : displayed.fighters) {
            BaseCharacterModel* model = findModel(fighter.id);
            if (model == nullptr) {
                continue;
            }
            battle::Rgb armour;
            battle::Rgb hair;
            appearanceColors(fighter.appearance, fighter.team, armour, hair);
            applyAppearance(*model, armour, hair);
        }
    };
    hud->surrender = [this]() { voteSurrender(); };
}

void BattleScreen::refreshHud()
{
    if (hud == nullptr || !hasState) {
        return;
    }
    // Clamped so a passed deadline shows 0 seconds rather than a negative count.
    const float secondsLeft = std::max(turnDeadline - clockSeconds(), 0.0f);
    hud->update(displayed, gameData(), controlledFighter(), hoveredFighterId, selectedSlot, isMyTurnOnScreen(),
                secondsLeft);
    hudFilled_ = true;
}

void BattleScreen::applyViewOptions()
{
    if (renderer == nullptr) {
        return;
    }
    const ClientSettings& settings = ClientSettings::instance();
    // Values outside 100..150 fall back to 100; for example 120 gives a scale of 1.2 and 200 gives
    // 1.0.
    const int scale = settings.textScale >= 100 && settings.textScale <= 150 ? settings.textScale : 100;
    renderer->textScale = static_cast<float>(scale) / 100.0f;
    renderer->seeThroughEnabled = settings.seeThrough;
}

void BattleScreen::createVoices()
{
    // Voices are made once; a second call, a headless screen or disabled audio adds none.
    if (!voices.empty() || headless || !AudioManager::instance().enabled) {
        return;
    }
    for (std::size_t i = 0; i < kVoiceCount; ++i) {
        voices.push_back(std::make_unique<sf::Sound>());
    }
}

void BattleScreen::onMoveAnimationFinished()
{
    // Releases the walk block and drops the remaining delay, so the playback moves to the next
    // event on its next step.
    walkBlocking = false;
    playbackDelay = 0.0f;
}

// Presses do nothing here; clicks and middle clicks are handled through their own callbacks.
void BattleScreen::onCellPressed(int /*x*/, int /*y*/) {}

BaseCharacterModel* BattleScreen::findModel(int fighterId) const
{
    auto found = models.find(fighterId);
    return found != models.end() ? found->second.get() : nullptr;
}

const sf::Texture* BattleScreen::blockTexture(const std::string& spellId)
{
    auto found = blockTextures.find(spellId);
    if (found == blockTextures.end()) {
        // An empty texture goes in first, so a spell whose picture fails stays cached as empty and
        // is never retried; its size of 0 makes the call return nullptr.
        found = blockTextures.emplace(spellId, sf::Texture()).first;
        const battle::SpellDef* spell = gameData().findSpell(spellId);
        sf::Image image;
        // Game data may only name pictures under the assets folder.
        if (spell != nullptr && !spell->visual.block.empty() && TextureCache::isAssetPath(spell->visual.block) &&
            image.loadFromFile(spell->visual.block) && found->second.loadFromImage(image)) {
            found->second.setSmooth(true);
            const sf::Vector2u size = image.getSize();
            // Ends as the row count down to and including the first row with an opaque pixel; for
            // example, a 64-row picture whose first opaque pixel lies in row 10 gives 11, while a
            // fully transparent picture keeps 64. The outer loop stops once rows changes.
            unsigned rows = size.y;
            for (unsigned y = 0; y < size.y && rows == size.y; ++y) {
                for (unsigned x = 0; x < size.x; ++x) {
                    if (image.getPixel(x, y).a > kOpaqueAlpha) {
                        rows = y + 1;
                        break;
                    }
                }
            }
            // Stored only when the picture loaded, so a failed spell has no top entry.
            blockTextureTops[spellId] = static_cast<float>(rows);
        }
    }
    return found->second.getSize().x > 0 ? &found->second : nullptr;
}

const battle::GameData& BattleScreen::gameData() const
{
    // ensureLoaded() is called on every read without an override, so the process-wide data is
    // loaded on first use.
    return gameDataOverride != nullptr ? *gameDataOverride : GameDataStore::instance().ensureLoaded();
}

float BattleScreen::clockSeconds() const
{
    return clockSource ? clockSource() : clock.getElapsedTime().asSeconds();
}

void BattleScreen::logLine(const sf::String& text, sf::Color colour)
{
    if (hud != nullptr) {
        hud->log(text, colour);
    }
}

void BattleScreen::toast(const sf::String& text, sf::Color colour, float seconds)
{
    if (hud != nullptr) {
        hud->showToast(text, colour, seconds);
    }
}

void BattleScreen::resetWindowView()
{
    // window is null until one has been set, and then the view is left as it is.
    if (window != nullptr) {
        fitViewToTarget(*window);
    }
}

} // namespace sk
