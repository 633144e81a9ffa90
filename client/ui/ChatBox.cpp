/*
 * Holds chat lines as wrapped text blocks in a deque and draws them beside a vertical scrollbar.
 * Layout is lazy: ensureLayout rewraps the lines only when the style changed, keeps
 * m_contentHeight as the sum of the line heights, and hands it to the scrollbar before each query,
 * paint or mouse action. m_followBottom records whether the view sits at the end and is refreshed
 * after each scroll, so new lines keep it pinned there. The line limit trims from the front and
 * shifts the scroll position to make up for it.
 */
#include "client/ui/ChatBox.h"

#include "client/ui/Painter.h"
#include "client/ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Lines scrolled per wheel notch.
constexpr float wheelLines = 3.f;

} // namespace

ChatBox::ChatBox()
{
    setSize({320.f, 180.f});
}

ChatBox::Ptr ChatBox::create()
{
    return std::make_shared<ChatBox>();
}

void ChatBox::addLine(const String& text)
{
    append(text, std::nullopt);
}

void ChatBox::addLine(const String& text, sf::Color color)
{
    append(text, color);
}

void ChatBox::append(const sf::String& text, std::optional<sf::Color> color)
{
    // This is sampled before the new line is added, so it reflects the view as last laid out.
    const bool atBottom = m_followBottom || m_scrollbar.isAtEnd();
    m_lines.emplace_back();
    Line& line = m_lines.back();
    line.block.setString(text);
    line.color = color;
    // Before the first layout the line stays unwrapped; ensureLayout later wraps it with the
    // others.
    if (m_layoutValid) {
        line.block.update(m_style);
        m_contentHeight += line.block.size().y;
    }
    float dropped = 0;
    // With a limit of 100 and 100 lines, one more append drops the oldest line and adds its height
    // to dropped.
    while (m_limit > 0 && m_lines.size() > m_limit)
        dropped += dropOldest();
    // Restored after the drop, so a view at the bottom stays pinned even though the content
    // changed.
    m_followBottom = atBottom;
    // Scrolled up, the lines in view stay in view while older ones drop out above them.
    if (!atBottom && dropped > 0)
        m_scrollbar.scrollBy(-dropped);
}

float ChatBox::dropOldest()
{
    // Before the first layout the heights mean nothing and m_contentHeight is still 0, so nothing
    // is subtracted.
    const float height = m_layoutValid ? m_lines.front().block.size().y : 0.f;
    m_contentHeight -= height;
    m_lines.pop_front();
    return height;
}

void ChatBox::removeAllLines()
{
    m_lines.clear();
    m_contentHeight = 0;
    m_scrollbar.setValue(0);
    // After clearing, the view is back at the top and following, so the next line is shown at
    // once.
    m_followBottom = true;
}

sf::String ChatBox::getLine(std::size_t index) const
{
    return index < m_lines.size() ? m_lines[index].block.string() : sf::String();
}

sf::Color ChatBox::getLineColor(std::size_t index) const
{
    if (index >= m_lines.size())
        return sf::Color::Transparent;
    // A line's own colour wins, then the renderer's text colour, then the theme text colour.
    return m_lines[index].color.value_or(getRenderer()->getTextColor().value_or(theme::text));
}

void ChatBox::setLinesLimit(std::size_t limit)
{
    m_limit = limit;
    // Lowering the limit trims at once but does not shift the scroll position the way append does.
    while (m_limit > 0 && m_lines.size() > m_limit)
        dropOldest();
}

sf::FloatRect ChatBox::innerRect() const
{
    const Borders borders = getRenderer()->getBorders().value_or(Borders(theme::borderWidth));
    const Padding padding = getRenderer()->getPadding().value_or(Padding(6.f, 4.f, 6.f, 4.f));
    const sf::Vector2f size = getSize();
    const float left = borders.left + padding.left;
    const float top = borders.top + padding.top;
    // Clamped at 0, so a box smaller than its borders and padding gives an empty rect, not a
    // negative one.
    return {left, top, std::max(0.f, size.x - left - borders.right - padding.right),
            std::max(0.f, size.y - top - borders.bottom - padding.bottom)};
}

sf::FloatRect ChatBox::trackRect() const
{
    const Borders borders = getRenderer()->getBorders().value_or(Borders(theme::borderWidth));
    const sf::Vector2f size = getSize();
    // The track hugs the right edge inside the borders but ignores the padding.
    return {size.x - borders.right - theme::scrollbarWidth, borders.top, theme::scrollbarWidth,
            std::max(0.f, size.y - borders.top - borders.bottom)};
}

TextStyle ChatBox::lineStyle(float wrapWidth) const
{
    TextStyle style;
    style.font = getFont();
    style.size = getTextSize();
    // The wrap width is kept at 1 pixel or more, so a very narrow box still wraps validly.
    style.wrapWidth = std::max(1.f, wrapWidth);
    return style;
}

void ChatBox::ensureLayout() const
{
    // The scroll bar's room is always kept, so that its appearing does not wrap every line again.
    const TextStyle style = lineStyle(innerRect().width - theme::scrollbarWidth);
    // The full rewrap runs only on first use or after a style change; otherwise only the scrollbar
    // lengths are refreshed.
    if (!m_layoutValid || !(style == m_style)) {
        m_style = style;
        m_contentHeight = 0;
        for (Line& line : m_lines) {
            line.block.update(m_style);
            m_contentHeight += line.block.size().y;
        }
        m_layoutValid = true;
    }
    m_scrollbar.setLengths(m_contentHeight, innerRect().height);
    // This runs after every layout, so growing content keeps a following view at the end.
    if (m_followBottom)
        m_scrollbar.setValue(m_scrollbar.getMaximum());
}

float ChatBox::getScrollOffset() const
{
    ensureLayout();
    return m_scrollbar.getValue();
}

void ChatBox::setScrollOffset(float offset)
{
    ensureLayout();
    m_scrollbar.setValue(offset);
    // Setting the offset decides following: at the end the view follows again, and above the end
    // it stays put.
    m_followBottom = m_scrollbar.isAtEnd();
}

float ChatBox::getContentHeight() const
{
    ensureLayout();
    return m_contentHeight;
}

void ChatBox::paint(Painter& painter, sf::Vector2f origin) const
{
    ensureLayout();
    const WidgetRenderer& renderer = *getRenderer();
    const sf::FloatRect rect(origin, getSize());
    const sf::Color background = renderer.getBackgroundColor().value_or(theme::panel);
    painter.fillRect(rect, background);
    painter.frame(rect, renderer.getBorders().value_or(Borders(theme::borderWidth)),
                  renderer.getBorderColor().value_or(theme::panelBorder));
    sf::FloatRect inner = innerRect();
    inner.left += origin.x;
    inner.top += origin.y;
    const sf::Color defaultColor = renderer.getTextColor().value_or(theme::text);
    painter.pushClip(inner);
    // Drawing starts above the inner top by the scroll offset. Lines lying wholly above are
    // skipped, and the loop stops once past the bottom.
    float y = inner.top - m_scrollbar.getValue();
    for (const Line& line : m_lines) {
        const float height = line.block.size().y;
        // A line ending exactly at the top edge is still drawn; the clip cuts whatever lies
        // outside.
        if (y + height >= inner.top)
            painter.text(line.block, {inner.left, y}, line.color.value_or(defaultColor));
        y += height;
        if (y > inner.top + inner.height)
            break;
    }
    painter.popClip();
    sf::FloatRect track = trackRect();
    track.left += origin.x;
    track.top += origin.y;
    m_scrollbar.paint(painter, track, m_overTrack, background);
}

bool ChatBox::mouseWheelScrolled(float delta, sf::Vector2f)
{
    ensureLayout();
    // When every line fits, the wheel is reported as unused.
    if (!m_scrollbar.isNeeded())
        return false;
    // Each notch scrolls three line spacings, each at least 1 pixel: with a spacing of 18, delta 1
    // scrolls by -54. Without a font, the text size stands in for the spacing.
    m_scrollbar.scrollBy(-delta * wheelLines * std::max(1.f, std::round(getFont() != nullptr
                                                                            ? getFont()->getLineSpacing(getTextSize())
                                                                            : static_cast<float>(getTextSize()))));
    m_followBottom = m_scrollbar.isAtEnd();
    return true;
}

void ChatBox::leftMousePressed(sf::Vector2f local)
{
    ensureLayout();
    // Presses outside the track, or while no scrollbar is needed, are ignored.
    if (m_scrollbar.isNeeded() && trackRect().contains(local)) {
        m_scrollbar.press(local.y, trackRect());
        m_followBottom = m_scrollbar.isAtEnd();
    }
}

void ChatBox::leftMouseReleased(sf::Vector2f)
{
    m_scrollbar.release();
}

void ChatBox::mouseMoved(sf::Vector2f local)
{
    // Hover is tracked even when not dragging, so paint can highlight the track.
    m_overTrack = trackRect().contains(local);
    if (m_scrollbar.isDragging()) {
        m_scrollbar.drag(local.y, trackRect());
        m_followBottom = m_scrollbar.isAtEnd();
    }
}

} // namespace ui
