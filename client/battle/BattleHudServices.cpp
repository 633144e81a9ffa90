/*
 * Builds and drives the display's smaller services: the ping wheel, the emote panel, the surrender
 * question, the toast and hint texts and the help and options overlays. Choices leave through the
 * ping, emote and surrender callbacks, each called only when set and after the widget that offered
 * it has closed. Anything that changes where a free text sits or whether it shows calls
 * relayout(), and most setters compare with the current state first, so an unchanged value causes
 * no layout.
 */
#include "client/battle/BattleHud.h"

#include "BattleEngineLib/engine/Emotes.h"
#include "client/battle/HelpPanel.h"
#include "client/battle/OptionsPanel.h"
#include "client/ui/EditBox.h"

#include <algorithm>
#include <string>

namespace {

// One wheel button: the icon file name without extension, the caption, and its place inside the
// wheel.
struct PingKind {
    const char* icon;
    const char* caption;
    float x;
    float y;
};

// The index is the kind number passed to ping: here 0, attack 1, retreat 2, danger 3. The 130 by
// 40 buttons form a diamond within a 320 by 170 box.
constexpr PingKind kPingKinds[] = {
    {"here", "Ici", 95, 0},
    {"attack", "Attaquez", 190, 65},
    {"retreat", "Repli", 95, 130},
    {"danger", "Danger", 0, 65},
};

} // namespace

void BattleHud::buildPingWheel()
{
    pingWheel_ = ui::Panel::create({kPingWheelWidth, kPingWheelHeight});
    pingWheel_->getRenderer()->setBackgroundColor(sf::Color::Transparent);
    for (int kind = 0; kind < 4; ++kind) {
        const PingKind& spec = kPingKinds[kind];
        auto button = ui::BitmapButton::create(spec.caption);
        button->setInheritedFont(font_);
        button->setTextSize(16);
        button->setSize(130, 40);
        button->setPosition(spec.x, spec.y);
        auto* renderer = button->getRenderer();
        renderer->setBackgroundColor(sf::Color(25, 25, 35, 225));
        renderer->setBackgroundColorHover(sf::Color(60, 60, 80, 240));
        renderer->setTextColor(sf::Color::White);
        renderer->setTextColorHover(sf::Color(255, 230, 150));
        renderer->setBorderColor(sf::Color(255, 215, 0));
        sf::Texture& icon = pingIcons_[kind];
        // A missing icon file leaves a button with its caption only.
        if (icon.loadFromFile(std::string("./assets/ui/pings/") + spec.icon + ".png")) {
            icon.setSmooth(true);
            button->setImage(ui::Texture(icon));
            button->setImageScaling(0.75f);
        }
        // kind is captured by value, so each button reports its own index.
        button->onPress.connect([this, kind] { onPingChosen(kind); });
        pingWheel_->add(button);
    }
    pingWheel_->setVisible(false);
}

void BattleHud::buildEmotePanel()
{
    emotePanel_ = ui::Panel::create({220.f, 236.f});
    emotePanel_->getRenderer()->setBackgroundColor(sf::Color(20, 20, 30, 225));
    for (int id = 0; id < static_cast<int>(sk::battle::kEmoteTexts.size()); ++id) {
        // The caption is the shortcut key and then the emote text, F3 for index 2.
        const std::string caption =
            "F" + std::to_string(id + 1) + "   " + std::string(sk::battle::kEmoteTexts[static_cast<std::size_t>(id)]);
        auto button = ui::Button::create(caption);
        button->setInheritedFont(font_);
        button->setTextSize(15);
        button->setSize(208, 34);
        button->onPress.connect([this, id] { onEmoteChosen(id); });
        emotePanel_->add(button);
    }
    arrangeEmotes(1);
    emotePanel_->setVisible(false);
}

// F1 to F6 run down the first column, then down the second.
void BattleHud::arrangeEmotes(int columns)
{
    // Returns early when the column count is unchanged, so repeated calls move no button.
    if (columns == emoteColumns_)
        return;
    emoteColumns_ = columns;
    const auto& buttons = emotePanel_->getWidgets();
    // Rows are rounded up: 6 buttons in 2 columns give 3 rows, button 4 goes to column 1, row 1,
    // at (220, 44), and the panel becomes 434 by 122.
    const std::size_t rows = (buttons.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns);
    for (std::size_t id = 0; id < buttons.size(); ++id)
        buttons[id]->setPosition(6 + 214 * static_cast<float>(id / rows), 6 + 38 * static_cast<float>(id % rows));
    emotePanel_->setSize(6 + 214 * static_cast<float>(columns), 8 + 38 * static_cast<float>(rows));
}

void BattleHud::openPingWheel(float mouseX, float mouseY)
{
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    // Centred on the pointer but clamped so the whole wheel stays inside the window; near the left
    // edge x becomes 0.
    const float x = std::max(0.f, std::min(mouseX - kPingWheelWidth / 2, w - kPingWheelWidth));
    const float y = std::max(0.f, std::min(mouseY - kPingWheelHeight / 2, h - kPingWheelHeight));
    pingWheel_->setPosition(x, y);
    pingWheel_->setVisible(true);
    pingWheel_->moveToFront();
    // The texts placed around the wheel make room for it at once, and take their place back when it closes.
    relayout();
}

void BattleHud::hidePingWheel()
{
    // Does nothing when already hidden, so no layout runs.
    if (!pingWheel_->isVisible())
        return;
    pingWheel_->setVisible(false);
    relayout();
}

bool BattleHud::isPingWheelOpen() const
{
    return pingWheel_->isVisible();
}

void BattleHud::onPingChosen(int kind)
{
    // The wheel closes before the callback runs.
    hidePingWheel();
    if (ping)
        ping(kind);
}

void BattleHud::onEmoteChosen(int id)
{
    emotePanel_->setVisible(false);
    if (emote)
        emote(id);
}

void BattleHud::setSurrenderEnabled(bool enabled)
{
    // Disabling hides the button at once; enabling shows nothing here, as updateButtons does that.
    surrenderEnabled_ = enabled;
    if (!enabled)
        surrenderButton_->setVisible(false);
}

void BattleHud::setSurrenderBanner(const sf::String& text)
{
    const bool changed = surrenderBanner_->getText() != text;
    if (changed)
        surrenderBanner_->setText(text);
    // The banner never shows over the end panel, nor with an empty text.
    const bool visible = !text.isEmpty() && !endPanel_->isVisible();
    // Layout runs only when the text or the visibility changed.
    if (!changed && visible == surrenderBanner_->isVisible())
        return;
    surrenderBanner_->setVisible(visible);
    relayout();
}

bool BattleHud::surrenderBoxOpen() const
{
    // Open means created and still attached to a parent: the handle outlives the box's removal, so
    // a non-null handle alone does not mean open.
    return surrenderBox_ != nullptr && surrenderBox_->getParent() != nullptr;
}

void BattleHud::confirmSurrender()
{
    // Only one box at a time.
    if (surrenderBoxOpen())
        return;
    // While the banner is up the question asks to confirm; otherwise it also mentions the
    // teammate's 30-second answer.
    const char* question =
        surrenderBanner_->isVisible()
            ? "Confirmer l'abandon ? Votre équipe perd le combat."
            : "Abandonner le combat ? Votre équipe perd le combat.\nSi votre coéquipier est connecté, il doit "
              "confirmer dans les 30 s.";
    auto box = ui::MessageBox::create("Abandonner", question);
    box->setInheritedFont(font_);
    box->addButton("Abandonner");
    box->addButton("Annuler");
    box->setPosition("(&.size - size) / 2");
    box->onButtonPress.connect([this](const sf::String& caption) { onSurrenderAnswered(caption); });
    surrenderBox_ = box;
    // Without a GUI the box is kept but never attached, so surrenderBoxOpen stays false.
    if (gui_ != nullptr)
        gui_->add(box);
}

void BattleHud::onSurrenderAnswered(const sf::String& caption)
{
    // Keep the box alive while its own signal runs; removing it from the GUI drops the GUI's reference.
    const ui::MessageBox::Ptr box = surrenderBox_;
    // Any other caption, Annuler included, only closes the box.
    if (caption == ui::fromUtf8("Abandonner") && surrender)
        surrender();
    if (box != nullptr && gui_ != nullptr)
        gui_->remove(box);
}

void BattleHud::showToast(const sf::String& text, sf::Color colour, float seconds)
{
    // Colour and time are renewed on every call, even for the same text; only a new text needs a
    // layout.
    toast_->getRenderer()->setTextColor(colour);
    toastLeft_ = seconds;
    if (toast_->getText() != text) {
        toast_->setText(text);
        relayout();
    }
}

void BattleHud::tickToast(float dt)
{
    if (toastLeft_ <= 0)
        return;
    // Clears the text once, when the time runs out; from then on toastLeft_ is at most zero and
    // the early return holds. Example: 3 seconds at 0.016 a tick clear after about 188 ticks.
    toastLeft_ -= dt;
    if (toastLeft_ <= 0)
        setCentredText(toast_, sf::String());
}

void BattleHud::setHint(const sf::String& text)
{
    setCentredText(hint_, text);
}

void BattleHud::log(const sf::String& text, sf::Color colour)
{
    log_->addLine(text, colour);
}

void BattleHud::keepClearOfScreenPanel(const sf::FloatRect& panel)
{
    if (panel == screenPanel_)
        return;
    screenPanel_ = panel;
    relayout();
}

void BattleHud::keepOffFighters(const std::vector<sf::FloatRect>& fighters)
{
    if (fighters == fighters_)
        return;
    fighters_ = fighters;
    // Only a text that is up has to move; the next layout places the others.
    const auto speaks = [](const ui::Label::Ptr& label) { return label->isVisible() && !label->getText().isEmpty(); };
    if (speaks(surrenderBanner_) || speaks(toast_) || speaks(hint_))
        relayout();
}

void BattleHud::giveWayToToolTip(const sf::FloatRect& tip)
{
    // A tool tip with no width or height hides nothing; otherwise the toast and hint that meet it
    // are hidden, and shown again by the next call whose tip misses them.
    for (const ui::Label::Ptr& text : {toast_, hint_}) {
        const sf::FloatRect place(text->getPosition(), text->getSize());
        text->setVisible(tip.width <= 0 || tip.height <= 0 || !tip.intersects(place));
    }
}

void BattleHud::toggleHelp()
{
    // While the options are open, the help key only closes them.
    if (options_->isVisible()) {
        options_->hide();
        return;
    }
    help_->toggle();
}

void BattleHud::hideOverlays()
{
    help_->hide();
    options_->hide();
}

bool BattleHud::keyboardTaken() const
{
    if (gui_ == nullptr)
        return false;
    const ui::Widget::Ptr focused = gui_->getFocusedWidget();
    // The keyboard counts as taken only by a visible edit box that has focus.
    return focused != nullptr && focused->isVisible() && std::dynamic_pointer_cast<ui::EditBox>(focused) != nullptr;
}
