#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

namespace ui {

class Painter;

// The vertical scroll state shared by the scrolling widgets (scrollable panel, chat box, list view, open combo
// list): how far the content is scrolled, the thumb's place on the track and its dragging.
class Scrollbar {
public:
    // Sets the content and visible lengths, keeping the value in range.
    void setLengths(float content, float viewport);
    float getValue() const { return m_value; }
    // Clamps; returns whether the value changed.
    bool setValue(float value);
    bool scrollBy(float amount) { return setValue(m_value + amount); }
    float getMaximum() const;
    bool isNeeded() const { return m_content > m_viewport + 0.5f; }
    bool isAtEnd() const { return m_value >= getMaximum() - 0.5f; }

    sf::FloatRect thumbRect(const sf::FloatRect& track) const;
    // A press on the track (same coordinates as the track): grabs the thumb or moves by a page.
    void press(float y, const sf::FloatRect& track);
    void drag(float y, const sf::FloatRect& track);
    void release() { m_dragging = false; }
    bool isDragging() const { return m_dragging; }

    // `surface` is the background the bar is drawn on: the thumb is dark on a light surface, light on a dark one.
    void paint(Painter& painter, const sf::FloatRect& track, bool hovered, sf::Color surface) const;

private:
    float m_content = 0;
    float m_viewport = 0;
    float m_value = 0;
    bool m_dragging = false;
    float m_grab = 0;
};

} // namespace ui
