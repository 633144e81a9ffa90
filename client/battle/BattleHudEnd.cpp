/*
 * Builds the end-of-fight panel and switches the heads-up display between its fight, end and title
 * states. showEnd clears and refills endPanel_ from top to bottom, carrying a running height A
 * from the message down through the optional score table to the button row, then records endWidth_
 * and endHeight_ before relayout(). The other methods flip a few widget visibilities and call
 * relayout(), so the free texts follow the new layout. titleMode_, once set here, changes the
 * close button's caption and keeps the emotes button hidden in the update.
 */
#include "client/battle/BattleHud.h"

#include "client/battle/FittingText.h"
#include "client/battle/HelpPanel.h"
#include "client/battle/OptionsPanel.h"
#include "client/shell/Palette.h"
#include "client/shell/TextFunctions.h"

#include <algorithm>

using sk::toSfString;

namespace {

// Left edges of the five table columns (name, damage, heals, shields, knock-outs); a name cell may
// use the 400 - 20 - 12 = 368 pixels before the damage column.
constexpr float kColumns[] = {20, 400, 495, 580, 700};
constexpr float kColumnGap = 12;

} // namespace

void BattleHud::showEnd(const sf::String& title, const sf::String& text, bool victory, const std::vector<EndRow>& rows)
{
    endPanel_->removeAllWidgets();
    // Both button handles are dropped along with the widgets and recreated below, the replay one
    // only when replay tests true.
    endClose_.reset();
    endReplay_.reset();
    // A table needs the wider panel: 760 pixels with rows, 660 without.
    const float W = rows.empty() ? 660.f : 760.f;
    endWidth_ = W;

    auto titleLabel = newLabel(34, victory ? sf::Color(120, 255, 120) : sf::Color(255, 120, 120));
    titleLabel->setText(title);
    titleLabel->setPosition(20, 20);
    endPanel_->add(titleLabel);

    auto textLabel = newLabel(18, sf::Color::White);
    textLabel->setMaximumTextWidth(W - 40);
    textLabel->setText(text);
    textLabel->setPosition(20, 76);
    endPanel_->add(textLabel);

    // Top of whatever follows the message: 12 pixels under the wrapped text, and never less than
    // 160. For a message 40 pixels tall, 40 + 76 + 12 = 128, so A is 160.
    float A = std::max(textLabel->getSize().y + 76 + 12, 160.f);
    if (!rows.empty()) {
        const char* headers[] = {"Combattant", "Dégâts", "Soins", "Boucliers", "KO"};
        for (std::size_t c = 0; c < 5; ++c) {
            auto header = newLabel(15, sf::Color(170, 170, 190));
            header->setText(headers[c]);
            header->setPosition(kColumns[c], A);
            endPanel_->add(header);
        }
        float y = A + 28;
        // One row per fighter of a server's state: a hostile list must not push the buttons out of the window.
        const std::size_t shown = std::min(rows.size(), kMaxEndRows);
        for (std::size_t r = 0; r < shown; ++r) {
            const EndRow& row = rows[r];
            // The best player's row is gold; the other rows take their team's palette colour for
            // role 4.
            const sf::Color colour = row.best ? sf::Color(255, 215, 70)
                                              : sk::Palette::color(sk::Palette::teamRole(row.team, 4));
            const sf::String numbers[] = {toSfString(row.damage), toSfString(row.heals), toSfString(row.shields),
                                          toSfString(row.knockOuts)};
            for (std::size_t c = 0; c < 5; ++c) {
                auto cell = newLabel(17, colour);
                if (c == 0) {
                    // A long name ends before the damage column, its best-player mark kept.
                    sk::setFittingText(*cell, row.name, row.best ? toSfString("   MVP") : sf::String(),
                                       kColumns[1] - kColumns[0] - kColumnGap);
                } else {
                    cell->setText(numbers[c - 1]);
                }
                cell->setPosition(kColumns[c], y);
                endPanel_->add(cell);
            }
            // Each fighter takes a 28-pixel row, plus 22 more when it has an achievement line,
            // whose details show as a tool tip on hover.
            y += 28;
            if (!row.achievements.isEmpty()) {
                auto line = newLabel(14, sf::Color(255, 205, 90));
                line->setMaximumTextWidth(W - 60);
                line->setText(toSfString("Hauts faits : ") + row.achievements);
                line->setPosition(38, y - 4);
                auto tip = newLabel(14, sf::Color::White);
                tip->setMaximumTextWidth(420);
                tip->getRenderer()->setBackgroundColor(sf::Color(20, 20, 30, 235));
                tip->getRenderer()->setBorders(1);
                tip->getRenderer()->setBorderColor(sf::Color(255, 215, 0));
                tip->getRenderer()->setPadding(6);
                tip->setText(row.achievementDetails);
                line->setToolTip(tip);
                endPanel_->add(line);
                y += 22;
            }
        }
        // The buttons sit 20 pixels below the last row.
        A = y + 20;
    }
    // The panel's height counts the 44-pixel button row and a 16-pixel margin under it.
    endHeight_ = A + 44 + 16;

    // Title mode wins over replay: a title-mode screen shows the list caption even when replay
    // tests true.
    const char* closeCaption = titleMode_ ? "Retour à la liste" : replay ? "Retour" : "Fermer";
    endClose_ = ui::Button::create(closeCaption);
    endClose_->setInheritedFont(font_);
    endClose_->setTextSize(18);
    const float closeWidth = titleMode_ ? 240.f : 160.f;
    endClose_->setSize(closeWidth, 44);
    // Centred when alone: with W 760 and a 160-pixel button, its left edge is at 300.
    endClose_->setPosition((W - closeWidth) / 2, A);
    endClose_->onPress.connect([this] { onLeaveClicked(); });
    endPanel_->add(endClose_);
    if (replay) {
        endReplay_ = ui::Button::create("Rejouer");
        endReplay_->setInheritedFont(font_);
        endReplay_->setTextSize(18);
        endReplay_->setSize(160, 44);
        endReplay_->setPosition(W / 2 - 170, A);
        endReplay_->onPress.connect([this] { onReplayClicked(); });
        endPanel_->add(endReplay_);
        // With replay, the two 160-pixel buttons flank the centre 20 pixels apart: for W 760 the
        // replay button spans 210 to 370 and the close button 390 to 550.
        endClose_->setPosition(W / 2 + 10, A);
    }

    leaveButton_->setVisible(false);
    endPanel_->setVisible(true);
    relayout();

    // The fight controls are hidden so that nothing from the fight stays pressable over the
    // result.
    endTurnButton_->setVisible(false);
    emotesButton_->setVisible(false);
    emotePanel_->setVisible(false);
    helpButton_->setVisible(false);
    surrenderButton_->setVisible(false);
    surrenderBanner_->setVisible(false);
    // A late answer to an open surrender box must not vote after the end.
    if (surrenderBoxOpen() && gui_ != nullptr)
        gui_->remove(surrenderBox_);
    hideOverlays();
    for (auto& slot : slots_)
        slot.picture->setVisible(false);
}

// Renames the close button only when it exists and the text differs; before the first showEnd it
// does nothing.
void BattleHud::setEndButtonText(const sf::String& text)
{
    if (endClose_ != nullptr && endClose_->getText() != text)
        endClose_->setText(text);
}

void BattleHud::showLeaveButton(const sf::String& label)
{
    leaveButton_->setText(label);
    leaveButton_->setVisible(true);
    relayout();
}

void BattleHud::enterTitleMode()
{
    titleMode_ = true;
    leaveButton_->setVisible(true);
    // Until the first state the update does not run: what a player alone uses is hidden here, as the update
    // hides it for a viewer who is no fighter.
    emotesButton_->setVisible(false);
    emotePanel_->setVisible(false);
    endTurnButton_->setVisible(false);
    readyButton_->setVisible(false);
    surrenderButton_->setVisible(false);
    for (auto& slot : slots_) {
        slot.picture->setVisible(false);
        slot.cost->setVisible(false);
        slot.cooldown->setVisible(false);
        slot.shortcut->setVisible(false);
    }
    relayout();
}

// Sets title mode itself, as enterTitleMode does, and shows the title together with the leave
// button.
void BattleHud::setMatchTitle(const sf::String& title)
{
    titleMode_ = true;
    matchTitle_->setText(title);
    matchTitle_->setVisible(true);
    leaveButton_->setVisible(true);
    relayout();
}
