/*
 * Lays out the label's text in one cached TextBlock and draws it inside the renderer's borders and
 * padding. Measuring, the text extent and painting all go through layoutText, which rebuilds the
 * block's style from the current font, size, outline, alignment and width limits each time, so the
 * size reported and the text drawn always wrap the same way. The wrap width comes from the two
 * maximums, narrowed by the tool-tip limit while the label sizes itself, or by the inner width of
 * a set size otherwise.
 */
#include "client/ui/Label.h"

#include "client/ui/Painter.h"
#include "client/ui/Theme.h"

namespace ui {

Label::Label()
{
    // A new label sizes itself to its text until a size is given.
    Widget::setAutoSize(true);
}

Label::Ptr Label::create(const String& text)
{
    auto label = std::make_shared<Label>();
    label->setText(text);
    return label;
}

void Label::setText(const String& text)
{
    m_block.setString(text);
}

Borders Label::frameWidths() const
{
    // A missing border or padding counts as zero, so each side of the frame is simply their sum.
    const Borders borders = getRenderer()->getBorders().value_or(Borders());
    const Padding padding = getRenderer()->getPadding().value_or(Padding());
    return {borders.left + padding.left, borders.top + padding.top, borders.right + padding.right,
            borders.bottom + padding.bottom};
}

float Label::maximumWrapWidth(const sf::Font* font, unsigned size) const
{
    if (m_maximumLineCharacters == 0 || font == nullptr)
        return m_maximumTextWidth;
    // Example: 40 characters with a "0" advance of 9 px give 360 px; with a maximum text width of
    // 300 the narrower 300 is used.
    const float line = static_cast<float>(m_maximumLineCharacters) * font->getGlyph(U'0', size, false).advance;
    return m_maximumTextWidth > 0 ? std::min(m_maximumTextWidth, line) : line;
}

const TextBlock& Label::layoutText() const
{
    const Borders frame = frameWidths();
    TextStyle style;
    style.font = getFont();
    style.size = getTextSize();
    style.outline = getRenderer()->getTextOutlineThickness();
    style.align = m_horizontal;
    const float maximumWidth = maximumWrapWidth(style.font, style.size);
    if (isAutoSize()) {
        style.wrapWidth = maximumWidth;
        if (m_widthLimit > 0) {
            // The limit includes the frame, so the frame is taken off it; at least 1 px keeps a
            // positive wrap width when the frame is wider than the limit. Limit 200 with a frame
            // of 8 on each side wraps at 184 or less.
            const float limit = std::max(1.f, m_widthLimit - frame.left - frame.right);
            style.wrapWidth = style.wrapWidth > 0 ? std::min(style.wrapWidth, limit) : limit;
        }
    } else {
        // Alignment is measured across the whole inner width, so centred text sits in the middle
        // of the widget, not of its longest line.
        const float inner = std::max(0.f, getSize().x - frame.left - frame.right);
        style.wrapWidth = maximumWidth > 0 ? std::min(maximumWidth, inner) : inner;
        style.alignWidth = inner;
    }
    // m_block is mutable, so const callers can lay the text out again.
    m_block.update(style);
    return m_block;
}

sf::Vector2f Label::measuredSize() const
{
    const Borders frame = frameWidths();
    const sf::Vector2f text = layoutText().size();
    return {text.x + frame.left + frame.right, text.y + frame.top + frame.bottom};
}

void Label::paint(Painter& painter, sf::Vector2f origin) const
{
    const WidgetRenderer& renderer = *getRenderer();
    const sf::Vector2f size = getSize();
    const sf::FloatRect rect(origin, size);
    if (const auto& fill = renderer.getBackgroundColor())
        painter.fillRect(rect, *fill);
    if (const auto& borders = renderer.getBorders())
        painter.frame(rect, *borders, renderer.getBorderColor().value_or(theme::panelBorder));

    const TextBlock& text = layoutText();
    const Borders frame = frameWidths();
    const float innerHeight = size.y - frame.top - frame.bottom;
    float y = origin.y + frame.top;
    // Example: inner height 40 and text height 20 put centred text 10 px below the frame, bottom
    // text 20 px below it.
    if (m_vertical == VerticalAlignment::Center)
        y += (innerHeight - text.size().y) / 2.f;
    else if (m_vertical == VerticalAlignment::Bottom)
        y += innerHeight - text.size().y;
    // Unless told otherwise, text on a background of its own contrasts with it.
    const auto& background = renderer.getBackgroundColor();
    sf::Color color = renderer.getTextColor().value_or(background ? theme::textOn(*background) : theme::text);
    // The hover colour replaces any other only while the mouse is over the label and the renderer
    // sets one.
    if (isMouseOver() && renderer.getTextColorHover())
        color = *renderer.getTextColorHover();
    painter.text(text, {origin.x + frame.left, y}, color, renderer.getTextOutlineColor().value_or(sf::Color::Black));
}

void Label::clicked(sf::Vector2f)
{
    emitSignal(onClick);
}

} // namespace ui
