/*
 * Turns window input into camera moves, HUD actions and commands to the server for the battle
 * screen. onEvent handles shortcut keys unless the HUD has the keyboard, turns middle presses into
 * pings, and passes the rest to the camera and then the GUI. The cell callbacks update the hover
 * through followPointer and turn clicks into placement, cast or move commands, judged against the
 * authoritative state. sendAction lets only one move, cast or end of turn wait for an answer; a
 * batch, a snapshot or a matching refusal releases it. Leaving removes the screen's widgets and
 * hands over to the next screen.
 */
#include "client/battle/BattleScreen.h"

#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/rules/Geometry.h"
#include "BattleEngineLib/rules/Paths.h"
#include "BattleEngineLib/rules/SpellRules.h"
#include "client/battle/BattleColorator.h"
#include "client/battle/BattleHud.h"
#include "client/render/IsometricRenderer.h"
#include "client/battle/BattleScreenHandOver.h"
#include "client/shell/AudioManager.h"
#include "client/shell/ServerConnection.h"
#include "client/shell/TextFunctions.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <utility>

namespace sk {

namespace {

using nlohmann::json;
using battle::Cell;

const sf::Color kRefusalColour(255, 110, 90, 255);
const sf::Color kCameraColour(200, 220, 255, 255);
const sf::Color kWaitColour(200, 200, 200, 255);

// These are the only codes stored as pendingCode. handlePendingRefusal compares a refusal's "op"
// with pendingCode, so any other code leaves it empty and only a refusal that names no op releases
// it.
bool isPendingCommand(const std::string& code) { return code == "Cm" || code == "CL" || code == "Ct"; }

} // namespace

// Keeps both pointers, which the other handlers test for null. It also lays out the HUD for the
// current window size.
void BattleScreen::handleEvents(sf::RenderWindow& renderWindow, ui::Gui& windowGui)
{
    window = &renderWindow;
    gui = &windowGui;
    const sf::Vector2u size = renderWindow.getSize();
    if (hud != nullptr) {
        hud->layout(size.x, size.y);
    }
    // The map is fitted only once, so later calls keep whatever pan and zoom the player has set.
    if (!cameraFitted) {
        camera.fitMap(map->width, map->height, size, 1.0f);
        cameraFitted = true;
    }
}

void BattleScreen::send(const std::string& code, const json& body)
{
    ServerConnection::instance().send(commandLine(code, body));
}

void BattleScreen::sendAction(const std::string& code, const json& body)
{
    // A second action sent while one awaits its answer is dropped without being sent.
    if (actionPending) {
        return;
    }
    actionPending = true;
    pendingCode = isPendingCommand(code) ? code : std::string();
    send(code, body);
}

void BattleScreen::onEvent(const sf::Event& event)
{
    // Giving the view the new window size keeps one world unit per pixel instead of stretching the
    // picture.
    if (event.type == sf::Event::Resized && window != nullptr) {
        sf::View view = window->getView();
        view.setSize(static_cast<float>(event.size.width), static_cast<float>(event.size.height));
        window->setView(view);
    }
    // While a HUD field has the keyboard, shortcut keys are skipped; the event still reaches the
    // camera and the GUI below.
    const bool typing = hud != nullptr && hud->keyboardTaken();
    if (event.type == sf::Event::KeyPressed && !typing) {
        switch (event.key.code) {
        case sf::Keyboard::C:
            if (window != nullptr) {
                camera.fitMap(map->width, map->height, window->getSize(), 1.0f);
            }
            break;
        case sf::Keyboard::F:
            camera.following = !camera.following;
            toast(toSfString(camera.following ? "Caméra : suivi du personnage actif" : "Caméra libre"), kCameraColour,
                  1.2f);
            break;
        case sf::Keyboard::H:
            if (hud != nullptr) {
                hud->toggleHelp();
            }
            break;
        case sf::Keyboard::Num1:
        case sf::Keyboard::Num2:
        case sf::Keyboard::Num3:
        case sf::Keyboard::Num4:
            // SFML's number keys are contiguous, so Num1 to Num4 give slots 0 to 3; for example,
            // Num3 minus Num1 is slot 2.
            selectSpell(static_cast<int>(event.key.code - sf::Keyboard::Num1));
            break;
        case sf::Keyboard::Escape:
            selectSpell(-1);
            if (hud != nullptr) {
                hud->hidePingWheel();
                hud->hideOverlays();
            }
            break;
        case sf::Keyboard::F1:
        case sf::Keyboard::F2:
        case sf::Keyboard::F3:
        case sf::Keyboard::F4:
        case sf::Keyboard::F5:
        case sf::Keyboard::F6:
            // F1 to F6 give emote ids 0 to 5, the exact range sendEmote accepts.
            sendEmote(static_cast<int>(event.key.code - sf::Keyboard::F1));
            break;
        default:
            break;
        }
    }
    const bool mousePress = event.type == sf::Event::MouseButtonPressed;
    const bool overGui =
        mousePress && isOverGui(sf::Vector2f(static_cast<float>(event.mouseButton.x), static_cast<float>(event.mouseButton.y)));
    // A middle press pings the cell last recorded by onCellMiddleClicked. std::exchange resets it
    // to (-1, -1), so the same cell is not pinged twice, and a press that recorded no cell yields
    // (-1, -1), which sendPing drops.
    if (mousePress && event.mouseButton.button == sf::Mouse::Middle) {
        const Cell pressed = std::exchange(middlePressCell, Cell(-1, -1));
        if (!overGui) {
            sendPing(pressed, 0);
        }
    }
    if (window != nullptr) {
        const bool wheelOverGui =
            event.type == sf::Event::MouseWheelScrolled &&
            isOverGui(sf::Vector2f(static_cast<float>(event.mouseWheelScroll.x), static_cast<float>(event.mouseWheelScroll.y)));
        // A wheel scroll or a press over a widget goes to the GUI only, so it does not also move
        // the camera.
        if (!wheelOverGui && !overGui) {
            camera.handleEvent(event, *window);
        }
    }
    if (gui != nullptr) {
        gui->handleEvent(event);
    }
}

// A cell under a widget counts as no cell, so the map does not highlight what lies beneath a
// panel.
void BattleScreen::onCellHovered(int x, int y) { followPointer(pointerOverGui() ? Cell(-1, -1) : Cell(x, y)); }

void BattleScreen::onNoCellHovered() { followPointer(Cell(-1, -1)); }

void BattleScreen::followPointer(Cell cell)
{
    if (!pointerLeadsHover()) {
        return;
    }
    // Told every frame: a panel that opens under a still pointer (the end of the fight, the help) takes the hover
    // away as a pointer moved onto it does. A pointer on no cell clears only what it leaves: a demonstration's
    // aim stays while the pointer neither moves nor changes its answer.
    const sf::Vector2i pixel =
        window != nullptr && renderer != nullptr ? renderer->pointer(*window).pixel : sf::Vector2i(-1, -1);
    // For example, a pointer resting at pixel (300, 200) off the map clears the hover on the first
    // frame, when the cell changed to (-1, -1). It then returns early on every frame after that
    // while the pointer stays still.
    const bool changed = pixel != lastPointer.pixel || !(cell == lastPointer.cell);
    lastPointer = PointerReport{pixel, cell};
    const bool onMap = cell.x >= 0 && cell.y >= 0;
    if (!onMap && !changed) {
        return;
    }
    hoveredCell = cell;
    // The fighter is looked up in the displayed state, not the authoritative one.
    const battle::Fighter* fighter = onMap ? displayed.fighterAt(cell) : nullptr;
    hoveredFighterId = fighter != nullptr ? fighter->id : -1;
}

void BattleScreen::onCellMiddleClicked(int x, int y) { middlePressCell = Cell(x, y); }

void BattleScreen::onCellClicked(int x, int y)
{
    // The checks run in a fixed order. A missing state, a pointer over a widget, a missing own
    // fighter or an open ping wheel (which this click then closes) each end the click before Alt,
    // placement, casting or moving is considered.
    if (!hasState) {
        return;
    }
    if (pointerOverGui()) {
        return;
    }
    const battle::Fighter* own = authoritative.findFighter(myFighterId);
    if (own == nullptr) {
        return;
    }
    if (hud != nullptr && hud->isPingWheelOpen()) {
        hud->hidePingWheel();
        return;
    }
    const battle::Fighter* commanded = authoritative.findFighter(controlledFighter());
    const Cell cell(x, y);
    // Alt as the key events before this click left it, not as the keyboard is when the frame gets round to the
    // click: a quick Alt+click is over by then. The GUI hears the click itself only after this.
    if (gui != nullptr && gui->isAltHeld()) {
        // Only a player can ping, and only before the fight ends. With Alt held the click never
        // moves or casts, even for a spectator.
        if (mode == kPlayer && authoritative.phase != battle::Phase::ENDED) {
            pingCell = cell;
            if (hud != nullptr && window != nullptr) {
                const sf::Vector2i mouse = sf::Mouse::getPosition(*window);
                hud->openPingWheel(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
            }
        }
        return;
    }
    if (authoritative.phase == battle::Phase::PLACEMENT) {
        if (own->ready) {
            return;
        }
        // Team 2 uses startCells[2]; every other team number uses startCells[1].
        const auto& starts = battleMap.startCells[static_cast<std::size_t>(own->team == 2 ? 2 : 1)];
        // A click on any cell that is not one of the team's start cells is ignored without a
        // message.
        if (std::find(starts.begin(), starts.end(), cell) != starts.end()) {
            send("CP", json{{"x", x}, {"y", y}});
        }
        return;
    }
    if (!canActNow() || commanded == nullptr) {
        return;
    }
    // The highlighted cells are worked out once a frame, but a spell key, a
    // spell button, Escape or an answer from the server handled since then
    // may have changed what the click can do: judge it against the fight as
    // it stands now, or a quick player on a slow machine loses the click.
    refreshTargeting();
    // With a spell selected, the click belongs to that spell. On a target cell the cast is sent,
    // and in both cases the selection is cleared, so a click that misses the target does not move
    // the fighter.
    if (selectedSlot >= 0) {
        if (colorator->isTarget(cell)) {
            sendAction("CL", json{{"slot", selectedSlot}, {"x", x}, {"y", y}});
        }
        selectedSlot = -1;
        return;
    }
    if (colorator->isReachable(cell)) {
        json path = json::array();
        // The path is computed from the authoritative state for the commanded fighter, which may
        // be a piloted teammate. Each step is sent as an [x, y] pair.
        for (const Cell& step : battle::findPath(authoritative, battleMap, *commanded, cell)) {
            path.push_back(json::array({step.x, step.y}));
        }
        sendAction("Cm", json{{"path", path}});
    }
}

bool BattleScreen::canActNow() const
{
    // Every condition must hold: a state exists, no action awaits an answer, the phase is FIGHT
    // and the active fighter is controllable. Playback must also be idle: no queued events, no
    // blocking walk and no playback delay left.
    return hasState && !actionPending && authoritative.phase == battle::Phase::FIGHT &&
           canControl(authoritative.currentFighterId()) && eventQueue.empty() && !walkBlocking &&
           playbackDelay <= 0.0f;
}

bool BattleScreen::isMyTurnOnScreen() const
{
    // Both states must be in the fight and show the same active fighter, so the spell keys and
    // end-turn do nothing until playback has reached the turn.
    if (!hasState || mode != kPlayer || authoritative.phase != battle::Phase::FIGHT ||
        displayed.phase != battle::Phase::FIGHT) {
        return false;
    }
    const int active = authoritative.currentFighterId();
    return canControl(active) && displayed.currentFighterId() == active;
}

void BattleScreen::selectSpell(int slot)
{
    // The selection is cleared first, so every early return below leaves no spell selected, and
    // slot -1 simply deselects.
    selectedSlot = -1;
    if (slot < 0 || !isMyTurnOnScreen()) {
        return;
    }
    const battle::Fighter* fighter = authoritative.findFighter(controlledFighter());
    if (fighter == nullptr) {
        return;
    }
    const battle::SpellDef* spell = gameData().spellForSlot(*fighter, slot);
    if (spell == nullptr) {
        return;
    }
    // A non-empty reason from checkCastCost is shown as a toast and the slot stays unselected.
    const std::string reason = battle::checkCastCost(*fighter, *spell);
    if (!reason.empty()) {
        toast(toSfString(reason), kRefusalColour, 1.5f);
        return;
    }
    selectedSlot = slot;
}

// Clicking the slot that is already selected deselects it.
void BattleScreen::spellSlotClicked(int slot) { selectSpell(slot == selectedSlot ? -1 : slot); }

void BattleScreen::endTurn()
{
    if (isMyTurnOnScreen()) {
        sendAction("Ct", json::object());
    }
}

void BattleScreen::sendEmote(int id)
{
    if (mode != kPlayer || !hasState || authoritative.findFighter(myFighterId) == nullptr ||
        authoritative.phase == battle::Phase::ENDED || id < 0 || id > 5) {
        return;
    }
    if (emoteCooldown > 0.0f) {
        toast(toSfString("Attendez un peu avant la prochaine émote"), kWaitColour, 1.0f);
        return;
    }
    // The 3-second wait starts only once an emote is actually sent.
    emoteCooldown = 3.0f;
    send("CE", json{{"id", id}});
}

void BattleScreen::sendPing(Cell cell, int kind)
{
    // Off-map cells, including the (-1, -1) used for no cell, and pings sent during the 1-second
    // cooldown are dropped silently, unlike emotes, which warn.
    if (mode != kPlayer || !hasState || cell.x < 0 || cell.y < 0 || cell.x >= battleMap.width ||
        cell.y >= battleMap.height || authoritative.phase == battle::Phase::ENDED || pingCooldown > 0.0f) {
        return;
    }
    pingCooldown = 1.0f;
    send("CG", json{{"kind", kind}, {"x", cell.x}, {"y", cell.y}});
}

void BattleScreen::voteSurrender() { send("CQ", json{{"vote", true}}); }

void BattleScreen::setReady(bool ready) { send("Cs", json{{"ready", ready}}); }

// The point is tested against the rectangles of the screen's own visible and enabled widgets; a
// hidden or disabled widget lets clicks through to the map.
bool BattleScreen::isOverGui(sf::Vector2f point) const
{
    if (gui == nullptr) {
        return false;
    }
    for (const ui::Widget::Ptr& widget : ownWidgets()) {
        if (!widget->isVisible() || !widget->isEnabled()) {
            continue;
        }
        // The whole of what shows: a window's title bar and borders come on top of its size.
        const sf::Vector2f position = widget->getPosition();
        const sf::Vector2f size = widget->getFullSize();
        // The right and bottom edges are exclusive: with position x 100 and full width 50, x 149.9
        // is over the widget and x 150 is not.
        if (point.x >= position.x && point.y >= position.y && point.x < position.x + size.x &&
            point.y < position.y + size.y) {
            return true;
        }
    }
    return false;
}

bool BattleScreen::pointerOverGui() const
{
    if (window == nullptr || renderer == nullptr) {
        return false;
    }
    return isOverGui(sf::Vector2f(renderer->pointer(*window).pixel));
}

void BattleScreen::updateCastPreview(const battle::Fighter& caster, Cell target)
{
    // The preview is recomputed only when the target cell, the slot or the last applied batch
    // changes. Hovering the same cell every frame therefore costs a single previewCast.
    if (castPreview.valid && castPreview.cell == target && castPreview.slot == selectedSlot &&
        castPreview.seq == lastSeq) {
        return;
    }
    castPreview.entries =
        battle::previewCast(authoritative, battleMap, gameData(), caster.id, selectedSlot, target);
    castPreview.cell = target;
    castPreview.slot = selectedSlot;
    castPreview.seq = lastSeq;
    castPreview.valid = true;
}

std::vector<Cell> BattleScreen::spellAreaCells(const battle::BattleMap& rulesMap, Cell caster, Cell target,
                                               const battle::SpellDef& spell)
{
    // The spell's zone is followed by each glyph effect's own shape and size around the same
    // target. The lists are appended without merging, so overlapping zones repeat cells.
    std::vector<Cell> cells = battle::zoneCells(rulesMap, caster, target, spell.zone);
    for (const battle::EffectDef& effect : spell.effects) {
        if (effect.type != battle::EffectType::GLYPH) {
            continue;
        }
        const std::vector<Cell> glyph =
            battle::zoneCells(rulesMap, caster, target, battle::AreaDef{effect.glyph.shape, effect.glyph.size});
        cells.insert(cells.end(), glyph.begin(), glyph.end());
    }
    return cells;
}

void BattleScreen::onLeaveClicked()
{
    // Here leaving is only flagged, as the server's HW message also does; leave() performs the
    // hand-over.
    if (mode == kSpectator) {
        onDirectorLeave();
    }
    leaveRequested = true;
}

void BattleScreen::leave()
{
    removeOwnWidgets();
    resetWindowView();
    AudioManager::instance().playMenuMusic();
    Screen* next = nullptr;
    if (mode == kPlayer) {
        next = makeWaitingRoomScreen(gui);
    } else {
        // Only spectators and administrators send this line before their screen is chosen; players
        // go straight to the waiting room.
        ServerConnection::instance().send(std::string("SU{}"));
        next = mode == kAdministrator ? makeAdminScreen(gui) : makeSpectatorScreen(gui);
    }
    handOver(next);
}

} // namespace sk
