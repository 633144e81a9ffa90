#pragma once

#include "client/ui/Scrollbar.h"
#include "client/ui/String.h"
#include "client/ui/TextBlock.h"
#include "client/ui/Widget.h"

#include <deque>
#include <optional>

namespace ui {

// A log of coloured lines, wrapped to the box's width, newest at the bottom. Beyond the line limit the oldest
// lines drop out. While the view is at the bottom it follows new lines; scrolled up, it stays where it is.
// Renderer: background, text colour (lines added without a colour), border colour, borders, padding.
class ChatBox : public Widget {
public:
    using Ptr = std::shared_ptr<ChatBox>;

    ChatBox();
    static Ptr create();

    void addLine(const String& text);
    void addLine(const String& text, sf::Color color);
    void removeAllLines();
    std::size_t getLineAmount() const { return m_lines.size(); }
    sf::String getLine(std::size_t index) const;
    sf::Color getLineColor(std::size_t index) const;
    // 0: no limit.
    void setLinesLimit(std::size_t limit);
    std::size_t getLinesLimit() const { return m_limit; }

    // Pixels scrolled from the top, and the height of all lines.
    float getScrollOffset() const;
    void setScrollOffset(float offset);
    float getContentHeight() const;

protected:
    void paint(Painter& painter, sf::Vector2f origin) const override;
    bool mouseWheelScrolled(float delta, sf::Vector2f local) override;
    void leftMousePressed(sf::Vector2f local) override;
    void leftMouseReleased(sf::Vector2f local) override;
    void mouseMoved(sf::Vector2f local) override;
    void mouseLeft() override { m_overTrack = false; }

private:
    struct Line {
        TextBlock block;
        std::optional<sf::Color> color;
    };

    void append(const sf::String& text, std::optional<sf::Color> color);
    // Returns the height of the dropped line (0 before the first layout).
    float dropOldest();
    // Lays the lines out for the current font, size and width (all of them only when one of those changed).
    void ensureLayout() const;
    TextStyle lineStyle(float wrapWidth) const;
    sf::FloatRect innerRect() const;
    sf::FloatRect trackRect() const;

    mutable std::deque<Line> m_lines;
    std::size_t m_limit = 0;
    mutable TextStyle m_style;
    mutable bool m_layoutValid = false;
    mutable float m_contentHeight = 0;
    mutable Scrollbar m_scrollbar;
    mutable bool m_followBottom = true;
    bool m_overTrack = false;
};

} // namespace ui
