/*
 * Adds vertical scrolling to a panel. Each query first refreshes the shared Scrollbar with the
 * content height and the inner height. Children are shifted up by the scroll value, and the track
 * lies against the right inner edge, painted over them. Presses, drags and the wheel feed the
 * scroll bar, which clamps the value.
 */
#include "client/ui/ScrollablePanel.h"

#include "client/ui/Painter.h"
#include "client/ui/Theme.h"

#include <algorithm>

namespace ui {

namespace {

// Pixels per wheel notch.
constexpr float wheelStep = 40.f;

} // namespace

ScrollablePanel::ScrollablePanel() = default;

ScrollablePanel::Ptr ScrollablePanel::create(const Layout2d& size, sf::Vector2f contentSize)
{
    auto panel = std::make_shared<ScrollablePanel>();
    panel->setSize(size);
    panel->setContentSize(contentSize);
    return panel;
}

sf::Vector2f ScrollablePanel::getContentSize() const
{
    // A set size wins once either component is positive. Otherwise the extent is the farthest
    // right and bottom edge among the visible children.
    if (m_contentSize.x > 0 || m_contentSize.y > 0)
        return m_contentSize;
    sf::Vector2f extent;
    for (const auto& widget : getWidgets()) {
        if (!widget->isVisible())
            continue;
        const sf::Vector2f end = widget->getPosition() + widget->getFullSize();
        extent.x = std::max(extent.x, end.x);
        extent.y = std::max(extent.y, end.y);
    }
    return extent;
}

float ScrollablePanel::getScrollbarWidth() const
{
    return theme::scrollbarWidth;
}

const Scrollbar& ScrollablePanel::scrollbar() const
{
    // The lengths are reset on every access, so the value is clamped again after the children or
    // the size change; hence the mutable member.
    m_scrollbar.setLengths(getContentSize().y, getInnerSize().y);
    return m_scrollbar;
}

bool ScrollablePanel::isVerticalScrollbarShown() const
{
    return scrollbar().isNeeded();
}

void ScrollablePanel::setVerticalScrollbarValue(float value)
{
    // Refreshes the lengths so the new value is clamped against the current content height.
    scrollbar();
    m_scrollbar.setValue(value);
}

float ScrollablePanel::getVerticalScrollbarValue() const
{
    return scrollbar().getValue();
}

sf::Vector2f ScrollablePanel::getChildOffset() const
{
    return Panel::getChildOffset() - sf::Vector2f(0.f, scrollbar().getValue());
}

sf::FloatRect ScrollablePanel::childArea() const
{
    // The visible area uses the unscrolled offset and is narrowed by the bar's width only here.
    // getInnerSize, and so "100%", stay unchanged.
    const sf::Vector2f offset = Panel::getChildOffset();
    sf::Vector2f inner = getInnerSize();
    if (isVerticalScrollbarShown())
        inner.x = std::max(0.f, inner.x - getScrollbarWidth());
    return {offset, inner};
}

sf::FloatRect ScrollablePanel::trackRect() const
{
    const sf::Vector2f offset = Panel::getChildOffset();
    const sf::Vector2f inner = getInnerSize();
    return {offset.x + inner.x - getScrollbarWidth(), offset.y, getScrollbarWidth(), inner.y};
}

void ScrollablePanel::paint(Painter& painter, sf::Vector2f origin) const
{
    paintFrame(painter, {origin, getSize()});
    paintChildren(painter, origin);
    sf::FloatRect track = trackRect();
    track.left += origin.x;
    track.top += origin.y;
    scrollbar().paint(painter, track, m_overTrack, getRenderer()->getBackgroundColor().value_or(theme::panel));
}

bool ScrollablePanel::mouseWheelScrolled(float delta, sf::Vector2f)
{
    if (!isVerticalScrollbarShown())
        return false;
    // A positive delta lowers the value by 40 per notch, toward the top. Without a bar it returns
    // false and nothing moves.
    m_scrollbar.scrollBy(-delta * wheelStep);
    return true;
}

void ScrollablePanel::leftMousePressed(sf::Vector2f local)
{
    if (isVerticalScrollbarShown() && trackRect().contains(local))
        m_scrollbar.press(local.y, trackRect());
}

void ScrollablePanel::leftMouseReleased(sf::Vector2f)
{
    m_scrollbar.release();
}

void ScrollablePanel::mouseMoved(sf::Vector2f local)
{
    m_overTrack = trackRect().contains(local);
    // A drag goes on outside the track until the release.
    if (m_scrollbar.isDragging())
        m_scrollbar.drag(local.y, trackRect());
}

} // namespace ui
