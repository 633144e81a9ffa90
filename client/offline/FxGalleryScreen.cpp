/*
 * A tool screen on top of the local battle screen that replays one spell at a time in a
 * three-fighter sandbox fight. Construction reads the files and builds the entry list; showSpell
 * finds or reuses a placement, builds a fresh engine through FxSandbox and starts the Aim phase.
 * Each update first carries out the keys queued by onEvent, then, once playback is idle and the
 * phase timer has run out, autoplayStep moves Aim, Hover, Cast, the turn-ending phases and Again,
 * which shows the spell anew. handleEvents and update keep the camera and the caption placed clear
 * of the HUD, the fighters and their plates.
 */
#include "client/offline/FxGalleryScreen.h"

#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/data/GameDataStore.h"
#include "BattleEngineLib/rules/Geometry.h"
#include "BattleEngineLib/rules/SpellRules.h"
#include "client/battle/BattleHud.h"
#include "client/offline/HudClearance.h"
#include "client/render/AtlasCache.h"
#include "client/render/BaseCharacterModel.h"
#include "client/shell/AudioManager.h"
#include "client/shell/ClientSettings.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace sk {

namespace {

// Colour of refusal toasts and of a failed reload notice.
const sf::Color kRefusal(255, 110, 90);

// A status, tick or glyph visual plays on over later turns, so after such a cast autoplay ends
// turns instead of replaying at once.
bool visualLingers(const battle::SpellDef& spell)
{
    return !spell.visual.status.empty() || !spell.visual.tick.empty() || !spell.visual.glyph.empty();
}

} // namespace

int fxGalleryMap(int mapNumber)
{
    const MapLibrary& maps = MapLibrary::instance();
    // The asked map first, then the first of 1 to 100 that loads; the asked number is returned
    // even when it does not load.
    if (maps.load(mapNumber) != nullptr) {
        return mapNumber;
    }
    for (int id = 1; id <= 100; ++id) {
        if (maps.load(id) != nullptr) {
            return id;
        }
    }
    return mapNumber;
}

FxGalleryScreen::FxGalleryScreen(ui::Gui* guiIn, const std::string& spellId, int mapNumber)
    : LocalBattleScreen(guiIn, fxGalleryMap(mapNumber))
{
    construct(spellId);
}

// withDisplay_ is false before construct runs, so construct skips the music, the label in the GUI
// and the effect sheets.
FxGalleryScreen::FxGalleryScreen(ui::Gui* guiIn, const std::string& spellId, int mapNumber, Headless headlessTag)
    : LocalBattleScreen(guiIn, fxGalleryMap(mapNumber), headlessTag), withDisplay_(false)
{
    construct(spellId);
}

void FxGalleryScreen::construct(const std::string& spellId)
{
    swallowEnd = true;
    if (withDisplay_) {
        AudioManager::instance().stopMusic();
    }
    cameraFitted = true;
    // FxSandbox searches and builds on this copy of the screen's map.
    mapCopy = battleMap;
    // Without a notice: read errors only go to the console. The list is still empty here, so the
    // selection comes out as 0.
    reload(false);

    infoLabel = ui::Label::create();
    infoLabel->setInheritedFont(font);
    infoLabel->setTextSize(14);
    infoLabel->setHorizontalAlignment(ui::Label::HorizontalAlignment::Center);
    infoLabel->getRenderer()->setTextColor(sf::Color::White);
    infoLabel->getRenderer()->setTextOutlineColor(sf::Color::Black);
    infoLabel->getRenderer()->setTextOutlineThickness(2.f);
    if (withDisplay_ && gui != nullptr) {
        gui->add(infoLabel);
    }

    const int index = findFxEntry(entries, spellId);
    // findFxEntry falls back to 0, so only the entry at that index tells whether the id was found;
    // an empty id asks for nothing and prints nothing. The first entry is shown either way.
    if (!spellId.empty() && (entries.empty() || entries[static_cast<std::size_t>(index)].spellId != spellId)) {
        std::cout << "Galerie des effets : sort inconnu " << spellId << std::endl;
    }
    if (!entries.empty()) {
        selected = index;
        showSpell();
    }
}

FxGalleryScreen::~FxGalleryScreen() = default;

void FxGalleryScreen::reload(bool notice)
{
    std::string dataError;
    const bool dataRead =
        GameDataStore::instance().reloadFromFile(baseFolder + "assets/data/gamedata.json", dataError);
    std::string fxError;
    bool fxRead = true;
    // Effect sheets are pictures: a screen without a display has none.
    if (withDisplay_) {
        fx.clear();
        AtlasCache::clear();
        fxRead = fx.loadCatalogue(baseFolder + "assets/spellsprites/effects.json", &fxError, baseFolder);
    }

    // The shown spell's id, taken before the list is rebuilt, lets the same spell stay selected
    // when its position moves; a spell that is gone leaves the selection at 0.
    const std::string remembered =
        selected >= 0 && selected < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(selected)].spellId
                                                                     : std::string();
    buildEntries();
    // Cached placements were found with the previous data and are dropped with it.
    placementCache.clear();
    selected = 0;
    selected = findFxEntry(entries, remembered);

    if (!dataRead) {
        std::cout << dataError << std::endl;
    }
    if (!fxRead) {
        std::cout << fxError << std::endl;
    }
    if (notice) {
        if (dataRead && fxRead) {
            toast("Fichiers relus", sf::Color(120, 255, 120), 1.2f);
        } else {
            // When both reads failed, the game data error is the one shown.
            toast(ui::fromUtf8(!dataRead ? dataError : fxError), kRefusal, 5.f);
        }
    }
}

void FxGalleryScreen::buildEntries()
{
    entries = buildFxEntries(gameData());
}

const battle::ClassDef* FxGalleryScreen::selectedClass() const
{
    if (selected < 0 || selected >= static_cast<int>(entries.size())) {
        return nullptr;
    }
    // Null when the index is out of range or the class id is no longer in the game data.
    return gameData().findClass(entries[static_cast<std::size_t>(selected)].classId);
}

int FxGalleryScreen::selectedSpellIndex() const
{
    return selected >= 0 && selected < static_cast<int>(entries.size())
               ? entries[static_cast<std::size_t>(selected)].spellIndex
               : -1;
}

const battle::SpellDef* FxGalleryScreen::selectedSpell() const
{
    const battle::ClassDef* classDef = selectedClass();
    const int index = selectedSpellIndex();
    // A spell index outside the class's list gives null, as a missing class does.
    if (classDef == nullptr || index < 0 || index >= static_cast<int>(classDef->spells.size())) {
        return nullptr;
    }
    return &classDef->spells[static_cast<std::size_t>(index)];
}

bool FxGalleryScreen::findPlacement(const battle::ClassDef& classDef, const battle::SpellDef&, Placement& found,
                                    std::string& error) const
{
    // The spell argument is not used: FxSandbox takes the selected entry's spell index, over a
    // sandbox made on the spot from the game data and the map copy.
    return FxSandbox(gameData(), mapCopy).findPlacement(classDef, selectedSpellIndex(), found, error, clockMs);
}

std::unique_ptr<battle::BattleEngine> FxGalleryScreen::buildSandbox(const battle::ClassDef& classDef,
                                                                    const battle::SpellDef&, const Placement& where,
                                                                    std::string& error) const
{
    return FxSandbox(gameData(), mapCopy).buildSandbox(classDef, selectedSpellIndex(), where, error, clockMs);
}

void FxGalleryScreen::showSpell()
{
    // A refusal speaks of the entry it was given for, and must not stand over the next one.
    if (refusalUp_) {
        toast(sf::String(), sf::Color::White, 0.f);
    }
    // With the engine gone, update never calls autoplayStep, so an entry that is refused below
    // stays shown without an engine until a key selects, replays or reloads.
    engine.reset();
    phase = Phase::Again;
    timer = 0.f;
    refreshInfo();
    const battle::ClassDef* classDef = selectedClass();
    const battle::SpellDef* spell = selectedSpell();
    if (classDef == nullptr || spell == nullptr) {
        return;
    }
    std::string error;
    Placement found;
    bool placed = false;
    // A placement cached for this spell id skips the search, but the engine is still built afresh,
    // so every replay starts from the same state.
    if (const auto cached = placementCache.find(spell->id); cached != placementCache.end()) {
        found = cached->second;
        placed = true;
    } else {
        placed = findPlacement(*classDef, *spell, found, error);
    }
    std::unique_ptr<battle::BattleEngine> sandbox;
    if (placed) {
        sandbox = buildSandbox(*classDef, *spell, found, error);
    }
    if (sandbox == nullptr) {
        refuse("Impossible de lancer " + spell->name + " sur cette carte : " + error, 5.f);
        return;
    }
    // Only a placement whose sandbox was built gets cached.
    placementCache[spell->id] = found;
    if (!(found == placement)) {
        // handleEvents moves the camera only when the fighters stand somewhere else than for the
        // last entry.
        recentre = true;
    }
    placement = found;
    // The character models are kept while the caster's class stays the same.
    if (classDef->id != lastClass) {
        models.clear();
        lastClass = classDef->id;
    }
    setEngine(std::move(sandbox), 0);
    phase = Phase::Aim;
    // The first step, aiming, comes after 0.4 s of idle playback.
    timer = 0.4f;
}

void FxGalleryScreen::selectEntry(int index)
{
    if (entries.empty()) {
        return;
    }
    // Browsing wraps: Left on the first entry shows the last.
    selected = wrapFxIndex(index, static_cast<int>(entries.size()));
    showSpell();
}

void FxGalleryScreen::refreshInfo()
{
    if (infoLabel != nullptr) {
        infoLabel->setText(ui::fromUtf8(
            fxInfoText(selected, static_cast<int>(entries.size()), selectedClass(), selectedSpell())));
    }
}

void FxGalleryScreen::aimAt(battle::Cell cell)
{
    hoveredCell = cell;
    // The hovered fighter is looked up in the authoritative state.
    const battle::Fighter* standing = authoritative.fighterAt(cell);
    hoveredFighterId = standing != nullptr ? standing->id : -1;
}

void FxGalleryScreen::update(float seconds)
{
    std::vector<KeyCommand> commands;
    // The queue is taken out before its commands run, so a key that arrives while they run waits
    // for the next update.
    commands.swap(keyCommands);
    for (const KeyCommand command : commands) {
        switch (command) {
        case KeyCommand::Previous:
            selectEntry(selected - 1);
            break;
        case KeyCommand::Next:
            selectEntry(selected + 1);
            break;
        case KeyCommand::Replay:
            showSpell();
            break;
        case KeyCommand::Reload:
            reload(true);
            showSpell();
            // The data just read is shown at once with the current entry replayed.
            break;
        case KeyCommand::Close:
            if (window != nullptr) {
                window->close();
            }
            break;
        }
    }
    // The phase timer only runs down while playback is idle, so each wait counts from the end of
    // the previous animations.
    if (engine != nullptr && isPlaybackIdle()) {
        timer -= seconds;
        if (timer <= 0.f) {
            autoplayStep();
        }
    }
    LocalBattleScreen::update(seconds);
    // The fight's update fills the heads-up display the caption keeps clear
    // of: a fighter panel that shows for the first time moves the caption
    // aside before the frame is drawn.
    if (currentScreen() == this && gui != nullptr) {
        placeInfo(gui->getView().getSize());
    }
}

void FxGalleryScreen::autoplayStep()
{
    // Both are read before the step acts, from the state as the previous step left it.
    const bool fight = engine != nullptr && engine->state.phase == battle::Phase::FIGHT;
    const int current = engine != nullptr ? engine->state.currentFighterId() : -1;
    const battle::SpellDef* spell = selectedSpell();
    switch (phase) {
    case Phase::Aim: {
        // Slot 0 holds the spell shown: buildSandbox puts the spell's index first in the caster's
        // list.
        selectSpell(0);
        battle::Cell aim(-1, -1);
        const battle::Fighter* caster = authoritative.findFighter(0);
        // Picks the shown cell in range nearest, by steps along x plus y, to the cast cell that is
        // not a valid target, so the refused aim is hovered before the real one; with none, the
        // aim stays at (-1, -1).
        if (selectedSlot >= 0 && caster != nullptr && spell != nullptr) {
            const battle::GameData& data = gameData();
            const std::vector<battle::Cell> valid = battle::validTargets(authoritative, battleMap, data, *caster, *spell);
            int best = std::numeric_limits<int>::max();
            for (const battle::Cell& cell : battle::rangeCells(authoritative, battleMap, data, *caster, *spell)) {
                const bool shown = battleMap.isWalkable(cell) || authoritative.fighterAt(cell) != nullptr;
                if (!shown || std::find(valid.begin(), valid.end(), cell) != valid.end()) {
                    continue;
                }
                const int distance = std::abs(cell.x - placement.castCell.x) + std::abs(cell.y - placement.castCell.y);
                if (distance < best) {
                    best = distance;
                    aim = cell;
                }
            }
        }
        aimAt(aim);
        phase = Phase::Hover;
        // The refused aim is held for a second; with none found the wait is 0.6 s.
        timer = aim.x >= 0 ? 1.0f : 0.6f;
        break;
    }
    case Phase::Hover:
        // Then the real cast cell is hovered for a second before casting.
        aimAt(placement.castCell);
        phase = Phase::Cast;
        timer = 1.0f;
        break;
    case Phase::Cast: {
        // The selected spell and the hover are dropped before casting through the engine directly,
        // as fighter 0 with slot 0.
        selectSpell(-1);
        aimAt(battle::Cell(-1, -1));
        battle::CommandResult result;
        if (spell == nullptr) {
            result.ok = false;
            result.error = "Sort introuvable.";
        } else {
            result = engine->cast(0, 0, placement.castCell, clockMs);
        }
        // A refused cast is shown for 3 s and the spell is replayed after the same time.
        if (!result.ok) {
            refuse(result.error, 3.f);
            phase = Phase::Again;
            timer = 3.0f;
        } else if (visualLingers(*spell)) {
            // When the cast ended the fight, the replay comes next instead of ending turns.
            const bool ended = flushEngineEvents();
            phase = ended ? Phase::Again : Phase::EndCasterTurn;
            timer = 1.0f;
        } else {
            flushEngineEvents();
            phase = Phase::Again;
            timer = 1.5f;
        }
        break;
    }
    // The caster's turn is ended only while the fight goes on and it is still fighter 0's turn.
    case Phase::EndCasterTurn: {
        if (fight && current == 0) {
            engine->endTurn(0, clockMs);
        }
        const bool ended = flushEngineEvents();
        phase = ended ? Phase::Again : Phase::EndOtherTurns;
        timer = 0.8f;
        break;
    }
    case Phase::EndOtherTurns:
        // Stays in this phase, ending one other fighter's turn each 0.8 s, until it is fighter 0's
        // turn again or the fight is over; then the replay follows after 1.5 s.
        if (fight && current != 0) {
            engine->endTurn(current, clockMs);
            if (flushEngineEvents()) {
                phase = Phase::Again;
            }
            timer = 0.8f;
        } else {
            phase = Phase::Again;
            timer = 1.5f;
        }
        break;
    case Phase::Again:
        showSpell();
        break;
    case Phase::Manual:
        // After a player's own action the gallery only ends the other fighters' turns, handing the
        // turn back to the player; it leaves this phase only when the fight ends or a key shows
        // another spell.
        if (fight && current != 0) {
            engine->endTurn(current, clockMs);
            if (flushEngineEvents()) {
                phase = Phase::Again;
            }
        }
        timer = 0.8f;
        break;
    }
}

void FxGalleryScreen::onLocalAction()
{
    // Any action of the player stops the autoplay for this entry.
    phase = Phase::Manual;
    timer = 0.8f;
}

void FxGalleryScreen::onBattleEnded()
{
    // The spell is replayed 2 s after the fight ends.
    phase = Phase::Again;
    timer = 2.0f;
}

void FxGalleryScreen::onEvent(const sf::Event& event)
{
    const auto queue = [this](KeyCommand command) {
        // Keys past the cap until the next update are dropped.
        if (keyCommands.size() < kMaxKeyCommands) {
            keyCommands.push_back(command);
        }
    };
    if (event.type == sf::Event::KeyPressed) {
        switch (event.key.code) {
        case sf::Keyboard::R:
            queue(KeyCommand::Replay);
            return;
        case sf::Keyboard::Left:
            queue(KeyCommand::Previous);
            return;
        case sf::Keyboard::Right:
            queue(KeyCommand::Next);
            return;
        case sf::Keyboard::F5:
            queue(KeyCommand::Reload);
            return;
        case sf::Keyboard::Escape:
            // Escape closes the window only when no spell slot is selected; otherwise the event
            // goes on to the base screen.
            if (selectedSlot < 0) {
                queue(KeyCommand::Close);
                return;
            }
            break;
        default:
            break;
        }
    }
    LocalBattleScreen::onEvent(event);
}

void FxGalleryScreen::toast(const sf::String& text, sf::Color colour, float seconds)
{
    // Whatever comes next takes the toast's place, refusal or not.
    refusalUp_ = false;
    LocalBattleScreen::toast(text, colour, seconds);
}

void FxGalleryScreen::refuse(const std::string& text, float seconds)
{
    toast(ui::fromUtf8(text), kRefusal, seconds);
    // Set after the call because toast clears the flag.
    refusalUp_ = true;
}

bool FxGalleryScreen::pointerLeadsHover() const { return phase == Phase::Manual || selectedSlot < 0; }

void FxGalleryScreen::handleEvents(sf::RenderWindow& windowIn, ui::Gui& guiIn)
{
    LocalBattleScreen::handleEvents(windowIn, guiIn);
    if (recentre) {
        // Done after the base screen's events, so the camera lands on the placement of the entry
        // just shown.
        centreOnPlacement();
    }
    placeInfo(sf::Vector2f(windowIn.getSize()));
}

void FxGalleryScreen::centreOnPlacement(float zoom)
{
    camera.following = false;
    camera.setZoom(zoom);
    // The mean of the three fighters' cells: caster (10, 10), target (14, 10) and ally (10, 12)
    // give (11.33, 10.67), and the camera centres on (10.33, 9.67).
    const float x = static_cast<float>(placement.caster.x + placement.target.x + placement.ally.x) / 3.f;
    const float y = static_cast<float>(placement.caster.y + placement.target.y + placement.ally.y) / 3.f;
    camera.centerOn(x - 1.f, y - 1.f);
    recentre = false;
}

std::vector<sf::FloatRect> FxGalleryScreen::platesInWindow(sf::Vector2f view)
{
    // Measuring a plate lays it out with the renderer's code: done again only when what it depends on changes.
    std::vector<float> key{view.x, view.y, camera.center.x, camera.center.y, camera.zoom,
                           static_cast<float>(ClientSettings::instance().textScale)};
    for (const battle::Fighter& fighter : displayed.fighters) {
        if (const BaseCharacterModel* model = findModel(fighter.id); model != nullptr && fighter.alive) {
            // Positions are rounded so that movement below a pixel keeps the cache; the hit points
            // are in the key too, as they change the plate.
            key.insert(key.end(), {static_cast<float>(fighter.id), std::round(model->positionX),
                                   std::round(model->positionY), static_cast<float>(model->hp)});
        }
    }
    if (key != platesKey_) {
        platesKey_ = key;
        platesShown_.clear();
        for (const MapText& text : mapTextsInWindow(sf::Vector2u(view))) {
            if (text.kind == MapText::Kind::Plate) {
                platesShown_.push_back(text.rect);
            }
        }
    }
    return platesShown_;
}

void FxGalleryScreen::placeInfo(sf::Vector2f view)
{
    if (infoLabel == nullptr) {
        return;
    }
    const HudKeepClear clear = hudKeepClear(hud.get(), view, false);
    // The map is framed for a new entry, a new window or text size, or the HUD's panels showing for the first time;
    // never again while the player pans it.
    const std::vector<float> framing{view.x,
                                     view.y,
                                     static_cast<float>(selected),
                                     static_cast<float>(ClientSettings::instance().textScale),
                                     clear.fighterPanel.left,
                                     clear.fighterPanel.top,
                                     clear.fighterPanel.width,
                                     clear.fighterPanel.height,
                                     clear.header.width,
                                     clear.header.height,
                                     clear.turnOrderLeft};
    if (framing != framedFor_) {
        framedFor_ = framing;
        // The nearest view at which every fighter and plate shows clear of the HUD and of the caption, else the
        // farthest tried.
        centreOnPlacement();
        // Tries zooms 0.6, 0.7 and so on up to 1.2, seven views at most; the 0.05 margin keeps
        // float steps of 0.1 from stopping short of or passing 1.2.
        for (float zoom = kFramingZoom; !placeCaption(view, true) && zoom < kFarthestFramingZoom - 0.05f;) {
            zoom += 0.1f;
            centreOnPlacement(zoom);
        }
    } else if (!(clear == captionHud_) || platesKey_ != captionPlates_) {
        placeCaption(view, false);
    }
    // Records what the caption now stands over; platesInWindow refreshes the plates key before it
    // is copied.
    captionHud_ = hudKeepClear(hud.get(), view, false);
    platesInWindow(view);
    captionPlates_ = platesKey_;
}

bool FxGalleryScreen::placeCaption(sf::Vector2f view, bool moveMap)
{
    // Measured with no limit, which is what 0 means here as in fit below, to get the longest
    // line's width.
    infoLabel->setMaximumTextWidth(0.f);
    const float natural = infoLabel->getSize().x;
    // The caption wraps only where the window leaves it less room than its longest line.
    const auto fit = [this, natural](float width) {
        infoLabel->setMaximumTextWidth(width < natural ? width : 0.f);
        return infoLabel->getSize().y;
    };
    // Above all, the fighters and their plates must stay in sight; the caption narrows, down to half its longest
    // line, where that finds it a place.
    std::vector<sf::FloatRect> fighters = fightersShown(camera, view, displayed);
    const std::vector<sf::FloatRect> plates = platesInWindow(view);
    fighters.insert(fighters.end(), plates.begin(), plates.end());
    // The search starts centred across the view, 48 pixels from the top, and the caption may
    // narrow down to half its natural width.
    const sf::FloatRect place = placeOffFighters({(view.x - natural) / 2.f, 48.f}, natural, natural, fit,
                                                 hudKeepClear(hud.get(), view, false), fighters, fighters, false,
                                                 natural * 0.5f);
    // The label is wrapped again to the width chosen, since the search may have tried other widths
    // last.
    fit(place.width);
    infoLabel->setPosition(place.left, place.top);
    const sf::FloatRect caption(infoLabel->getPosition(), infoLabel->getSize());
    // Without moving the map the caption always counts as placed.
    if (!moveMap) {
        // The toasts and the texts beside a target keep clear of the caption as of any panel of a screen.
        if (hud != nullptr) {
            hud->keepClearOfScreenPanel(caption);
        }
        return true;
    }
    // The caption names the fighters: all of them are what it talks about.
    return settleScreenPanel(hud.get(), camera, view, caption, fighters, fighters, true);
}

} // namespace sk
