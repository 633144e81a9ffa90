// Handlers of the things laid on the map (glyphs, walls, orbs), the zone, the
// shrinking ring and the match around the fight.

#include "client/battle/BattleEventPresenter.h"

#include "BattleEngineLib/engine/Emotes.h"
#include "client/battle/BattleEventPresenterSupport.h"
#include "client/battle/BattleScreen.h"

namespace sk {

using namespace presenting;
using battle::Cell;

namespace {

const sf::Color kGlyphColour(200, 150, 255, 255);
const sf::Color kWallColour(190, 200, 215, 255);
const sf::Color kWallHitText(230, 230, 235, 255);
const sf::Color kBreakColour(255, 215, 120, 255);
const sf::Color kOrbColour(150, 230, 255, 255);
const sf::Color kOwnScore(120, 255, 120, 255);
const sf::Color kOtherScore(255, 150, 90, 255);
const sf::Color kNeutralScore(255, 210, 80, 255);
const sf::Color kGrey(200, 200, 200, 255);
const sf::Color kShrinkColour(255, 160, 90, 255);
const sf::Color kEmoteColour(200, 220, 255, 255);
const sf::Color kSurrenderColour(255, 200, 120, 255);
constexpr const char* kPingSound = "./assets/sound/ui/ping.ogg";

// A missing x or y reads as 0, so an event without coordinates places its effects and texts at
// cell (0, 0).
Cell cellOr(const json& event) { return Cell(field::intOr(event, "x", 0), field::intOr(event, "y", 0)); }

// Returns null for a negative id or an id missing from the displayed state; callers word such
// cases for a spectator.
const battle::Fighter* viewerOf(const BattleScreen& screen)
{
    return screen.myFighterId >= 0 ? screen.displayed.findFighter(screen.myFighterId) : nullptr;
}

} // namespace

float BattleEventPresenter::onGlyphAdded(BattleEventPresenter& self, const EventContext& context)
{
    BattleScreen& screen = self.owner();
    const json& glyph = field::require(context.event, "glyph");
    field::requireObject(glyph);
    std::vector<Cell> cells;
    // Cells are read in list order through battle::cellFromJson; an absent list gives a glyph with
    // no cells.
    for (const json& cell : listOr(glyph, "cells")) {
        cells.push_back(battle::cellFromJson(cell));
    }
    screen.fx.glyphAdded(field::intOr(glyph, "uid", -1), field::textOr(glyph, "spell", ""), cells);
    screen.logLine(text("Un glyphe est posé : ") + text(field::textOr(glyph, "name", "")), kGlyphColour);
    // Normal playback pauses 0.2 s; fast playback never waits, and the same holds for every
    // handler here.
    return context.fast ? 0.0f : 0.2f;
}

float BattleEventPresenter::onGlyphRemoved(BattleEventPresenter& self, const EventContext& context)
{
    self.owner().fx.glyphRemoved(field::intOr(context.event, "uid", -1));
    return 0.0f;
}

float BattleEventPresenter::onGlyphTriggered(BattleEventPresenter& self, const EventContext& context)
{
    BattleScreen& screen = self.owner();
    // Fast playback skips only the trigger effect; the log line is still written, so the log stays
    // complete.
    if (!context.fast) {
        screen.fx.glyphTriggered(field::intOr(context.event, "uid", -1), context.fighterId);
    }
    screen.logLine(screen.fighterName(context.fighterId) + text(" déclenche un glyphe"), kGlyphColour);
    return context.fast ? 0.0f : 0.2f;
}

float BattleEventPresenter::onBlockAdded(BattleEventPresenter& self, const EventContext& context)
{
    BattleScreen& screen = self.owner();
    // Only the first block's name and maxHp appear in the line, while the count comes from the
    // list size. Three blocks with maxHp 40 give "pose X (3 blocs de 40 PV)".
    const json::array_t& blocks = listOr(context.event, "blocks");
    if (blocks.empty()) {
        return 0.0f;
    }
    const json& first = blocks.front();
    field::requireObject(first);
    const std::size_t count = blocks.size();
    screen.logLine(screen.fighterName(context.fighterId) + text(" pose ") + text(field::textOr(first, "name", "")) +
                       text(" (") + toSfString(std::to_string(count)) + text(count == 1 ? " bloc de " : " blocs de ") +
                       number(field::intOr(first, "maxHp", 0)) + text(" PV)"),
                   kWallColour);
    return context.fast ? 0.0f : 0.2f;
}

float BattleEventPresenter::onBlockHit(BattleEventPresenter& self, const EventContext& context)
{
    BattleScreen& screen = self.owner();
    const Cell cell = cellOr(context.event);
    const int amount = field::intOr(context.event, "amount", 0);
    // A hit of zero or less shows nothing and gives no pause.
    if (amount <= 0) {
        return 0.0f;
    }
    // Only a hit of kind "collision" spawns the collision effect; the floating damage text appears
    // for every kind.
    if (!context.fast && field::textOr(context.event, "kind", "") == "collision") {
        screen.fx.spawn("collision", sf::Vector2f(static_cast<float>(cell.x), static_cast<float>(cell.y)), 0.0f);
    }
    screen.addFloatingTextAt(cell, text("-") + number(amount), kWallHitText);
    // The remaining HP is the displayed block's current value. A uid that findBlock does not find
    // writes no log line, though the floating text is already shown.
    if (const battle::Block* block = screen.displayed.findBlock(field::intOr(context.event, "uid", -1))) {
        screen.logLine(text(block->name) + text(" : -") + number(amount) + text(" PV (reste ") + number(block->hp) +
                           text(")"),
                       kWallColour);
    }
    return context.fast ? 0.0f : 0.15f;
}

float BattleEventPresenter::onBlockRemoved(BattleEventPresenter& self, const EventContext& context)
{
    BattleScreen& screen = self.owner();
    const Cell cell = cellOr(context.event);
    const std::string reason = field::textOr(context.event, "reason", "");
    const sf::String name = text(field::textOr(context.event, "name", ""));
    // Any reason other than "destroyed" gets only a log line, with no effect, no floating text and
    // no pause.
    if (reason != "destroyed") {
        screen.logLine(name + text(" disparaît."), kWallColour);
        return 0.0f;
    }
    const battle::SpellDef* spell = screen.gameData().findSpell(field::textOr(context.event, "spell", ""));
    // The break effect plays only when the named spell exists and defines one; the floating text
    // and log line appear regardless.
    if (!context.fast && spell != nullptr && !spell->visual.blockBreak.empty()) {
        screen.fx.spawn(spell->visual.blockBreak, sf::Vector2f(static_cast<float>(cell.x), static_cast<float>(cell.y)),
                        0.0f);
    }
    screen.addFloatingTextAt(cell, text("Détruit !"), kBreakColour);
    screen.logLine(name + text(" est détruit : le passage s'ouvre."), kBreakColour);
    return context.fast ? 0.0f : 0.25f;
}

float BattleEventPresenter::onOrbsAdded(BattleEventPresenter& self, const EventContext& context)
{
    BattleScreen& screen = self.owner();
    const json::array_t& orbs = listOr(context.event, "orbs");
    if (orbs.empty()) {
        return 0.0f;
    }
    field::requireObject(orbs.front());
    // The message names only the first orb's kind, switching to the plural wording when the list
    // holds more than one orb.
    const sf::String message = text(orbs.size() > 1 ? "Nouveaux orbes au centre : " : "Nouvel orbe au centre : ") +
                               screen.orbLabel(field::textOr(orbs.front(), "kind", ""));
    if (!context.fast) {
        // Every orb must be an object and gets sparkles at its own cell; in fast playback the loop
        // is skipped, so the later orbs are not checked.
        for (const json& orb : orbs) {
            field::requireObject(orb);
            const Cell cell = cellOr(orb);
            screen.fx.spawn("sparkles", sf::Vector2f(static_cast<float>(cell.x), static_cast<float>(cell.y)), 0.0f);
        }
    }
    screen.toast(message, kOrbColour, 1.6f);
    screen.logLine(message, kOrbColour);
    return context.fast ? 0.0f : 0.5f;
}

float BattleEventPresenter::onOrbRemoved(BattleEventPresenter& self, const EventContext& context)
{
    BattleScreen& screen = self.owner();
    // Orbs removed by the shrink are silent here, since onShrink reports the closing.
    if (field::textOr(context.event, "reason", "") == "shrink") {
        return 0.0f;
    }
    const std::string kind = field::textOr(context.event, "kind", "");
    if (!context.fast) {
        const Cell cell = cellOr(context.event);
        screen.fx.spawn("sparkles", sf::Vector2f(static_cast<float>(cell.x), static_cast<float>(cell.y)), 0.0f);
    }
    screen.logLine(screen.fighterName(context.fighterId) + text(" ramasse ") + screen.orbLabel(kind), kOrbColour);
    return context.fast ? 0.0f : 0.2f;
}

float BattleEventPresenter::onScore(BattleEventPresenter& self, const EventContext& context)
{
    BattleScreen& screen = self.owner();
    const int holder = field::intOr(context.event, "holder", 0);
    const auto& scores = screen.displayed.zone.scores;
    // The score is read from the displayed zone as team 1 then team 2, for example "3 - 1",
    // regardless of which side the viewer is on.
    const sf::String score = number(scores[1]) + text(" - ") + number(scores[2]);
    if (holder == 1 || holder == 2) {
        const battle::Fighter* viewer = viewerOf(screen);
        sf::String message;
        sf::Color colour;
        // A spectator gets the neutral wording with the team's name; a viewer gets their own
        // side's colour or the opponent's.
        if (viewer == nullptr) {
            message = screen.teamName(holder) + text(" marque un point !");
            colour = kNeutralScore;
        } else if (viewer->team == holder) {
            message = text("Votre équipe marque un point !");
            colour = kOwnScore;
        } else {
            message = text("L'adversaire marque un point !");
            colour = kOtherScore;
        }
        screen.toast(message, colour, 1.4f);
        screen.logLine(text("Zone : ") + screen.teamName(holder) + text(" tient la zone (+1), ") + score, colour);
        if (!context.fast) {
            screen.playSound(kPingSound);
        }
        return context.fast ? 0.0f : 0.6f;
    }
    // A holder outside the two teams scores for nobody.
    if (field::boolOr(context.event, "contested", false)) {
        screen.logLine(text("Zone disputée : personne ne marque (") + score + text(")"), kGrey);
    }
    return 0.0f;
}

float BattleEventPresenter::onShrink(BattleEventPresenter& self, const EventContext& context)
{
    BattleScreen& screen = self.owner();
    // The count is the length of the "cells" list, so an event without it reports 0 cells.
    const std::size_t closed = listOr(context.event, "cells").size();
    screen.toast(text("La carte rétrécit !"), kShrinkColour, 1.6f);
    screen.logLine(text("La carte rétrécit ! ") + toSfString(std::to_string(closed)) + text(" cases se ferment au bord."),
                   kShrinkColour);
    if (!context.fast) {
        screen.playSound(kPingSound);
    }
    return context.fast ? 0.0f : 0.6f;
}

float BattleEventPresenter::onEmote(BattleEventPresenter& self, const EventContext& context)
{
    BattleScreen& screen = self.owner();
    const int id = field::intOr(context.event, "id", -1);
    // Ids that isEmoteId rejects show nothing at all, not even a log line.
    if (!battle::isEmoteId(id)) {
        return 0.0f;
    }
    const sf::String words = text(std::string(battle::emoteText(id)));
    screen.logLine(screen.fighterName(context.fighterId) + text(" : ") + words, kEmoteColour);
    if (!context.fast) {
        const int fighterId = context.fighterId;
        // Each fighter keeps at most one bubble: an earlier one is dropped, and the new one starts
        // with its third member at 0.
        screen.emoteBubbles.remove_if([fighterId](const BattleScreen::EmoteBubble& bubble) {
            return bubble.fighterId == fighterId;
        });
        screen.emoteBubbles.push_back({fighterId, words, 0.0f});
        screen.playSound("./assets/sound/ui/emote.ogg");
    }
    // Emotes never pause playback, even in normal mode.
    return 0.0f;
}

float BattleEventPresenter::onConnection(BattleEventPresenter& self, const EventContext& context)
{
    BattleScreen& screen = self.owner();
    const bool connected = field::boolOr(context.event, "connected", true);
    const bool piloted = field::boolOr(context.event, "piloted", false);
    // connected takes precedence, so piloted only matters for a departure.
    const char* what = connected ? " est revenu." : piloted ? " est absent : son coéquipier le joue." : " s'est déconnecté.";
    screen.logLine(screen.fighterName(context.fighterId) + text(what), kGrey);
    return 0.0f;
}

float BattleEventPresenter::onTimeout(BattleEventPresenter& self, const EventContext& context)
{
    BattleScreen& screen = self.owner();
    screen.logLine(text("Temps écoulé pour ") + screen.fighterName(context.fighterId), kGrey);
    return 0.0f;
}

float BattleEventPresenter::onSurrender(BattleEventPresenter& self, const EventContext& context)
{
    BattleScreen& screen = self.owner();
    // A missing team reads as 0, so a spectator sees teamName(0) and a viewer is told the
    // opponents gave up.
    const int team = field::intOr(context.event, "team", 0);
    const battle::Fighter* viewer = viewerOf(screen);
    sf::String message;
    if (viewer != nullptr) {
        message = text(viewer->team == team ? "Votre équipe abandonne." : "L'équipe adverse abandonne !");
    } else {
        message = screen.teamName(team) + text(" abandonne.");
    }
    screen.logLine(message, kSurrenderColour);
    return 0.0f;
}

float BattleEventPresenter::onEnd(BattleEventPresenter& self, const EventContext&)
{
    // The end panel is opened from the screen's displayed state; the event's own members are not
    // read.
    self.owner().showEnd();
    return 0.0f;
}

} // namespace sk
