/*
 * Implements the plain push button. caption lays out the text with the current font and renderer
 * settings, and measuredSize adds padding and borders around it. paintSurface draws the background
 * and frame for the current state, paint centres the caption on top, and a click emits onPress.
 * Subclasses reuse caption, padding and paintSurface to draw their own content.
 */
#include "client/ui/Button.h"

#include "client/ui/ControlLook.h"
#include "client/ui/Painter.h"
#include "client/ui/Theme.h"

#include <cmath>

namespace ui {

Button::Button()
{
    // Auto size starts on, so the button measures itself from its caption until a size is set.
    setAutoSize(true);
}

Button::Ptr Button::create(const String& text)
{
    auto button = std::make_shared<Button>();
    button->setText(text);
    return button;
}

Padding Button::padding() const
{
    return getRenderer()->getPadding().value_or(Padding(16.f, 6.f, 16.f, 6.f));
}

const TextBlock& Button::caption() const
{
    // The style is rebuilt on every call, so font and outline changes take effect. update works on
    // the mutable caption, which lets const methods call it.
    TextStyle style;
    style.font = getFont();
    style.size = getTextSize();
    style.outline = getRenderer()->getTextOutlineThickness();
    style.align = HorizontalAlignment::Center;
    m_caption.update(style);
    return m_caption;
}

sf::Vector2f Button::measuredSize() const
{
    const Padding pad = padding();
    const Borders borders = getRenderer()->getBorders().value_or(Borders(theme::borderWidth));
    const TextBlock& text = caption();
    // Taking the larger of the text height and the line spacing keeps an empty caption from
    // shrinking the button to its padding alone.
    const float lineHeight = text.lineSpacing();
    return {std::ceil(text.size().x + pad.left + pad.right + borders.left + borders.right),
            std::ceil(std::max(text.size().y, lineHeight) + pad.top + pad.bottom + borders.top + borders.bottom)};
}

sf::Color Button::paintSurface(Painter& painter, const sf::FloatRect& rect) const
{
    ControlState state;
    state.hovered = isMouseOver();
    // A press shows only while the pointer is still over the button; dragging off gives the plain
    // look.
    state.pressed = isMouseDown() && isMouseOver();
    state.enabled = isEnabledInTree();
    const ControlLook look = controlLook(*getRenderer(), theme::control, state);
    painter.fillRect(rect, look.background);
    painter.frame(rect, look.borders, look.border);
    return look.text;
}

void Button::paint(Painter& painter, sf::Vector2f origin) const
{
    const sf::Vector2f size = getSize();
    const sf::FloatRect rect(origin, size);
    const sf::Color textColor = paintSurface(painter, rect);
    const TextBlock& text = caption();
    painter.pushClip(rect);
    painter.text(text, {origin.x + (size.x - text.size().x) / 2.f, origin.y + (size.y - text.size().y) / 2.f},
                 textColor, getRenderer()->getTextOutlineColor().value_or(sf::Color::Black));
    painter.popClip();
}

void Button::clicked(sf::Vector2f)
{
    emitSignal(onPress);
}

} // namespace ui
