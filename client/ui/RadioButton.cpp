/*
 * Implements radio buttons and, through the paintBox override, check boxes. Clicks and setChecked
 * run a pass over the parent's children that unchecks the other radio buttons, then changeState
 * stores the state and emits the signals. Painting puts the box and the label side by side, both
 * centred in the full height, with renderer colours falling back to the theme.
 */
#include "client/ui/RadioButton.h"

#include "client/ui/CheckBox.h"
#include "client/ui/Container.h"
#include "client/ui/Painter.h"
#include "client/ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Pixels between the box and the start of the label.
constexpr float textGap = 8.f;

} // namespace

RadioButton::RadioButton()
{
    setSize({20.f, 20.f});
}

RadioButton::Ptr RadioButton::create(const String& text)
{
    auto button = std::make_shared<RadioButton>();
    button->setText(text);
    return button;
}

CheckBox::Ptr CheckBox::create(const String& text)
{
    auto box = std::make_shared<CheckBox>();
    box->setText(text);
    return box;
}

const TextBlock& RadioButton::text() const
{
    // The style is rebuilt from the current font and text size on each call, so a change shows in
    // the next measure or paint.
    TextStyle style;
    style.font = getFont();
    style.size = getTextSize();
    m_text.update(style);
    return m_text;
}

sf::Vector2f RadioButton::getFullSize() const
{
    const sf::Vector2f box = getSize();
    const sf::Vector2f label = text().size();
    // An empty label leaves the full size equal to the box; a 20 by 20 box with a 50 by 16 label
    // gives 20 + 8 + 50 = 78 by 20.
    if (label.x <= 0)
        return box;
    return {box.x + textGap + label.x, std::max(box.y, label.y)};
}

void RadioButton::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    if (checked) {
        if (Container* parent = getParent()) {
            // The list is copied, so the loop is unaffected if a handler adds or removes children.
            const auto siblings = parent->getWidgets();
            for (const auto& sibling : siblings) {
                auto* radio = dynamic_cast<RadioButton*>(sibling.get());
                // Check boxes share the type but are skipped; changeState keeps the siblings from
                // starting passes of their own.
                if (radio != nullptr && radio != this && dynamic_cast<CheckBox*>(radio) == nullptr)
                    radio->changeState(false);
            }
        }
    }
    changeState(checked);
}

void RadioButton::changeState(bool checked)
{
    if (checked == m_checked)
        return;
    // Stored before any signal, so handlers that read isChecked see the new value.
    m_checked = checked;
    // Kept alive across the three emissions: a handler may drop the last other reference.
    const Widget::Ptr keepAlive = weak_from_this().lock();
    if (checked)
        emitSignal(onCheck, true);
    else
        emitSignal(onUncheck, false);
    emitSignal(onChange, checked);
}

void RadioButton::clicked(sf::Vector2f)
{
    setChecked(true);
}

void RadioButton::paintBox(Painter& painter, const sf::FloatRect& box, sf::Color border, sf::Color fill) const
{
    painter.disc(box, border);
    painter.disc({box.left + 1, box.top + 1, box.width - 2, box.height - 2}, fill);
    if (isChecked()) {
        // The dot is inset by 27% of the width: a 20 pixel box gives round(5.4) = 5, so a 10 pixel
        // dot.
        const float inset = std::round(box.width * 0.27f);
        painter.disc({box.left + inset, box.top + inset, box.width - 2 * inset, box.height - 2 * inset}, theme::accent);
    }
}

void RadioButton::paint(Painter& painter, sf::Vector2f origin) const
{
    const WidgetRenderer& renderer = *getRenderer();
    const bool enabled = isEnabledInTree();
    const bool hovered = enabled && isMouseOver();
    const sf::Vector2f box = getSize();
    const sf::Vector2f full = getFullSize();
    // With a full height of 24 and a 20 pixel box, the box starts 2 pixels down.
    const sf::FloatRect boxRect{origin.x, origin.y + std::round((full.y - box.y) / 2.f), box.x, box.y};
    sf::Color border = renderer.getBorderColor().value_or(hovered || isChecked() ? theme::accent : theme::controlBorder);
    sf::Color fill = renderer.getBackgroundColor().value_or(theme::field);
    sf::Color color = renderer.getTextColor().value_or(theme::text);
    if (hovered && renderer.getTextColorHover())
        color = *renderer.getTextColorHover();
    if (!enabled) {
        border = theme::fade(border, 0.5f);
        fill = theme::fade(fill, 0.6f);
        color = theme::fade(color, 0.45f);
    }
    paintBox(painter, boxRect, border, fill);
    const TextBlock& label = text();
    painter.text(label, {origin.x + box.x + textGap, origin.y + std::round((full.y - label.size().y) / 2.f)}, color);
}

void CheckBox::paintBox(Painter& painter, const sf::FloatRect& box, sf::Color border, sf::Color fill) const
{
    painter.fillRect(box, fill);
    // The border grows with the box, at least 1: 20 pixels gives round(1.43) = 1, 28 gives 2.
    painter.frame(box, Borders(std::max(1.f, std::round(box.width / 14.f))), border);
    if (isChecked()) {
        const float inset = std::round(box.width * 0.25f);
        painter.fillRect({box.left + inset, box.top + inset, box.width - 2 * inset, box.height - 2 * inset},
                         theme::accent);
    }
}

} // namespace ui
