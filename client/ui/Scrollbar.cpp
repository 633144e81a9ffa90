/*
 * Keeps a scroll value within [0, content - viewport] and maps it to a thumb on a track. A drag
 * needs press, then drag, then release, with the grab offset kept in between.
 */
#include "client/ui/Scrollbar.h"

#include "client/ui/Painter.h"
#include "client/ui/Theme.h"

#include <algorithm>

namespace ui {

namespace {

constexpr float minimumThumb = 20.f;

} // namespace

void Scrollbar::setLengths(float content, float viewport)
{
    m_content = std::max(0.f, content);
    m_viewport = std::max(0.f, viewport);
    m_value = std::clamp(m_value, 0.f, getMaximum());
}

float Scrollbar::getMaximum() const
{
    return std::max(0.f, m_content - m_viewport);
}

bool Scrollbar::setValue(float value)
{
    const float clamped = std::clamp(value, 0.f, getMaximum());
    if (clamped == m_value)
        return false;
    m_value = clamped;
    return true;
}

sf::FloatRect Scrollbar::thumbRect(const sf::FloatRect& track) const
{
    if (!isNeeded())
        return track;
    // The thumb takes the visible share of the track, between 20 and the track's height. For a 200
    // track showing 100 of 400 it is 50 high, and a value of 150 out of 300 puts its top 75 down.
    const float height = std::min(track.height, std::max(minimumThumb, track.height * m_viewport / m_content));
    const float maximum = getMaximum();
    const float top = track.top + (maximum > 0 ? (track.height - height) * m_value / maximum : 0.f);
    return {track.left, top, track.width, height};
}

void Scrollbar::press(float y, const sf::FloatRect& track)
{
    const sf::FloatRect thumb = thumbRect(track);
    if (y >= thumb.top && y < thumb.top + thumb.height) {
        m_dragging = true;
        m_grab = y - thumb.top;
        return;
    }
    // A press above the thumb moves up by one viewport; a press below it moves down.
    scrollBy(y < thumb.top ? -m_viewport : m_viewport);
}

void Scrollbar::drag(float y, const sf::FloatRect& track)
{
    if (!m_dragging)
        return;
    const sf::FloatRect thumb = thumbRect(track);
    const float room = track.height - thumb.height;
    if (room <= 0)
        return;
    // Subtracting the grab offset keeps the same point of the thumb under the pointer.
    setValue((y - m_grab - track.top) / room * getMaximum());
}

void Scrollbar::paint(Painter& painter, const sf::FloatRect& track, bool hovered, sf::Color surface) const
{
    if (!isNeeded())
        return;
    const theme::ScrollbarLook& look = theme::isLight(surface) ? theme::scrollbarOnLight : theme::scrollbarOnDark;
    painter.fillRect(track, look.track);
    sf::FloatRect thumb = thumbRect(track);
    thumb.left += 2;
    // The thumb is drawn 2 pixels in from each side and is never narrower than 2.
    thumb.width = std::max(2.f, thumb.width - 4);
    painter.fillRect(thumb, hovered || m_dragging ? look.thumbHover : look.thumb);
}

} // namespace ui
