#pragma once

#include <SFML/System/Vector2.hpp>

#include <string>
#include <type_traits>

namespace ui {

// One coordinate of a widget's position or size: a number of pixels, a percentage of the parent's inner size
// ("100%"), or the centring expression "(&.size - size) / 2" (the parent's inner size minus the widget's own,
// halved). Evaluated whenever it is read, so it follows the parent and the widget without any notification.
class Layout {
public:
    enum class Kind { Pixels, Relative, Centred };

    Layout() = default;
    template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>>
    Layout(T pixels) : m_value(static_cast<float>(pixels))
    {
    }
    Layout(const char* expression);
    Layout(const std::string& expression);

    static Layout relative(float ratio);
    static Layout centred();

    Kind kind() const { return m_kind; }
    float value() const { return m_value; }
    float evaluate(float parentExtent, float ownExtent) const;

    bool operator==(const Layout&) const = default;

private:
    Kind m_kind = Kind::Pixels;
    float m_value = 0;
};

class Layout2d {
public:
    Layout2d() = default;
    Layout2d(sf::Vector2f pixels) : x(pixels.x), y(pixels.y) {}
    Layout2d(Layout layoutX, Layout layoutY) : x(layoutX), y(layoutY) {}
    // One expression for both coordinates: "100%" or "(&.size - size) / 2".
    Layout2d(const char* expression) : x(expression), y(expression) {}
    Layout2d(const std::string& expression) : x(expression), y(expression) {}

    bool operator==(const Layout2d&) const = default;

    Layout x;
    Layout y;
};

} // namespace ui
