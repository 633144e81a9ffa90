// Handlers of the events that move the fight on: placement, turns, moves,
// casts, damage and healing, effects, combos, displacements and knock-outs.

#include "client/battle/BattleEventPresenter.h"

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "client/battle/BattleColorator.h"
#include "client/battle/BattleEventPresenterSupport.h"
#include "client/battle/BattleScreen.h"
#include "client/render/BaseCharacterModel.h"
#include "client/render/CharacterEventListener.h"
#include "client/shell/Palette.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace sk {

using namespace presenting;
using battle::Cell;

namespace {

// Action codes written into a model's actionRequest or passed to playAction; onMove, onCast,
// onDamage and onDeath each pick one of these.
constexpr int kActionIdle = 0;
constexpr int kActionMagical = 2;
constexpr int kActionPhysical = 3;
constexpr int kActionDie = 4;
constexpr int kActionHit = 5;
// Set as the model's forced speed for the whole of a non-instant slide in onSlide; walking moves
// from onMove do not set it.
constexpr float kSlideSpeed = 10.0f;
// Steps of a slide at most: one crosses a map at most once, even when the
// model stood somewhere a broken state put it.
constexpr std::size_t kLongestSlide = battle::kMaxMapSide;

// One colour per kind of message, shared by toasts, floating texts and log lines; onEffectAdded
// picks between the mark, positive and negative colours.
const sf::Color kFightColour(255, 220, 80, 255);
const sf::Color kControlledTurnColour(120, 255, 120, 255);
const sf::Color kTackleColour(255, 170, 90, 255);
const sf::Color kCastColour(150, 200, 255, 255);
const sf::Color kShieldTextColour(120, 185, 255, 255);
const sf::Color kShieldLogColour(150, 200, 255, 255);
const sf::Color kLossColour(255, 130, 120, 255);
const sf::Color kHealLogColour(130, 255, 130, 255);
const sf::Color kMarkColour(255, 205, 70, 255);
const sf::Color kPositiveColour(120, 200, 255, 255);
const sf::Color kNegativeColour(255, 170, 90, 255);
const sf::Color kDisplacedColour(230, 230, 230, 255);
const sf::Color kDeathColour(255, 90, 90, 255);

// Dead fighters and empty or negative shields both show 0: a fighter with alive false and shield 5
// shows 0, and a living one with shield -3 also shows 0.
int shownShield(const battle::Fighter& fighter) { return fighter.alive && fighter.shield > 0 ? fighter.shield : 0; }

} // namespace

// Highlights the start cells kept under keys 1 and 2 of the map's startCells; onFight clears them
// again with two empty sets.
float BattleEventPresenter::onPlacement(BattleEventPresenter& self, const EventContext&)
{
    BattleScreen& screen = self.owner();
    screen.colorator->setStartCells(screen.battleMap.startCells[1], screen.battleMap.startCells[2]);
    return 0.0f;
}

// Places the model at once, with no walk; requiredCell raises the JSON library's error when x or y
// is missing, and an event whose model is null is ignored.
float BattleEventPresenter::onPlace(BattleEventPresenter&, const EventContext& context)
{
    if (context.model == nullptr) {
        return 0.0f;
    }
    placeModel(*context.model, requiredCell(context.event, "x", "y"));
    return 0.0f;
}

// Clearing the start cells ends the placement highlight set by onPlacement. The toast and the log
// line show even in fast mode; only the returned pause drops to 0.
float BattleEventPresenter::onFight(BattleEventPresenter& self, const EventContext& context)
{
    BattleScreen& screen = self.owner();
    screen.colorator->setStartCells({}, {});
    screen.toast(text("Le combat commence !"), kFightColour, 1.5f);
    screen.logLine(text("Le combat commence."), kFightColour);
    return context.fast ? 0.0f : 0.8f;
}

// Nothing is shown when the event names no fighter in the state.
float BattleEventPresenter::onTurn(BattleEventPresenter& self, const EventContext& context)
{
    if (context.fighter == nullptr) {
        return 0.0f;
    }
    BattleScreen& screen = self.owner();
    const sf::String name = screen.fighterName(context.fighterId);
    const bool controlled = screen.canControl(context.fighterId);
    sf::String message;
    // Three wordings: the player's own fighter, another fighter the player may control, and anyone
    // else. The green colour follows canControl alone.
    if (context.fighterId == screen.myFighterId) {
        message = text("À vous de jouer !");
    } else if (controlled) {
        message = text("À vous de jouer ") + name + text(" !");
    } else {
        message = text("Tour de ") + name;
    }
    screen.toast(message, controlled ? kControlledTurnColour : kFightColour, 1.2f);
    screen.logLine(text("--- Tour ") + number(screen.displayed.round) + text(" : ") + name, kFightColour);
    // The spell selection is reset on every turn, whoever plays it.
    screen.selectSpell(-1);
    return context.fast ? 0.0f : 0.4f;
}

// Only the model is required; tackles are still logged when no model exists only if the model
// check passes, so a null model skips the whole event, including the ap and mp update.
float BattleEventPresenter::onMove(BattleEventPresenter& self, const EventContext& context)
{
    if (context.model == nullptr) {
        return 0.0f;
    }
    BattleScreen& screen = self.owner();
    const sf::String name = screen.fighterName(context.fighterId);
    // One log line and one "Taclé !" text for each tackle, before the walk starts; a tackle entry
    // missing mp or ap reports 0.
    for (const json& tackle : listOr(context.event, "tackles")) {
        screen.logLine(name + text(" est taclé : -") + number(field::intOr(tackle, "mp", 0)) + text(" PM, -") +
                           number(field::intOr(tackle, "ap", 0)) + text(" PA"),
                       kTackleColour);
        screen.addFloatingText(context.fighterId, text("Taclé !"), kTackleColour);
    }
    // field::require throws when the event has no path, so a move event without one stops the
    // handler before any ap or mp change.
    const json& path = field::require(context.event, "path");
    std::vector<Cell> steps = pathFromJson(path);
    if (!steps.empty()) {
        if (context.fast) {
            // The model takes its steps from the back, so front() is the last cell of the path:
            // fast mode jumps straight to the destination.
            placeModel(*context.model, steps.front());
        } else {
            // A pending action timer and action are dropped first, so that the walk is not
            // overlaid by an earlier hit or cast animation.
            screen.actionTimers.erase(context.fighterId);
            context.model->actionRequest = kActionIdle;
            context.model->actionDuration = -1.0f;
            context.model->setPath(std::move(steps), &screen);
            // The handler returns 0 even while walking; it is walkBlocking that lets the screen
            // hold the next event until the path ends.
            screen.walkBlocking = true;
        }
    }
    // ap and mp come from the event, not from the fighter, and fall back to 0 when absent; they
    // update even when the path is empty.
    context.model->ap = field::intOr(context.event, "ap", 0);
    context.model->mp = field::intOr(context.event, "mp", 0);
    return 0.0f;
}

float BattleEventPresenter::onCast(BattleEventPresenter& self, const EventContext& context)
{
    if (context.model == nullptr || context.fighter == nullptr) {
        return 0.0f;
    }
    BattleScreen& screen = self.owner();
    const Cell target = requiredCell(context.event, "x", "y");
    const int slot = field::intOr(context.event, "slot", -1);
    const battle::SpellDef* spell = screen.gameData().spellForSlot(*context.fighter, slot);
    // Every listener turns towards the target, even when the slot names no known spell.
    for (CharacterEventListener* listener : context.model->listeners()) {
        listener->lookAt(target.x, target.y);
    }
    if (spell == nullptr) {
        // An unknown slot still costs a short pause, but no animation, effect, sound or log line.
        return context.fast ? 0.05f : 0.7f;
    }
    // Any animation name other than "physical" plays the magical action.
    screen.playAction(context.fighterId, *context.model,
                      spell->animation == "physical" ? kActionPhysical : kActionMagical);
    const float impact =
        screen.fx.spellCast(screen.battleMap, *spell, context.fighterId, context.fighter->cell, target, context.fast);
    screen.playSound(spell->sound);
    screen.logLine(screen.fighterName(context.fighterId) + text(" lance ") + text(spell->name), kCastColour);
    if (context.fast) {
        return 0.05f;
    }
    // Dash spells wait a fixed 0.3; others wait the effect's impact time plus 0.1, at least 0.4.
    // An impact of 0.6 gives 0.7; an impact of 0.1 gives 0.4.
    return spellHasDashEffect(*spell) ? 0.3f : std::max(impact + 0.1f, 0.4f);
}

float BattleEventPresenter::onDamage(BattleEventPresenter& self, const EventContext& context)
{
    if (context.model == nullptr || context.fighter == nullptr) {
        return 0.0f;
    }
    BattleScreen& screen = self.owner();
    const battle::Fighter& fighter = *context.fighter;
    const int amount = field::intOr(context.event, "amount", 0);
    const int absorbed = field::intOr(context.event, "absorbed", 0);
    const std::string kind = field::textOr(context.event, "kind", "");

    // The model stays on the map, with at least 1 hit point, until the
    // "death" event takes it off.
    context.model->maxHp = fighter.maxHp;
    // A living fighter shows its hit points floored at 0. A dead one shows at least 1: hp -4 with
    // alive false shows 1, so the model keeps standing until onDeath.
    context.model->hp = fighter.alive ? std::max(fighter.hp, 0) : std::max(fighter.hp, 1);
    context.model->shield = shownShield(fighter);
    // The model's health and shield are synced before this check, so even a zero-damage event
    // updates them.
    if (amount <= 0) {
        return 0.0f;
    }
    if (fighter.alive) {
        // The hit action plays only on a living fighter, so it does not replace the dying pose.
        screen.playAction(context.fighterId, *context.model, kActionHit);
    }
    if (!context.fast) {
        // Tick and collision effects are skipped in fast mode; the text and the log below are not.
        if (kind == "dot") {
            const int source = field::intOr(context.event, "src", -1);
            screen.fx.tick(context.fighterId,
                           screen.effectSpellId(fighter, source, static_cast<int>(battle::EffectType::DOT)));
        } else if (kind == "collision") {
            screen.fx.playEvent("collision", context.fighterId);
        }
    }
    // Only terrain damage names the tile; its name then prefixes the floating text and is used as
    // the cause in the log.
    const sf::String place = kind == "terrain" ? screen.tileName(fighter.cell) : sf::String();
    sf::String cause;
    if (kind == "dot") {
        cause = text(" (effet)");
    } else if (kind == "collision") {
        cause = text(" (collision)");
    } else if (kind == "sudden") {
        cause = text(" (mort subite)");
    } else if (kind == "terrain") {
        cause = text(" (") + place + text(")");
    }
    const sf::String name = screen.fighterName(context.fighterId);
    // The shield log says whether the shield broke (remaining shield below 1) or how much of it is
    // left, read from the fighter after the hit.
    if (absorbed > 0) {
        screen.addFloatingText(context.fighterId, text("Bouclier -") + number(absorbed), kShieldTextColour);
        screen.logLine(name + text(" : le bouclier absorbe ") + number(absorbed) + text(" dégâts") + cause +
                           (fighter.shield < 1 ? text(" (bouclier brisé)")
                                               : text(" (reste ") + number(fighter.shield) + text(")")),
                       kShieldLogColour);
    }
    // Computed in long long so that amount minus absorbed cannot overflow an int. For example,
    // amount 30 with absorbed 12 gives a loss of 18; if absorbed is 30 or more, no loss text is
    // shown.
    const long long loss = static_cast<long long>(amount) - absorbed;
    if (loss > 0) {
        const sf::String shown = toSfString(std::to_string(loss));
        screen.addFloatingText(context.fighterId, (place.isEmpty() ? sf::String() : place + text(" ")) + text("-") + shown,
                               Palette::color(Palette::DamageText));
        screen.logLine(name + text(" perd ") + shown + text(" PV") + cause, kLossColour);
    }
    // The hit sound plays for every positive amount, even when the shield absorbed it all, and in
    // fast mode too.
    screen.playHitSound();
    return context.fast ? 0.0f : 0.35f;
}

float BattleEventPresenter::onHeal(BattleEventPresenter& self, const EventContext& context)
{
    if (context.model == nullptr || context.fighter == nullptr) {
        return 0.0f;
    }
    BattleScreen& screen = self.owner();
    const battle::Fighter& fighter = *context.fighter;
    // Unlike onDamage, hp is copied without a floor and without looking at alive, before the
    // amount check.
    context.model->hp = fighter.hp;
    const int amount = field::intOr(context.event, "amount", 0);
    if (amount <= 0) {
        return 0.0f;
    }
    const std::string kind = field::textOr(context.event, "kind", "");
    if (!context.fast) {
        if (kind == "hot") {
            const int source = field::intOr(context.event, "src", -1);
            screen.fx.tick(context.fighterId,
                           screen.effectSpellId(fighter, source, static_cast<int>(battle::EffectType::HOT)));
        } else if (kind == "lifesteal") {
            screen.fx.playEvent("lifesteal", context.fighterId);
        }
    }
    // Terrain heals add the tile name before the "+N" text and in parentheses at the end of the
    // log line.
    const sf::String place = kind == "terrain" ? screen.tileName(fighter.cell) : sf::String();
    screen.addFloatingText(context.fighterId, (place.isEmpty() ? sf::String() : place + text(" ")) + text("+") + number(amount),
                           Palette::color(Palette::HealText));
    screen.logLine(screen.fighterName(context.fighterId) + text(" récupère ") + number(amount) + text(" PV") +
                       (place.isEmpty() ? sf::String() : text(" (") + place + text(")")),
                   kHealLogColour);
    return context.fast ? 0.0f : 0.3f;
}

float BattleEventPresenter::onEffectAdded(BattleEventPresenter& self, const EventContext& context)
{
    if (context.fighter == nullptr) {
        return 0.0f;
    }
    BattleScreen& screen = self.owner();
    // field::require throws when the event has no effect member; the fx layer is told of every
    // effect, including passive ones.
    const battle::ActiveEffect effect = battle::activeEffectFromJson(field::require(context.event, "effect"));
    screen.fx.effectAdded(context.fighterId, effect);
    if (context.model != nullptr) {
        // The fighter's state already holds the new total, so the model's shield is read from it
        // rather than adding effect.value.
        context.model->shield = shownShield(*context.fighter);
    }
    const sf::String name = screen.fighterName(context.fighterId);
    const sf::String effectName = text(effect.name);
    // Shield effects show the added value and the fighter's total. Other effects whose spell is
    // not "__passive" show their name; passive ones show nothing.
    if (effect.kind == battle::EffectType::SHIELD) {
        screen.addFloatingText(context.fighterId, text("Bouclier +") + number(effect.value), kShieldTextColour);
        screen.logLine(name + text(" : ") + effectName + text(", bouclier +") + number(effect.value) + text(" (total ") +
                           number(context.fighter->shield) + text(")"),
                       kShieldLogColour);
    } else if (effect.spell != "__passive") {
        // A negative STATE effect counts as a mark: it takes the mark colour and the "combo
        // possible" note, and is checked before the positive test.
        const bool mark = effect.kind == battle::EffectType::STATE && !effect.positive;
        const sf::Color colour = mark ? kMarkColour : effect.positive ? kPositiveColour : kNegativeColour;
        screen.addFloatingText(context.fighterId, effectName, colour);
        screen.logLine(name + text(" : ") + effectName + (mark ? text(" (combo possible)") : sf::String()), colour);
    }
    return context.fast ? 0.0f : 0.2f;
}

float BattleEventPresenter::onEffectRemoved(BattleEventPresenter& self, const EventContext& context)
{
    BattleScreen& screen = self.owner();
    // Removal works by uid alone, with -1 when absent, so it runs even when the event has no
    // fighter or model.
    screen.fx.effectRemoved(field::intOr(context.event, "uid", -1));
    if (context.model != nullptr && context.fighter != nullptr) {
        context.model->shield = shownShield(*context.fighter);
    }
    return 0.0f;
}

float BattleEventPresenter::onStats(BattleEventPresenter&, const EventContext& context)
{
    if (context.model == nullptr || context.fighter == nullptr) {
        return 0.0f;
    }
    const battle::Fighter& fighter = *context.fighter;
    context.model->ap = fighter.ap;
    context.model->mp = fighter.mp;
    context.model->maxHp = fighter.maxHp;
    // A dead fighter's hp is left as onDamage set it, at least 1, so the model stays up until
    // onDeath.
    if (fighter.alive) {
        context.model->hp = fighter.hp;
    }
    context.model->shield = shownShield(fighter);
    return 0.0f;
}

float BattleEventPresenter::onCombo(BattleEventPresenter& self, const EventContext& context)
{
    if (context.fighter == nullptr) {
        return 0.0f;
    }
    BattleScreen& screen = self.owner();
    const sf::String name = text(field::textOr(context.event, "name", ""));
    const int percent = field::intOr(context.event, "percent", 0);
    // The source defaults to -1 when absent, and its name is still asked of fighterName for the
    // log line.
    const int source = field::intOr(context.event, "src", -1);
    // The effect and the combo sound are skipped in fast mode; the floating text and the log line
    // are not.
    if (!context.fast) {
        screen.fx.playEvent("combo", context.fighterId);
        screen.playSound("./assets/sound/ui/combo.ogg");
    }
    screen.addFloatingText(context.fighterId, text("Combo ") + name + text(" !"), kMarkColour);
    screen.logLine(text("Combo ") + name + text(" : ") + screen.fighterName(source) + text(" inflige +") +
                       number(percent) + text(" % à ") + screen.fighterName(context.fighterId),
                   kMarkColour);
    return context.fast ? 0.0f : 0.35f;
}

float BattleEventPresenter::onSlide(BattleEventPresenter& self, const EventContext& context)
{
    if (context.model == nullptr) {
        return 0.0f;
    }
    BattleScreen& screen = self.owner();
    const Cell destination = requiredCell(context.event, "x", "y");
    const std::string kind = field::textOr(context.event, "kind", "");
    // A teleport is always instant; push, pull and other slides walk cell by cell unless fast.
    if (context.fast || kind == "teleport") {
        placeModel(*context.model, destination);
    } else {
        // One step at a time towards the destination, diagonally while both
        // coordinates differ; the model takes its steps from the back.
        std::vector<Cell> steps;
        // The steps start from the model's current cell, not from the fighter's cell in the state.
        Cell at(context.model->cellX, context.model->cellY);
        // In 64 bits: the distance between two ints does not fit in one.
        const std::int64_t longest = std::max(std::llabs(std::int64_t{destination.x} - at.x),
                                              std::llabs(std::int64_t{destination.y} - at.y));
        // The reservation never exceeds kLongestSlide, however far apart the two cells are.
        steps.reserve(static_cast<std::size_t>(std::min<std::int64_t>(longest, kLongestSlide)));
        while (at != destination && steps.size() < kLongestSlide) {
            // Each comparison pair gives -1, 0 or 1. From (2,5) to (5,3) the steps are (3,4),
            // (4,3), (5,3), reversed to (5,3), (4,3), (3,4) before being handed to setPath.
            at.x += (destination.x > at.x) - (destination.x < at.x);
            at.y += (destination.y > at.y) - (destination.y < at.y);
            steps.push_back(at);
        }
        if (!steps.empty()) {
            std::reverse(steps.begin(), steps.end());
            context.model->setPath(std::move(steps), &screen);
            // The forced speed is set after setPath, on a path that is already set; it applies
            // only when there was at least one step.
            context.model->forcedSpeedActive = true;
            context.model->forcedSpeed = kSlideSpeed;
            screen.walkBlocking = true;
        }
    }
    // Push and pull get a floating text even in fast mode; other kinds show none.
    if (kind == "push") {
        screen.addFloatingText(context.fighterId, text("Repoussé"), kDisplacedColour);
    } else if (kind == "pull") {
        screen.addFloatingText(context.fighterId, text("Attiré"), kDisplacedColour);
    }
    if (!context.fast) {
        // The slide kind names the effect played, whatever it is, including "teleport" or an empty
        // kind.
        screen.fx.playEvent(kind, context.fighterId);
    }
    return context.fast ? 0.0f : 0.25f;
}

float BattleEventPresenter::onSwap(BattleEventPresenter& self, const EventContext& context)
{
    if (context.model == nullptr) {
        return 0.0f;
    }
    BattleScreen& screen = self.owner();
    // x and y are this fighter's new cell, ox and oy the other's; both are required, so a missing
    // one throws before either model moves.
    const Cell own = requiredCell(context.event, "x", "y");
    const Cell theirs = requiredCell(context.event, "ox", "oy");
    placeModel(*context.model, own);
    // When the other model is not found, only this model moves. Both are placed at once even
    // outside fast mode, and only the returned pause changes.
    if (BaseCharacterModel* other = screen.findModel(field::intOr(context.event, "other", -1))) {
        placeModel(*other, theirs);
    }
    return context.fast ? 0.0f : 0.3f;
}

float BattleEventPresenter::onDeath(BattleEventPresenter& self, const EventContext& context)
{
    if (context.model == nullptr) {
        return 0.0f;
    }
    BattleScreen& screen = self.owner();
    // The pending action timer is dropped so that a queued hit action cannot replace the death
    // action; restartAction plays it again even if the model was already in it.
    screen.actionTimers.erase(context.fighterId);
    context.model->actionRequest = kActionDie;
    context.model->actionDuration = 1.0f;
    context.model->restartAction = true;
    context.model->shield = 0;
    screen.fx.fighterRemoved(context.fighterId);
    if (!context.fast) {
        screen.fx.playEvent("death", context.fighterId);
    }
    // The dying timer matches the returned pause: 0.9 normally and 0 in fast mode.
    screen.dyingTimers[context.fighterId] = context.fast ? 0.0f : 0.9f;
    screen.logLine(screen.fighterName(context.fighterId) + text(" est hors combat !"), kDeathColour);
    return context.fast ? 0.0f : 0.9f;
}

} // namespace sk
