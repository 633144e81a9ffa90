/*
 * Refreshes the heads-up display from a battle state. update() fixes which fighters get turn
 * cards, then refreshes the cards, header, zone line, fighter panel, spell bar and buttons in that
 * order. Most parts first write every value they show into the shared keyBuffer_ and compare it
 * with the key they stored last time, so an unchanged part rebuilds no text; as the buffer is
 * shared, each part clears it first and copies it when storing. Changes that move, resize, show or
 * hide a placed text call relayout().
 */
#include "client/battle/BattleHud.h"
#include "client/battle/FittingText.h"

#include "BattleEngineLib/data/AssetPath.h"
#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/BattleState.h"
#include "BattleEngineLib/rules/SpellRules.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/Palette.h"
#include "client/shell/TextFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using sk::toSfString;
using sk::battle::Phase;

namespace {

// Keys are raw bytes of the values a widget shows: comparing them is far cheaper than building its texts.
void addKey(std::string& key, std::int64_t value)
{
    // The value's bytes in memory order; only equality of keys matters, so byte order does not.
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    key.append(bytes, sizeof value);
}

void addKey(std::string& key, const std::string& text)
{
    // Length first, so neighbouring strings cannot run together: "ab" then "c" and "a" then "bc"
    // give different keys.
    addKey(key, static_cast<std::int64_t>(text.size()));
    key += text;
}

int ceilSeconds(float seconds)
{
    // Rounds up: 2.1 seconds show as 3, and exactly 2 as 2.
    return static_cast<int>(std::ceil(seconds));
}

} // namespace

std::size_t BattleHud::visibleCardLimit() const
{
    // Cards below the spell bar's height would run under the controls: the panel never grows past it.
    const float U = 74.f * textScaleFactor();
    // Room between the top of the turn order and 120 pixels above the bottom, less 12 pixels of
    // padding. For a 720-pixel window, a top of 60 and scale 1: 720 - 60 - 132 = 528, and 528 / 80
    // gives 6 cards.
    const float room = static_cast<float>(height_) - turnOrderTop_ - 12.f - 120.f;
    // With no window height yet, the limit is kMaxTurnCards.
    const auto fitting = height_ == 0 ? kMaxTurnCards : static_cast<std::size_t>(std::max(1.f, room / (U + 6.f)));
    // Every fighter of a two-against-two fight always has its card.
    return std::min(kMaxTurnCards, std::max<std::size_t>(fitting, 4));
}

float BattleHud::wantedCardHeight(std::size_t n) const
{
    const float s = textScaleFactor();
    const float full = 74.f * s;
    // Enlarged text makes every card taller. In a short window the turn order would then reach far down over the
    // map; the cards then leave out their last row, as long as every status fits beside its card's points.
    const float bottom = turnOrderTop_ + static_cast<float>(n) * (full + 6.f) + 12.f;
    // Full cards unless the text is enlarged, the window height is known and the column would end
    // below 40 percent of the window. Example: at scale 1.5, four cards from a top of 60 end at 60
    // + 4 × 117 + 12 = 540; a 900-pixel window allows 360, so compact cards are tried.
    if (s <= 1.f || height_ == 0 || bottom <= static_cast<float>(height_) * 0.4f) {
        return full;
    }
    // Width left on a card's row: 12 pixels of card inset and 10 of margin come off the used
    // width.
    const float room = turnOrderUsedWidth_ - 12.f - 10.f;
    for (std::size_t i = 0; i < n && i < cards_.size(); ++i) {
        const TurnCard& card = cards_[i];
        // A status that would overflow beside its points brings the full height back.
        if (card.status->isVisible() && statusBeside(card) + card.status->getSize().x > room) {
            return full;
        }
    }
    // Compact cards drop the 18 × scale pixels of the status row.
    return 56.f * s;
}

float BattleHud::statusBeside(const TurnCard& card)
{
    // The status starts 14 pixels after the last item shown on the points row: the points, else
    // the shield, else the hit points.
    const ui::Label& last = card.points->isVisible() ? *card.points : card.shield->isVisible() ? *card.shield : *card.hp;
    return last.getPosition().x + last.getSize().x + 14.f;
}

BattleHud::TurnCard BattleHud::makeCard()
{
    TurnCard card;
    // Sizes and most positions are set by updateCardsAt; only the name, hit points and status
    // start at fixed places.
    card.card = ui::Panel::create({0.f, 0.f});
    card.name = newLabel(15, sf::Color::White);
    card.name->setPosition(10, 4);
    card.symbol = newLabel(16, sf::Color::White);
    card.symbol->setInheritedFont(symbolFont_);
    card.symbol->getRenderer()->setTextOutlineColor(sf::Color::Black);
    card.symbol->getRenderer()->setTextOutlineThickness(1);
    card.hp = newLabel(14, sf::Color(255, 120, 120));
    card.hp->setPosition(10, 26);
    card.shield = newLabel(14, sf::Color(130, 195, 255));
    card.points = newLabel(14, sf::Color(225, 225, 225));
    card.status = newLabel(13, sf::Color(210, 210, 210));
    card.status->setPosition(10, 46);
    card.barBackground = ui::Panel::create({0.f, 5.f});
    card.barBackground->getRenderer()->setBackgroundColor(sf::Color(15, 15, 20, 200));
    card.hpBar = ui::Panel::create({0.f, 5.f});
    card.hpBar->getRenderer()->setBackgroundColor(sf::Color(225, 70, 60));
    card.shieldBar = ui::Panel::create({0.f, 5.f});
    card.shieldBar->getRenderer()->setBackgroundColor(sf::Color(110, 180, 255));
    for (const ui::Widget::Ptr& widget :
         {ui::Widget::Ptr(card.name), ui::Widget::Ptr(card.symbol), ui::Widget::Ptr(card.hp),
          ui::Widget::Ptr(card.shield), ui::Widget::Ptr(card.points), ui::Widget::Ptr(card.status),
          ui::Widget::Ptr(card.barBackground), ui::Widget::Ptr(card.hpBar), ui::Widget::Ptr(card.shieldBar)})
        card.card->add(widget);
    // The card is for looking at: clicks go through to the map.
    card.card->setEnabled(false);
    return card;
}

void BattleHud::update(const sk::battle::BattleState& state, const sk::battle::GameData& gameData, int viewerId,
                       int hoveredFighterId, int selectedSlot, bool myTurn, float secondsLeft)
{
    // A changed text scale is applied before any card is measured.
    if (textScaleFactor() != appliedScale_)
        applyTextScale();

    order_.clear();
    // The state's turn order when it has one, otherwise the fighters in the order listed.
    if (!state.order.empty()) {
        order_.assign(state.order.begin(), state.order.end());
    } else {
        for (const auto& fighter : state.fighters)
            order_.push_back(fighter.id);
    }
    const std::size_t shown = std::min(order_.size(), visibleCardLimit());
    // Fighters past the card limit get no card.
    order_.resize(shown);
    updateCards(state, gameData, viewerId, order_);
    updateHeader(state, myTurn, secondsLeft);
    updateZoneLine(state, viewerId);
    updateFighterPanel(state, gameData, viewerId, hoveredFighterId);
    updateSpellBar(state, gameData, viewerId, selectedSlot, myTurn);
    updateButtons(state, viewerId, myTurn);
}

void BattleHud::updateCards(const sk::battle::BattleState& state, const sk::battle::GameData& gameData, int viewerId,
                            const std::vector<int>& order)
{
    const std::size_t n = order.size();
    // The cards' height depends on what they say: once it changes, every card is placed again.
    for (int pass = 0; pass < 2; ++pass) {
        // At most two passes: the first uses the last height, and if what it wrote asks for
        // another, the second redraws at it; the height is in every card's key, so all the cards
        // are rebuilt.
        updateCardsAt(state, gameData, viewerId, order, cardHeight_);
        const float wanted = wantedCardHeight(n);
        if (wanted == cardHeight_) {
            break;
        }
        cardHeight_ = wanted;
    }
    // Cards past the shown count (a shorter order, a smaller window) stay below the panel's edge, unseen.
    turnOrder_->setSize(turnOrderUsedWidth_, static_cast<float>(n) * (cardHeight_ + 6) + 12);
}

void BattleHud::updateCardsAt(const sk::battle::BattleState& state, const sk::battle::GameData& gameData,
                              int viewerId, const std::vector<int>& order, float U)
{
    const float s = textScaleFactor();
    const float T = turnOrderUsedWidth_;
    const std::size_t n = order.size();
    // Missing cards are created on demand, each attached to the panel and scaled; cards are never
    // removed here.
    while (cards_.size() < n) {
        cards_.push_back(makeCard());
        cardKeys_.emplace_back();
        turnOrder_->add(cards_.back().card);
        applyTextScale();
    }
    const bool colorBlind = sk::Palette::colorBlind();
    const int currentId = state.currentFighterId();

    for (std::size_t i = 0; i < n; ++i) {
        const sk::battle::Fighter* fighter = state.findFighter(order[i]);
        // An order entry with no matching fighter leaves its card as it was.
        if (fighter == nullptr)
            continue;
        const sk::battle::ClassDef* classDef = gameData.findClass(fighter->classId);

        std::string& key = keyBuffer_;
        key.clear();
        addKey(key, static_cast<std::int64_t>(i));
        addKey(key, fighter->id);
        addKey(key, fighter->team);
        addKey(key, fighter->name);
        addKey(key, classDef != nullptr ? classDef->name : std::string());
        addKey(key, fighter->hp);
        addKey(key, fighter->maxHp);
        addKey(key, fighter->shield);
        addKey(key, fighter->ap);
        addKey(key, fighter->mp);
        // Flags packed into one value: bit 0 alive, 1 ready, 2 connected, 3 current fighter, 4 the
        // viewer, 5 placement phase, 6 colour-blind mode.
        addKey(key, (fighter->alive ? 1 : 0) | (fighter->ready ? 2 : 0) | (fighter->connected ? 4 : 0) |
                        (fighter->id == currentId ? 8 : 0) | (fighter->id == viewerId ? 16 : 0) |
                        (state.phase == Phase::PLACEMENT ? 32 : 0) | (colorBlind ? 64 : 0));
        // Scale, panel width and card height are rounded to hundredths, pixels and tenths, so
        // smaller float changes rebuild no card.
        addKey(key, static_cast<std::int64_t>(std::lround(s * 100)));
        addKey(key, static_cast<std::int64_t>(std::lround(T)));
        addKey(key, static_cast<std::int64_t>(std::lround(U * 10)));
        for (const auto& effect : fighter->effects) {
            addKey(key, effect.name);
            addKey(key, effect.turns);
        }
        TurnCard& card = cards_[i];
        // An unchanged card is neither measured nor set.
        if (cardKeys_[i] == key)
            continue;
        cardKeys_[i] = key;

        // Cards stack 6 pixels apart below a 6-pixel inset.
        card.card->setPosition(6, 6 + static_cast<float>(i) * (U + 6));
        card.card->setSize(T - 12, U);
        card.card->getRenderer()->setBackgroundColor(
            fighter->alive ? sk::Palette::color(sk::Palette::teamRole(fighter->team, 2)) : sf::Color(60, 60, 60, 200));

        card.symbol->setVisible(colorBlind);
        // In colour-blind mode a glyph tells the teams apart besides the colour: one for team 1 at
        // size 22, another for any other team at 16, in the card's top right.
        if (colorBlind) {
            card.symbol->setText(fighter->team == 1 ? sf::String(static_cast<sf::Uint32>(0x25CF))
                                                    : sf::String(static_cast<sf::Uint32>(0x25B2)));
            card.symbol->setTextSize(scaledSize(fighter->team == 1 ? 22 : 16));
            card.symbol->getRenderer()->setTextColor(sk::Palette::color(sk::Palette::teamRole(fighter->team, 0)));
            card.symbol->setPosition(T - 12 - card.symbol->getSize().x - 8, 4);
        }

        // A 3-pixel gold frame marks the fighter whose turn it is.
        const float border = fighter->id == currentId ? 3.f : 0.f;
        card.card->getRenderer()->setBorders(border);
        card.card->getRenderer()->setBorderColor(sf::Color(255, 215, 0));

        // Children are placed inside the border: every line keeps 10 pixels from both inner edges.
        const float lineEnd = T - 12 - 2 * border - 10;
        sf::String name = toSfString(fighter->name);
        if (classDef != nullptr)
            name += toSfString(" - ") + toSfString(classDef->name);
        sf::String marks;
        if (fighter->id == viewerId)
            marks += toSfString(" (vous)");
        if (state.phase == Phase::PLACEMENT && fighter->ready)
            marks += toSfString("  PRÊT");
        // With the glyph, the name stops 6 pixels before it; otherwise at the line end, which for
        // T 300 and a framed card is 300 - 12 - 6 - 10 = 272.
        const float nameEnd = colorBlind ? card.symbol->getPosition().x - 6 : lineEnd;
        // The marks (vous, PRÊT) are kept when a long name is shortened.
        sk::setFittingText(*card.name, name, marks, nameEnd - card.name->getPosition().x);

        card.hp->setText(fighter->alive ? toSfString("PV ") + toSfString(fighter->hp) + toSfString("/") +
                                              toSfString(fighter->maxHp)
                                        : toSfString("Mort"));
        const float hpY = card.hp->getPosition().y;
        const bool shieldShown = fighter->alive && fighter->shield > 0;
        card.shield->setVisible(shieldShown);
        card.shield->setText(shieldShown ? toSfString("+") + toSfString(fighter->shield) : sf::String());
        // The shield sits 4 pixels after the hit points on the same row, and shows only for a
        // living fighter with a shield.
        card.shield->setPosition(10 + card.hp->getSize().x + 4, hpY);

        card.points->setVisible(fighter->alive);
        // The points start 14 pixels after the shield, or after the hit points when no shield
        // shows.
        const float pointsX = (shieldShown ? card.shield->getPosition().x + card.shield->getSize().x
                                           : card.hp->getSize().x + 10) +
                              14;
        sk::setFittingText(*card.points,
                       toSfString("PA ") + toSfString(fighter->ap) + toSfString("  PM ") + toSfString(fighter->mp),
                       sf::String(), lineEnd - pointsX);
        card.points->setPosition(pointsX, hpY);

        const float X = T - 32;
        const double shownShield = shieldShown ? fighter->shield : 0;
        // The bar's full width stands for the larger of max hit points and hit points plus shield,
        // at least 1 so nothing divides by zero. Example: bar width 268, max 100, hp 80, shield
        // 40: total 120, an hp bar of 178.7 and a shield bar of 89.3 after it.
        const double total =
            std::max({static_cast<double>(fighter->maxHp), static_cast<double>(fighter->hp) + shownShield, 1.0});
        const float hpWidth =
            fighter->alive ? static_cast<float>(std::clamp(fighter->hp * static_cast<double>(X) / total, 0.0,
                                                           static_cast<double>(X)))
                           : 0.f;
        const float shieldWidth =
            shieldShown ? static_cast<float>(std::clamp(shownShield * X / total, 0.0, static_cast<double>(X))) : 0.f;
        // U - 9 from the card's outer edge: children are placed inside the border, so the current fighter's
        // gold frame would otherwise lose its bottom edge under the bars.
        const float barY = U - 9 - border;
        card.barBackground->setSize(X, 5);
        card.barBackground->setPosition(10, barY);
        card.hpBar->setSize(hpWidth, 5);
        card.hpBar->setPosition(10, barY);
        // Empty bars are hidden rather than drawn zero wide.
        card.hpBar->setVisible(hpWidth > 0);
        card.shieldBar->setSize(shieldWidth, 5);
        card.shieldBar->setPosition(10 + hpWidth, barY);
        card.shieldBar->setVisible(shieldWidth > 0);

        sf::String status = fighter->connected ? sf::String() : toSfString("Déconnecté  ");
        // At most kMaxCardEffects effects are listed, their turns floored at 0; the rest are
        // counted, as in ", +2".
        const std::size_t listed = std::min(fighter->effects.size(), kMaxCardEffects);
        for (std::size_t e = 0; e < listed; ++e) {
            if (e > 0)
                status += toSfString(", ");
            const auto& effect = fighter->effects[e];
            status += toSfString(effect.name) + toSfString(" ") + toSfString(std::max(effect.turns, 0));
        }
        if (fighter->effects.size() > listed)
            status += toSfString(", +") + toSfString(static_cast<int>(fighter->effects.size() - listed));
        // Shortened to the card's last row: where the cards leave that row out, a status too long to stand beside
        // the points brings it back.
        sk::setFittingText(*card.status, status, sf::String(), lineEnd - 10);
        card.status->setVisible(!status.isEmpty());
        // Full-height cards show the status on its own row at 42 × scale + 4; compact ones put it
        // beside the points, one pixel below the hit points' top.
        const bool lastRow = U >= 74.f * s;
        card.status->setPosition(lastRow ? 10.f : statusBeside(card), lastRow ? 42 * s + 4 : hpY + 1.f);
    }
}

void BattleHud::updateHeader(const sk::battle::BattleState& state, bool myTurn, float secondsLeft)
{
    // secondsLeft is clamped to 0..1e6, with NaN or infinity taken as 0.
    const float x = std::max(0.f, std::isfinite(secondsLeft) ? std::min(secondsLeft, 1.0e6f) : 0.f);
    const sk::battle::Fighter* current = state.findFighter(state.currentFighterId());
    float reserve = 0;
    // The fighter's bank, in milliseconds, becomes reserve seconds, clamped to 0..1e6.
    if (current != nullptr)
        reserve = static_cast<float>(std::clamp<std::int64_t>(current->bank, 0, 1000000000)) / 1000.f;
    bool inReserve = false;
    // Outside the fight the seconds are truncated rather than rounded up.
    int shownSeconds = static_cast<int>(x);
    if (state.phase == Phase::FIGHT && showTurnTimers) {
        // Turn time is shown apart from the reserve: with 25.3 seconds left and a 10-second
        // reserve, 16 is shown; with 8.2 left, inside the reserve, réserve 9.
        if (current != nullptr && reserve > 0 && x <= reserve) {
            inReserve = true;
            shownSeconds = ceilSeconds(x);
        } else {
            shownSeconds = ceilSeconds(x - reserve);
        }
    }

    // Reset every call; the alert counts the last five seconds of whichever clock runs, turn or
    // reserve, on the viewer's own turn with the setting on.
    turnAlertSeconds = 0;
    if (showTurnTimers && myTurn && state.phase == Phase::FIGHT && ClientSettings::instance().turnAlert) {
        const float left = inReserve ? x : x - reserve;
        if (left > 0 && left <= 5)
            turnAlertSeconds = ceilSeconds(left);
    }

    sf::Color colour = inReserve ? sf::Color(255, 170, 60) : myTurn ? sf::Color(120, 255, 120) : sf::Color::White;
    unsigned size = 24;
    if (turnAlertSeconds > 0) {
        // Red at size 30 in the first half of each counted second (x 3.7), white at 26 in the
        // second half (x 3.2).
        const bool flash = x - std::floor(x) > 0.5f;
        colour = flash ? sf::Color(255, 80, 60) : sf::Color::White;
        size = flash ? 30 : 26;
    }
    // The colour is set every call and left out of the key, as it changes neither the text nor its
    // size.
    header_->getRenderer()->setTextColor(colour);

    std::string& key = keyBuffer_;
    key.clear();
    addKey(key, static_cast<int>(state.phase));
    addKey(key, state.round);
    addKey(key, current != nullptr ? current->name : std::string());
    addKey(key, showTurnTimers ? 1 : 0);
    addKey(key, inReserve ? 1 : 0);
    addKey(key, shownSeconds);
    // The size is compared too, so a flash with an unchanged text still resizes.
    if (key == headerKey_ && size == headerSize_)
        return;
    headerKey_ = key;

    sf::String timer;
    if (showTurnTimers)
        timer = toSfString(inReserve ? " - réserve " : " - ") + toSfString(shownSeconds) + toSfString(" s");
    sf::String text;
    if (state.phase == Phase::PLACEMENT)
        text = toSfString("Placement") + timer;
    else if (state.phase == Phase::FIGHT)
        text = toSfString("Tour ") + toSfString(state.round) + toSfString(" - ") +
               (current != nullptr ? toSfString(current->name) : sf::String()) + timer;
    // Layout runs only when the text or size changed; the key can change alone, as seconds do with
    // timers off.
    if (text != header_->getText() || size != headerSize_) {
        headerSize_ = size;
        header_->setText(text);
        header_->setTextSize(size);
        relayout();
    }
}

void BattleHud::updateZoneLine(const sk::battle::BattleState& state, int viewerId)
{
    const auto& zone = state.zone;
    const sk::battle::Fighter* viewer = state.findFighter(viewerId);
    std::string& key = keyBuffer_;
    key.clear();
    addKey(key, zone.enabled ? 1 : 0);
    if (zone.enabled) {
        addKey(key, zone.points);
        addKey(key, zone.scoreOf(1));
        addKey(key, zone.scoreOf(2));
        // -1 stands for a viewer who is no fighter, whose line names both teams.
        addKey(key, viewer != nullptr ? viewer->team : -1);
        addKey(key, sk::Palette::colorBlind() ? 1 : 0);
    }
    if (key == zoneKey_)
        return;
    zoneKey_ = key;
    sf::String text;
    if (zone.enabled) {
        const sf::String suffix = toSfString("  (premier à ") + toSfString(zone.points) + toSfString(")");
        if (viewer != nullptr) {
            const int own = viewer->team;
            // Any team other than 1 counts team 1 as its opponents.
            const int other = own == 1 ? 2 : 1;
            text = toSfString("Zone à tenir : votre équipe ") + toSfString(zone.scoreOf(own)) + toSfString(" - ") +
                   toSfString(zone.scoreOf(other)) + toSfString(" adversaires") + suffix;
        } else {
            text = toSfString("Zone à tenir : ") + toSfString(sk::teamPluralName(1)) + toSfString(" ") +
                   toSfString(zone.scoreOf(1)) + toSfString(" - ") + toSfString(zone.scoreOf(2)) + toSfString(" ") +
                   toSfString(sk::teamPluralName(2)) + suffix;
        }
    }
    // The text is empty while the zone is off, which hides the line.
    zoneLine_->setVisible(!text.isEmpty());
    setCentredText(zoneLine_, text);
}

void BattleHud::updateFighterPanel(const sk::battle::BattleState& state, const sk::battle::GameData& gameData,
                                   int viewerId, int hoveredFighterId)
{
    // Shows the hovered fighter, else the viewer, else whoever has the turn; an id below zero
    // means none.
    const int shownId = hoveredFighterId >= 0 ? hoveredFighterId : viewerId >= 0 ? viewerId : state.currentFighterId();
    const sk::battle::Fighter* fighter = state.findFighter(shownId);
    if (fighterPanel_->isVisible() != (fighter != nullptr)) {
        fighterPanel_->setVisible(fighter != nullptr);
        relayout();
    }
    if (fighter == nullptr)
        return;
    using sk::battle::Stat;
    std::string& key = keyBuffer_;
    key.clear();
    addKey(key, fighter->id);
    addKey(key, fighter->classId);
    addKey(key, fighter->name);
    // The bank enters in whole seconds plus a flag for any reserve left, so 500 milliseconds still
    // differ from none.
    for (std::int64_t value : {std::int64_t(fighter->hp), std::int64_t(fighter->maxHp), std::int64_t(fighter->shield),
                               std::int64_t(fighter->ap), std::int64_t(fighter->mp), fighter->bank / 1000,
                               std::int64_t(fighter->bank > 0), std::int64_t(fighter->connected)})
        addKey(key, value);
    // Effective stats go in the key too, since effects change them.
    for (Stat stat : {Stat::POWER, Stat::RESISTANCE, Stat::LOCK, Stat::DODGE, Stat::RANGE})
        addKey(key, state.effectiveStat(gameData, *fighter, static_cast<int>(stat)));
    for (const auto& talent : fighter->talents)
        addKey(key, talent);
    for (const auto& effect : fighter->effects) {
        addKey(key, effect.name);
        addKey(key, static_cast<int>(effect.kind));
        addKey(key, static_cast<int>(effect.stat));
        addKey(key, effect.value);
        addKey(key, effect.min);
        addKey(key, effect.turns);
    }
    if (key == fighterKey_)
        return;
    fighterKey_ = key;
    setCentredText(fighterLabel_, describeFighter(state, gameData, *fighter));
}

void BattleHud::updateSpellBar(const sk::battle::BattleState& state, const sk::battle::GameData& gameData,
                               int viewerId, int selectedSlot, bool myTurn)
{
    const sk::battle::Fighter* viewer = state.findFighter(viewerId);
    const bool fight = state.phase == Phase::FIGHT;
    if (viewer == nullptr) {
        for (auto& slot : slots_) {
            slot.picture->setVisible(false);
            slot.cost->setVisible(false);
            slot.cooldown->setVisible(false);
            slot.shortcut->setVisible(false);
        }
        return;
    }

    // A loadout tag of class and spell indices, such as "3:0,2," for class 3 with spells 0 and 2;
    // icons, costs and tooltips reload only when it changes.
    std::string tag = std::to_string(viewer->classId) + ":";
    for (int index : viewer->spells)
        tag += std::to_string(index) + ",";
    if (tag != loadoutTag_) {
        loadoutTag_ = tag;
        for (int i = 0; i < 4; ++i) {
            SpellSlot& slot = slots_[static_cast<std::size_t>(i)];
            const sk::battle::SpellDef* spell = gameData.spellForSlot(*viewer, i);
            if (spell != nullptr) {
                slot.spellId = spell->id;
                slot.picture->setTexture(iconTexture(sk::battle::assetPathOrNone(spell->icon)));
                slot.cost->setText(std::to_string(spell->ap));
                slot.tooltip->setText(describeSpell(*spell));
            } else {
                // An empty slot has no spell id, so the loop below treats it as empty.
                slot.spellId.clear();
                slot.picture->setVisible(false);
                slot.cost->setText("");
                slot.tooltip->setText("");
            }
        }
        relayout();
    }

    bool reachedEmpty = false;
    for (int i = 0; i < 4; ++i) {
        SpellSlot& slot = slots_[static_cast<std::size_t>(i)];
        // A slot without a spell id skips the lookup.
        const sk::battle::SpellDef* spell = slot.spellId.empty() ? nullptr : gameData.spellForSlot(*viewer, i);
        if (spell == nullptr)
            reachedEmpty = true;
        // Cost, cooldown and shortcut labels show through the whole fight, even on an empty slot;
        // the picture shows only with a spell.
        slot.picture->setVisible(fight && spell != nullptr);
        slot.cost->setVisible(fight);
        slot.cooldown->setVisible(fight);
        slot.shortcut->setVisible(fight);
        // Once a slot is empty, it and every later slot skip the opacity and cooldown below.
        if (reachedEmpty)
            continue;
        const auto found = viewer->cooldowns.find(spell->id);
        const int cooldown = found != viewer->cooldowns.end() ? found->second : 0;
        // Off-turn only the cooldown decides; on the viewer's turn the cast cost must also pass,
        // an empty result from checkCastCost meaning it does.
        const bool available = cooldown <= 0 && (!myTurn || sk::battle::checkCastCost(*viewer, *spell).empty());
        // Unavailable spells show at 0.3; available ones at full opacity when none or this one is
        // selected, and at 0.65 beside another selection.
        float opacity = 0.3f;
        if (available)
            opacity = (selectedSlot < 0 || selectedSlot == i) ? 1.f : 0.65f;
        slot.picture->setOpacity(opacity);
        slot.shortcut->getRenderer()->setTextColor(selectedSlot == i ? sf::Color(120, 255, 120)
                                                                      : sf::Color(255, 230, 150));
        const int shown = cooldown >= 1 ? cooldown : 0;
        // The number is recentred on the 72-pixel picture only when it changes.
        if (shown != slot.shownCooldown) {
            slot.shownCooldown = shown;
            slot.cooldown->setText(shown >= 1 ? std::to_string(shown) : std::string());
            const float X = slot.picture->getPosition().x;
            const float Y = slot.picture->getPosition().y;
            const sf::Vector2f size = slot.cooldown->getSize();
            slot.cooldown->setPosition(X + (72 - size.x) / 2, Y + (72 - size.y) / 2);
        }
    }
}

void BattleHud::updateButtons(const sk::battle::BattleState& state, int viewerId, bool myTurn)
{
    const sk::battle::Fighter* viewer = state.findFighter(viewerId);
    // End turn shows only on the viewer's own turn in the fight.
    endTurnButton_->setVisible(state.phase == Phase::FIGHT && myTurn);
    // Emotes are for fighters only, outside title mode and before the end; surrender also needs to
    // be enabled and the end panel hidden.
    const bool emotes = viewer != nullptr && !titleMode_ && state.phase != Phase::ENDED;
    emotesButton_->setVisible(emotes);
    if (!emotes)
        emotePanel_->setVisible(false);
    readyButton_->setVisible(state.phase == Phase::PLACEMENT && viewer != nullptr);
    surrenderButton_->setVisible(surrenderEnabled_ && emotes && !endPanel_->isVisible());
    // The text changes only when the viewer's ready flag does: Annuler while ready, Prêt !
    // otherwise.
    if (viewer != nullptr && viewer->ready != readyShown_) {
        readyShown_ = viewer->ready;
        readyButton_->setText(readyShown_ ? "Annuler" : "Prêt !");
    }
}
