#include "client/battle/BattleHud.h"

#include "client/battle/BattleHudRoom.h"
#include "client/battle/HelpPanel.h"
#include "client/battle/OptionsPanel.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/TextFunctions.h"

#include <algorithm>
#include <cmath>

namespace {

const sf::Color kPanelBackground(20, 20, 30, 170);

// The combat log's usual place: 440 x 200 at the bottom left, 15 pixels from the edges.
constexpr float kLogMargin = 15;
constexpr float kLogWidth = 440;
constexpr float kLogHeight = 200;
// Below this width, left of the spell bar, too many lines would wrap: the log rises above the bar instead.
constexpr float kNarrowestLog = 360;
constexpr float kLogGap = 8;
const ui::Borders kLogBorders(1);
const ui::Padding kLogPadding(6, 4, 6, 4);
const ui::Padding kBannerPadding(10, 4, 10, 4);

void setClickThrough(const ui::Widget::Ptr& widget)
{
    widget->setEnabled(false);
}

void outline(const ui::Label::Ptr& label, float thickness)
{
    label->getRenderer()->setTextOutlineColor(sf::Color::Black);
    label->getRenderer()->setTextOutlineThickness(thickness);
}

} // namespace

float BattleHud::textScaleFactor()
{
    const int scale = ClientSettings::instance().textScale;
    if (scale < 100 || scale > 150)
        return 1.f;
    return static_cast<float>(scale) / 100.f;
}

unsigned BattleHud::scaledSize(unsigned base)
{
    return static_cast<unsigned>(std::lround(textScaleFactor() * static_cast<float>(base)));
}

float BattleHud::turnOrderWidth()
{
    return 380.f + (textScaleFactor() - 1.f) * 300.f;
}

ui::Label::Ptr BattleHud::newLabel(unsigned size, sf::Color colour) const
{
    auto label = ui::Label::create();
    label->setInheritedFont(font_);
    label->setTextSize(size);
    label->getRenderer()->setTextColor(colour);
    return label;
}

BattleHud::BattleHud(ui::Gui* gui, const sf::Font& font) : gui_(gui), font_(font)
{
    auto addToGui = [this](const ui::Widget::Ptr& widget) {
        if (gui_ != nullptr)
            gui_->add(widget);
    };

    turnOrder_ = ui::Panel::create({0.f, 0.f});
    turnOrder_->getRenderer()->setBackgroundColor(kPanelBackground);
    addToGui(turnOrder_);

    header_ = newLabel(24, sf::Color::White);
    outline(header_, 2);
    // The free texts are centred on their place; where one has to wrap, so are its lines.
    header_->setHorizontalAlignment(ui::HorizontalAlignment::Center);
    addToGui(header_);
    zoneLine_ = newLabel(18, sf::Color(255, 210, 80));
    zoneLine_->setHorizontalAlignment(ui::HorizontalAlignment::Center);
    outline(zoneLine_, 2);
    zoneLine_->setVisible(false);
    addToGui(zoneLine_);
    toast_ = newLabel(30, sf::Color(255, 220, 80));
    toast_->setHorizontalAlignment(ui::HorizontalAlignment::Center);
    outline(toast_, 2);
    setClickThrough(toast_);
    addToGui(toast_);
    hint_ = newLabel(16, sf::Color(255, 200, 120));
    hint_->setHorizontalAlignment(ui::HorizontalAlignment::Center);
    outline(hint_, 1);
    setClickThrough(hint_);
    addToGui(hint_);

    fighterPanel_ = ui::Panel::create({330.f, 40.f});
    fighterPanel_->getRenderer()->setBackgroundColor(sf::Color(20, 20, 30, 190));
    fighterLabel_ = newLabel(15, sf::Color::White);
    fighterLabel_->setPosition(10, 8);
    fighterPanel_->add(fighterLabel_);
    // Hidden until there is a fighter to describe: an empty strip would stand
    // in the corner while a watched fight's first state is on its way.
    fighterPanel_->setVisible(false);
    addToGui(fighterPanel_);

    log_ = ui::ChatBox::create();
    log_->setInheritedFont(font_);
    log_->setTextSize(14);
    log_->setLinesLimit(kLogLines);
    log_->getRenderer()->setBackgroundColor(kPanelBackground);
    log_->getRenderer()->setBorderColor(sf::Color(80, 80, 100));
    log_->getRenderer()->setBorders(kLogBorders);
    log_->getRenderer()->setPadding(kLogPadding);
    addToGui(log_);

    for (int i = 0; i < 4; ++i) {
        SpellSlot& slot = slots_[static_cast<std::size_t>(i)];
        slot.picture = ui::Picture::create();
        slot.picture->setSize(72, 72);
        slot.tooltip = newLabel(15, sf::Color::White);
        slot.tooltip->getRenderer()->setBackgroundColor(sf::Color(20, 20, 30, 230));
        slot.tooltip->getRenderer()->setPadding(8);
        slot.tooltip->setMaximumLineCharacters(kSpellTipCharacters);
        slot.picture->setToolTip(slot.tooltip);
        slot.cost = newLabel(16, sf::Color(120, 200, 255));
        outline(slot.cost, 2);
        setClickThrough(slot.cost);
        slot.cooldown = newLabel(34, sf::Color::White);
        outline(slot.cooldown, 2);
        setClickThrough(slot.cooldown);
        slot.shortcut = newLabel(14, sf::Color(255, 230, 150));
        outline(slot.shortcut, 1);
        setClickThrough(slot.shortcut);
        slot.shortcut->setText(std::to_string(i + 1));
        slot.picture->onClick.connect([this, i] { onSpellSlotClicked(i); });
        slot.picture->setVisible(false);
        addToGui(slot.picture);
        addToGui(slot.cost);
        addToGui(slot.cooldown);
        addToGui(slot.shortcut);
    }

    buildPingWheel();
    addToGui(pingWheel_);

    endTurnButton_ = ui::Button::create("Passer le tour");
    endTurnButton_->setInheritedFont(font_);
    endTurnButton_->setTextSize(16);
    endTurnButton_->setSize(170, 56);
    endTurnButton_->onPress.connect([this] { onEndTurnClicked(); });
    endTurnButton_->setVisible(false);
    addToGui(endTurnButton_);
    emotesButton_ = ui::Button::create("Émotes");
    emotesButton_->setInheritedFont(font_);
    emotesButton_->setTextSize(16);
    emotesButton_->setSize(110, 56);
    emotesButton_->onPress.connect([this] { onEmotesClicked(); });
    addToGui(emotesButton_);

    // Without the file the team symbols show no glyph; everything else works.
    symbolFont_.loadFromFile("./assets/font/arial.ttf");

    help_ = std::make_unique<sk::HelpPanel>(gui_, font_);
    options_ = std::make_unique<sk::OptionsPanel>(gui_, font_);
    help_->onOptions = [this] { openOptions(); };
    options_->onChange = [this] { onOptionsChanged(); };

    helpButton_ = ui::Button::create("?");
    helpButton_->setInheritedFont(font_);
    helpButton_->setTextSize(22);
    helpButton_->setSize(56, 56);
    helpButton_->onPress.connect([this] { onHelpClicked(); });
    addToGui(helpButton_);

    buildEmotePanel();
    addToGui(emotePanel_);

    readyButton_ = ui::Button::create("Prêt !");
    readyButton_->setInheritedFont(font_);
    readyButton_->setTextSize(20);
    readyButton_->setSize(220, 60);
    readyButton_->onPress.connect([this] { onReadyClicked(); });
    readyButton_->setVisible(false);
    addToGui(readyButton_);

    endPanel_ = ui::Panel::create({endWidth_, endHeight_});
    endPanel_->getRenderer()->setBackgroundColor(sf::Color(20, 20, 30, 230));
    endPanel_->getRenderer()->setBorders(2);
    endPanel_->getRenderer()->setBorderColor(sf::Color(255, 215, 0));
    endPanel_->setVisible(false);
    addToGui(endPanel_);

    matchTitle_ = newLabel(20, sf::Color(255, 215, 0));
    matchTitle_->setHorizontalAlignment(ui::HorizontalAlignment::Center);
    outline(matchTitle_, 2);
    matchTitle_->setVisible(false);
    addToGui(matchTitle_);

    leaveButton_ = ui::Button::create("Quitter");
    leaveButton_->setInheritedFont(font_);
    leaveButton_->setTextSize(18);
    leaveButton_->onPress.connect([this] { onLeaveClicked(); });
    leaveButton_->setVisible(false);
    addToGui(leaveButton_);

    surrenderButton_ = ui::Button::create("Abandonner");
    surrenderButton_->setInheritedFont(font_);
    surrenderButton_->setTextSize(16);
    surrenderButton_->getRenderer()->setTextColor(sf::Color(170, 30, 30));
    surrenderButton_->getRenderer()->setTextColorHover(sf::Color(210, 40, 40));
    surrenderButton_->setSize(150, 36);
    surrenderButton_->onPress.connect([this] { onSurrenderClicked(); });
    surrenderButton_->setVisible(false);
    addToGui(surrenderButton_);

    surrenderBanner_ = newLabel(16, sf::Color(255, 160, 90));
    surrenderBanner_->setHorizontalAlignment(ui::HorizontalAlignment::Center);
    outline(surrenderBanner_, 2);
    // The one text the player must answer in time is read wherever it lands on the map, over trees and water too:
    // it lies on the HUD's own backing.
    surrenderBanner_->getRenderer()->setBackgroundColor(kPanelBackground);
    surrenderBanner_->getRenderer()->setPadding(kBannerPadding);
    setClickThrough(surrenderBanner_);
    surrenderBanner_->setVisible(false);
    addToGui(surrenderBanner_);

    controlsHint_ = newLabel(13, sf::Color(220, 220, 220));
    outline(controlsHint_, 1);
    setClickThrough(controlsHint_);
    controlsHint_->setText("Molette : zoom   Clic droit : déplacer   F : suivre   C : recentrer");
    addToGui(controlsHint_);

    applyTextScale();
}

BattleHud::~BattleHud() = default;

void BattleHud::applyTextScale()
{
    const float s = textScaleFactor();
    appliedScale_ = s;
    log_->setTextSize(scaledSize(14));
    hint_->setTextSize(scaledSize(16));
    fighterLabel_->setTextSize(scaledSize(15));
    fighterLabel_->setMaximumTextWidth(310.f * s);
    for (auto& slot : slots_)
        slot.tooltip->setTextSize(scaledSize(15));
    for (auto& card : cards_) {
        card.name->setTextSize(scaledSize(15));
        card.symbol->setTextSize(scaledSize(16));
        card.hp->setTextSize(scaledSize(14));
        card.shield->setTextSize(scaledSize(14));
        card.points->setTextSize(scaledSize(14));
        card.status->setTextSize(scaledSize(13));
        card.hp->setPosition(10, 22 * s + 4);
        card.status->setPosition(10, 42 * s + 4);
    }
}

void BattleHud::relayout()
{
    if (width_ != 0 || height_ != 0)
        layout(width_, height_);
}

void BattleHud::layout(unsigned width, unsigned height)
{
    ++layoutCount_;
    width_ = width;
    height_ = height;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float T = turnOrderWidth();
    const float gap = HudRoom::kGap;
    HudRoom room(sf::FloatRect(gap, gap, w - 2 * gap, h - 2 * gap));

    const sf::Vector2f label = fighterLabel_->getSize();
    const float fighterWidth = std::max(label.x + 20, 330.f);
    fighterPanel_->setSize(fighterWidth, label.y + 16);
    fighterPanel_->setPosition(15, 15);
    room.take(*fighterPanel_);

    room.place(*header_, w / 2, 12, HudRoom::Direction::Down, headerPlace_);
    // In a narrow window the turn order gives up width rather than cover the fighter panel, and moves below the
    // header rather than run over it.
    turnOrderUsedWidth_ = std::max(std::min(T, w - (15 + fighterWidth + 10) - 15), std::min(T, 300.f));
    const float orderX = w - turnOrderUsedWidth_ - 15;
    const sf::FloatRect headerPlace(header_->getPosition(), header_->getSize());
    const bool underHeader = headerPlace.width > 0 && headerPlace.left + headerPlace.width > orderX;
    turnOrderTop_ = underHeader ? headerPlace.top + headerPlace.height + 8 : 15.f;
    turnOrder_->setPosition(orderX, turnOrderTop_);
    room.take(*turnOrder_);

    const float left = (w - 704) / 2;
    const float Y = h - 90;
    const float B = left + 328;
    // Where the bottom-right corner would cover "?" (narrow windows), the surrender button goes under the fighter
    // panel, the one place the turn order, the hint and the spell bar leave free there.
    const bool surrenderUnderFighter = w - 165 < B + 310 + 56 + 10;
    const float fighterBottom = 15 + label.y + 16;
    const float surrenderTop = surrenderUnderFighter ? fighterBottom + 8 : h - controlsHint_->getSize().y - 56;
    placeCombatLog(w, h, surrenderEnabled_ && surrenderUnderFighter ? surrenderTop + 36 : fighterBottom);

    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const SpellSlot& slot = slots_[i];
        const float X = left + 82 * static_cast<float>(i);
        slot.picture->setSize(72, 72);
        slot.picture->setPosition(X, Y);
        slot.shortcut->setPosition(X + 4, Y + 2);
        const sf::Vector2f cost = slot.cost->getSize();
        slot.cost->setPosition(X + 72 - cost.x - 4, Y + 72 - cost.y - 2);
        const sf::Vector2f cooldown = slot.cooldown->getSize();
        slot.cooldown->setPosition(X + (72 - cooldown.x) / 2, Y + (72 - cooldown.y) / 2);
        // The labels are drawn on the picture: the slot takes the picture's square while any of them shows.
        if (slot.picture->isVisible() || slot.shortcut->isVisible())
            room.take(sf::FloatRect(X, Y, 72, 72));
    }
    endTurnButton_->setSize(170, 56);
    endTurnButton_->setPosition(B + 10, Y + 8);
    emotesButton_->setSize(110, 56);
    emotesButton_->setPosition(B + 190, Y + 8);
    helpButton_->setSize(56, 56);
    helpButton_->setPosition(B + 310, Y + 8);
    help_->layout(width, height);
    options_->layout(width, height);
    readyButton_->setSize(220, 60);
    readyButton_->setPosition((w - 220) / 2, h - 90);
    endPanel_->setSize(endWidth_, endHeight_);
    endPanel_->setPosition((w - endWidth_) / 2, (h - endHeight_) / 2);

    const float C = controlsHint_->getSize().y;
    if (titleMode_) {
        // Centred, and above the line of mouse hints where it would reach that line (narrow windows).
        const float x = (w - 180) / 2;
        const bool overHints = x + 180 + 8 > w - controlsHint_->getSize().x - 15;
        leaveButton_->setSize(180, 50);
        leaveButton_->setPosition(x, overHints ? h - C - 10 - 8 - 50 : h - 68);
    } else {
        leaveButton_->setSize(150, 36);
        leaveButton_->setPosition(w - 165, h - C - 56);
    }
    surrenderButton_->setSize(150, 36);
    surrenderButton_->setPosition(surrenderUnderFighter ? 15 : w - 165, surrenderTop);
    // Where the line of mouse hints runs under the spell bar's buttons (narrow windows), it sits just below them,
    // still inside the window.
    const sf::Vector2f controls = controlsHint_->getSize();
    const float controlsX = w - controls.x - 15;
    float controlsY = h - controls.y - 10;
    if (controlsX < B + 366 && controlsY < Y + 64)
        controlsY = std::min(Y + 64, h - controls.y);
    controlsHint_->setPosition(controlsX, controlsY);
    for (const ui::Widget::Ptr& part :
         {ui::Widget::Ptr(log_), ui::Widget::Ptr(endTurnButton_), ui::Widget::Ptr(emotesButton_),
          ui::Widget::Ptr(helpButton_), ui::Widget::Ptr(readyButton_), ui::Widget::Ptr(leaveButton_),
          ui::Widget::Ptr(surrenderButton_), ui::Widget::Ptr(controlsHint_)})
        room.take(*part);

    // The emote panel opens above "Émotes", its right edge on the button's. Where a tall turn order is in the
    // way, it slides aside, or else lays its buttons out in two columns, half as high.
    sf::FloatRect emotes(B + 80, Y - 244, 220, 236);
    int columns = 1;
    if (sf::FloatRect wide(B + 300 - 434, Y - 130, 434, 122); !room.slide(emotes) && room.slide(wide)) {
        emotes = wide;
        columns = 2;
    }
    arrangeEmotes(columns);
    emotePanel_->setPosition(emotes.left, emotes.top);
    room.take(*emotePanel_);

    if (screenPanel_.width > 0 && screenPanel_.height > 0)
        room.take(screenPanel_);
    // The summary covers the fight, not what is said about its end: a toast of the last moment ("Tutoriel
    // réussi !") is read beside it, wherever it came before or after the summary.
    room.take(*endPanel_);
    // The wheel stays up while the player chooses, over the map it points at: what the player is told meanwhile
    // is read beside it.
    room.take(*pingWheel_);

    // The free texts last, each keeping clear of every part above and of the texts placed before it; those that
    // speak of the moment also keep off the fighters.
    room.keepOff(fighters_);
    room.place(*matchTitle_, w / 2, 46, HudRoom::Direction::Down, titlePlace_);
    room.place(*zoneLine_, w / 2, titleMode_ ? 76.f : 46.f, HudRoom::Direction::Down, zonePlace_);
    room.place(*surrenderBanner_, w / 2, 80, HudRoom::Direction::Down, bannerPlace_, HudRoom::Kind::Request);
    room.place(*toast_, w / 2, usualToastTop(h), HudRoom::Direction::Down, toastPlace_, HudRoom::Kind::Passing);
    // The hint line belongs just above the spell bar: where it cannot stay, it rises.
    room.place(*hint_, w / 2, usualHintTop(h), HudRoom::Direction::Up, hintPlace_, HudRoom::Kind::Passing);

    // A panel that a screen adds once its HUD is made (with the help opened from the command line) must not be
    // drawn over the help or the options.
    for (const ui::Panel::Ptr& overlay : {help_->panel(), options_->panel()}) {
        const ui::Container* parent = overlay->getParent();
        if (overlay->isVisible() && parent != nullptr && parent->getWidgets().back() != overlay)
            overlay->moveToFront();
    }

    // While the help or the options are up, the spell bar keeps its tips: a slot left under the resting mouse when
    // the help gives way to the options would show its tip over them.
    const bool tips = !overlayShown();
    for (SpellSlot& slot : slots_)
        slot.picture->setToolTip(tips ? ui::Widget::Ptr(slot.tooltip) : nullptr);
}

// The newest lines are at the bottom of the log, so that is where nothing may cover it. While the spell bar leaves
// it room on its left, the log keeps its corner, narrowed to end before the first slot if need be. In narrower
// windows that room would wrap most lines, so the log keeps its width and rises above the hint line, which is
// above the spell bar and the "Prêt !" button; there it gives up height at its top, down to its least number of
// lines, to what hangs from the top left (`ceiling`: the fighter panel, the surrender button under it, a panel of
// the screen). Its place depends on the window and the text size, not on the phase, so it never jumps when the
// bar or a button appears.
float BattleHud::combatLogLeastHeight() const
{
    const float chrome = kLogBorders.top + kLogBorders.bottom + kLogPadding.top + kLogPadding.bottom;
    return static_cast<float>(kLogMinLines) * std::ceil(font_.getLineSpacing(scaledSize(14))) + chrome;
}

void BattleHud::placeCombatLog(float w, float h, float ceiling)
{
    const float leastHeight = combatLogLeastHeight();
    const float height = std::max(kLogHeight, leastHeight);
    const float barLeft = (w - 704) / 2;
    sf::FloatRect place(kLogMargin, h - kLogMargin - height, kLogWidth, height);
    if (barLeft - kLogMargin < kLogWidth) {
        const float room = barLeft - kLogGap - kLogMargin;
        if (room >= kNarrowestLog) {
            place.width = room;
        } else {
            // Ends before the emote panel, which opens above the bar right of the centre.
            place.width = std::min(kLogWidth, barLeft + 328 + 80 - kLogGap - kLogMargin);
            const float bottom = usualHintTop(h) - kLogGap;
            float top = bottom - height;
            if (screenPanel_.width > 0 && screenPanel_.height > 0 && screenPanel_.left < kLogMargin + place.width &&
                screenPanel_.left + screenPanel_.width > kLogMargin)
                ceiling = std::max(ceiling, screenPanel_.top + screenPanel_.height);
            top = std::max(top, std::min(ceiling + kLogGap, bottom - leastHeight));
            place = sf::FloatRect(kLogMargin, top, place.width, bottom - top);
        }
    }
    log_->setSize(place.width, place.height);
    log_->setPosition(place.left, place.top);
}

void BattleHud::setCentredText(const ui::Label::Ptr& label, const sf::String& text)
{
    if (label->getText() == text)
        return;
    label->setText(text);
    relayout();
}

void BattleHud::onSpellSlotClicked(int slot)
{
    if (spellSlot)
        spellSlot(slot);
}

void BattleHud::onEndTurnClicked()
{
    if (endTurn)
        endTurn();
}

void BattleHud::onEmotesClicked()
{
    emotePanel_->setVisible(!emotePanel_->isVisible());
    // The texts placed around the panel make room for it at once.
    relayout();
}

void BattleHud::onHelpClicked()
{
    toggleHelp();
}

void BattleHud::onReadyClicked()
{
    if (ready)
        ready(!readyShown_);
}

void BattleHud::onLeaveClicked()
{
    if (leave)
        leave();
}

void BattleHud::onReplayClicked()
{
    if (replay)
        replay();
}

void BattleHud::onSurrenderClicked()
{
    confirmSurrender();
}

void BattleHud::openOptions()
{
    help_->hide();
    options_->show();
}

void BattleHud::onOptionsChanged()
{
    applyTextScale();
    help_->rebuild();
    layout(width_, height_);
    if (optionsChanged)
        optionsChanged();
}

bool BattleHud::overlayShown() const
{
    return help_->isVisible() || options_->isVisible();
}
