#pragma once

#include <SFML/Graphics/Color.hpp>

#include <optional>

namespace ui {

class Widget;

// Widths of the four sides of a frame (borders) or of the space inside it (padding).
struct Borders {
    Borders() = default;
    Borders(float all) : left(all), top(all), right(all), bottom(all) {}
    Borders(float leftWidth, float topWidth, float rightWidth, float bottomWidth)
        : left(leftWidth), top(topWidth), right(rightWidth), bottom(bottomWidth)
    {
    }
    bool operator==(const Borders&) const = default;

    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

using Padding = Borders;

// The colours and frame of one widget. A property that is not set falls back to the widget kind's look from
// the theme, so a screen only states what differs. Setting a property to the value it has changes nothing.
class WidgetRenderer {
public:
    explicit WidgetRenderer(Widget& owner) : m_owner(owner) {}
    WidgetRenderer(const WidgetRenderer&) = delete;
    WidgetRenderer& operator=(const WidgetRenderer&) = delete;

    void setBackgroundColor(sf::Color color) { change(m_background, color); }
    void setBackgroundColorHover(sf::Color color) { change(m_backgroundHover, color); }
    void setTextColor(sf::Color color) { change(m_text, color); }
    void setTextColorHover(sf::Color color) { change(m_textHover, color); }
    void setBorderColor(sf::Color color) { change(m_border, color); }
    void setBorders(const Borders& borders) { change(m_borders, borders); }
    void setPadding(const Padding& padding) { change(m_padding, padding); }
    void setTextOutlineColor(sf::Color color) { change(m_outline, color); }
    void setTextOutlineThickness(float thickness) { change(m_outlineThickness, thickness); }

    const std::optional<sf::Color>& getBackgroundColor() const { return m_background; }
    const std::optional<sf::Color>& getBackgroundColorHover() const { return m_backgroundHover; }
    const std::optional<sf::Color>& getTextColor() const { return m_text; }
    const std::optional<sf::Color>& getTextColorHover() const { return m_textHover; }
    const std::optional<sf::Color>& getBorderColor() const { return m_border; }
    const std::optional<Borders>& getBorders() const { return m_borders; }
    const std::optional<Padding>& getPadding() const { return m_padding; }
    const std::optional<sf::Color>& getTextOutlineColor() const { return m_outline; }
    float getTextOutlineThickness() const { return m_outlineThickness.value_or(0.f); }

private:
    template <typename T>
    void change(std::optional<T>& field, const T& value)
    {
        if (field && *field == value)
            return;
        field = value;
        notifyOwner();
    }
    void notifyOwner();

    Widget& m_owner;
    std::optional<sf::Color> m_background;
    std::optional<sf::Color> m_backgroundHover;
    std::optional<sf::Color> m_text;
    std::optional<sf::Color> m_textHover;
    std::optional<sf::Color> m_border;
    std::optional<Borders> m_borders;
    std::optional<Padding> m_padding;
    std::optional<sf::Color> m_outline;
    std::optional<float> m_outlineThickness;
};

} // namespace ui
