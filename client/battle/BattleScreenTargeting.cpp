/*
 * Decides each frame what the battle map highlights and which hint describes the cursor.
 * refreshTargeting clears the colorator, then paints glyphs and the closed ring, and then either
 * the move reach and path or the selected spell's range, targets and area. It reads the
 * authoritative state for rules and the displayed state for glyphs. Texts for orbs, blocks and
 * tiles come from cellTooltip, orbLabel and tileName. The chosen hint goes to the HUD and to
 * targetingHint.
 */
#include "client/battle/BattleScreen.h"

#include "BattleEngineLib/rules/Geometry.h"
#include "BattleEngineLib/rules/Paths.h"
#include "BattleEngineLib/rules/SpellRules.h"
#include "client/battle/BattleColorator.h"
#include "client/battle/BattleHud.h"
#include "client/battle/CastPreviewLabels.h"
#include "client/shell/Palette.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

#include <cmath>
#include <set>

#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/content/TileSet.h"
#include "client/battle/BattleEndSummary.h"
#include "client/render/BaseCharacterModel.h"
#include "client/shell/TextFunctions.h"

#include <SFML/Graphics/RenderWindow.hpp>

namespace sk {

namespace {

// Names a palette role so a hint can tell the player which colour to look for.
sf::String colourWord(int role)
{
    return toSfString(Palette::colorName(role));
}

} // namespace

void BattleScreen::refreshTargeting()
{
    // Without a colorator nothing is painted and targetingHint keeps its last value.
    if (colorator == nullptr)
        return;
    // Cleared on every call, so last frame's highlights never linger; everything below paints
    // again from scratch.
    colorator->clearTargeting();
    const battle::GameData& data = gameData();
    const battle::Fighter* me = authoritative.findFighter(controlledFighter());
    // With no controlled fighter, glyphs are shown as seen by team 0.
    const int viewerTeam = me != nullptr ? me->team : 0;
    colorator->setGlyphs(displayed.glyphs, viewerTeam);
    colorator->setOutsideRing(displayed.closedCells());

    sf::String hint;
    const sf::String tooltip = cellTooltip(hoveredCell);
    const bool canAct = canActNow();

    // The selected spell is checked again every frame. When it is unknown or its cost can no
    // longer be paid, a toast explains why and the selection is dropped, so the branches below run
    // as if no spell were chosen.
    if (selectedSlot >= 0 && canAct && me != nullptr) {
        const battle::SpellDef* spell = data.spellForSlot(*me, selectedSlot);
        const std::string error = spell != nullptr ? battle::checkCastCost(*me, *spell) : "Sort inconnu.";
        if (!error.empty()) {
            toast(toSfString(error), sf::Color(255, 110, 90, 255), 1.5f);
            selectedSlot = -1;
        }
    }

    // With no spell being aimed, the cast preview is emptied. Hovering a live fighter during the
    // fight shows that fighter's next-turn reach. Hovering one's own fighter while able to act
    // shows only the cell's tooltip.
    if (!canAct || me == nullptr || selectedSlot < 0) {
        castPreview.entries.clear();
        castPreview.valid = false;
        const battle::Fighter* hovered = authoritative.findFighter(hoveredFighterId);
        if (hovered != nullptr && hovered->alive && authoritative.phase == battle::Phase::FIGHT) {
            if (me != nullptr && hovered->id == me->id && canAct) {
                if (!tooltip.isEmpty())
                    hint = tooltip;
            } else {
                // A fighter counts as an enemy whenever there is no controlled fighter.
                const bool enemy = me == nullptr || me->team != hovered->team;
                colorator->setFighterReach(battle::reachableNextTurn(authoritative, battleMap, data, *hovered), enemy);
                hint = toSfString(hovered->name) + toSfString(" : déplacement possible au prochain tour en ") +
                       colourWord(enemy ? Palette::EnemyReach : Palette::AllyReach);
            }
        } else if (!tooltip.isEmpty()) {
            hint = tooltip;
        }
    }

    // A spell chosen during one's own turn but while an action is still playing replaces any
    // earlier hint with a note that aiming waits.
    if (selectedSlot >= 0 && me != nullptr && !canAct && isMyTurnOnScreen()) {
        if (const battle::SpellDef* spell = data.spellForSlot(*me, selectedSlot))
            hint = toSfString(spell->name) + toSfString(" : visée à la fin de l'action en cours");
    }

    if (canAct && me != nullptr) {
        const battle::SpellDef* spell = selectedSlot >= 0 ? data.spellForSlot(*me, selectedSlot) : nullptr;
        if (selectedSlot < 0) {
            // In move mode, the reachable cells are painted, and a path to a hovered reachable
            // cell is searched and then validated.
            colorator->setReachable(battle::reachableCells(authoritative, battleMap, *me));
            if (colorator->isReachable(hoveredCell)) {
                const std::vector<battle::Cell> path = battle::findPath(authoritative, battleMap, *me, hoveredCell);
                const battle::PathValidation check = battle::validatePath(authoritative, battleMap, data, *me, path);
                // The path is marked when validation shortened it or found any tackle.
                colorator->setPath(check.path, check.path.size() < path.size() || !check.tackles.empty());
                if (!check.tackles.empty()) {
                    // Tackle losses are summed. Tackles of 1 PM/0 PA and 2 PM/1 PA read "Tacle :
                    // -3 PM, -1 PA".
                    int mpLost = 0;
                    int apLost = 0;
                    for (const battle::Tackle& tackle : check.tackles) {
                        mpLost += tackle.mp;
                        apLost += tackle.ap;
                    }
                    hint = toSfString("Tacle : -") + toSfString(mpLost) + toSfString(" PM, -") + toSfString(apLost) +
                           toSfString(" PA");
                    if (!tooltip.isEmpty())
                        hint += toSfString("     -     ") + tooltip;
                }
            }
        } else if (spell != nullptr) {
            std::vector<battle::Cell> range;
            // The range keeps only cells that are walkable or hold a fighter or a block; other
            // cells are not painted.
            for (const battle::Cell& cell : battle::rangeCells(authoritative, battleMap, data, *me, *spell)) {
                if (battleMap.isWalkable(cell) || authoritative.fighterAt(cell) != nullptr ||
                    authoritative.blockAt(cell) != nullptr)
                    range.push_back(cell);
            }
            colorator->setRange(range);
            const std::vector<battle::Cell> targets = battle::validTargets(authoritative, battleMap, data, *me, *spell);
            colorator->setTargets(targets);
            const sf::String name = toSfString(spell->name);
            const bool hoveredInRange = std::find(range.begin(), range.end(), hoveredCell) != range.end();
            // A self-launched spell with any valid target is previewed on the caster's own cell,
            // whatever the cursor hovers.
            if (spell->launch == battle::LaunchPattern::SELF && !targets.empty()) {
                colorator->setArea(spellAreaCells(battleMap, me->cell, me->cell, *spell));
                colorator->setHover(me->cell, true);
                updateCastPreview(*me, me->cell);
                hint = name + toSfString(" : cliquez sur votre personnage (Échap pour annuler)");
            } else if (colorator->isTarget(hoveredCell)) {
                colorator->setArea(spellAreaCells(battleMap, me->cell, hoveredCell, *spell));
                colorator->setHover(hoveredCell, true);
                updateCastPreview(*me, hoveredCell);
                hint = name + toSfString(" : cliquez pour lancer le sort (Échap pour annuler)");
            } else {
                castPreview.entries.clear();
                castPreview.valid = false;
                // A cell in range that is not a target gets an unmarked hover, and the hint gives
                // the reason returned by checkCastTarget.
                if (hoveredInRange) {
                    colorator->setHover(hoveredCell, false);
                    hint = name + toSfString(" : ") +
                           toSfString(battle::checkCastTarget(authoritative, battleMap, data, *me, *spell, hoveredCell));
                } else if (targets.empty()) {
                    hint = name + toSfString(" : aucune case ciblable d'ici, la portée du sort est en ") +
                           colourWord(Palette::Range) + toSfString(" (Échap pour annuler)");
                } else {
                    hint = name + toSfString(" : cliquez sur une case ") + colourWord(Palette::Targets) +
                           toSfString(" (Échap pour annuler)");
                }
            }
        }
    }
    if (hud != nullptr)
        hud->setHint(hint);
    // Kept even without a HUD, so targetingHint always holds this frame's hint.
    targetingHint = hint;
}

sf::String BattleScreen::cellTooltip(battle::Cell cell) const
{
    // Orbs come first and blocks second, and both are checked before the map bounds. The first
    // match decides the text.
    if (const battle::Orb* orb = authoritative.orbAt(cell))
        return orbLabel(orb->kind) + toSfString(" : pour le premier qui passe sur la case");
    if (const battle::Block* block = authoritative.blockAt(cell)) {
        // A block without move only blocks sight. With move it blocks passage, plus sight when
        // sight is set. One turn left reads "tour", more read "tours".
        const char* kind = !block->move ? "bloque la vue, on peut le traverser"
                           : block->sight ? "bloque le passage et la vue"
                                          : "bloque le passage, pas la vue";
        return toSfString(block->name) + toSfString(" : ") + toSfString(block->hp) + toSfString("/") +
               toSfString(block->maxHp) + toSfString(" PV, encore ") + toSfString(block->turns) +
               toSfString(block->turns > 1 ? " tours, " : " tour, ") + toSfString(kind) +
               toSfString(" (un sort de dégâts peut le casser)");
    }
    // Out of bounds, and walkable cells without damage, heal or sight blocking, give an empty
    // tooltip, which callers treat as no hint.
    if (cell.x < 0 || cell.y < 0 || cell.x >= battleMap.width || cell.y >= battleMap.height)
        return {};
    if (battleMap.isWalkable(cell)) {
        if (const int damage = battleMap.cellDamage(cell); damage > 0)
            return tileName(cell) + toSfString(" : ") + toSfString(damage) +
                   toSfString(" dégâts au début du tour de qui s'y trouve");
        if (const int heal = battleMap.cellHeal(cell); heal > 0)
            return tileName(cell) + toSfString(" : +") + toSfString(heal) +
                   toSfString(" PV au début du tour de qui s'y trouve");
        if (battleMap.blocksSight(cell))
            return tileName(cell) +
                   toSfString(" : on peut y aller, mais la case bloque la ligne de vue (cachette contre les tirs)");
        return {};
    }
    if (battleMap.blocksSight(cell))
        return tileName(cell) + toSfString(" : bloque le passage et la vue");
    return tileName(cell) + toSfString(" : bloque le passage, pas la vue (on tire par-dessus)");
}

sf::String BattleScreen::orbLabel(const std::string& kind) const
{
    const battle::OrbDef* orb = gameData().findOrb(kind);
    // An orb kind missing from the game data reads only "Orbe".
    if (orb == nullptr) {
        return toSfString("Orbe");
    }
    std::string bonus;
    // Only the first positive bonus is named, checked in the order heal, AP, shield.
    if (orb->heal > 0) {
        bonus = "+" + std::to_string(orb->heal) + " PV";
    } else if (orb->ap > 0) {
        bonus = "+" + std::to_string(orb->ap) + " PA tout de suite";
    } else if (orb->shield > 0) {
        bonus = "bouclier de " + std::to_string(orb->shield) + " pendant " + std::to_string(orb->turns) + " tours";
    }
    return toSfString(orb->name + " (" + bonus + ")");
}

sf::String BattleScreen::tileName(battle::Cell cell) const
{
    // "Case" is used when there is no map, no map cell at these coordinates, or no tile definition
    // for its id.
    const MapCell* mapCell = map != nullptr ? map->cell(cell.x, cell.y) : nullptr;
    if (mapCell == nullptr) {
        return toSfString("Case");
    }
    const TileDef* def = TileSet::instance().find(mapCell->tileId());
    return def != nullptr ? toSfString(def->name) : toSfString("Case");
}

sf::String BattleScreen::fighterName(int fighterId) const
{
    const battle::Fighter* fighter = displayed.findFighter(fighterId);
    // "?" for a fighter absent from the displayed state.
    return fighter != nullptr ? toSfString(fighter->name) : sf::String("?");
}

sf::String BattleScreen::teamName(int team) const { return teamDisplayName(teamNames, team); }

void BattleScreen::playAction(int fighterId, BaseCharacterModel& model, int action)
{
    // Only actions 2, 3 and 5 start on the model. For any other value the model is left as it is,
    // but the one-second timer is still set, so updateTimers clears the model's action when the
    // timer ends.
    if (action == 2 || action == 3 || action == 5) {
        model.actionRequest = action;
        model.actionDuration = 1.0f;
        model.restartAction = true;
    }
    actionTimers[fighterId] = 1.0f;
}

void BattleScreen::drawCastPreview(sf::RenderWindow& window)
{
    // One text and one backdrop are reused for every box. Each backdrop is drawn before its text,
    // so the text stays on top.
    sf::Text text;
    text.setFont(font);
    text.setOutlineColor(sf::Color::Black);
    text.setOutlineThickness(2);
    sf::RectangleShape back;
    back.setFillColor(sf::Color(15, 15, 25, 175));
    for (const MapTextBox& box : castPreviewBoxes(window.getSize())) {
        text.setString(box.text);
        text.setCharacterSize(box.size);
        text.setFillColor(box.colour);
        back.setSize({box.back.width, box.back.height});
        back.setPosition(box.back.left, box.back.top);
        text.setPosition(box.textAt);
        window.draw(back);
        window.draw(text);
    }
}

} // namespace sk
