/*
 * Colour helpers that derive text, hover and pressed colours from a surface. isLight picks the
 * light or dark treatment from alpha and luminance. mix blends each channel linearly, rounding and
 * clamping through channel.
 */
#include "client/ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace ui::theme {

namespace {

std::uint8_t channel(float value)
{
    // Clamping stops out-of-range amounts from wrapping: mixing 200 toward 250 by 1.5 gives 275,
    // which becomes 255.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

float luminance(sf::Color color)
{
    return (0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b) / 255.f;
}

bool isLight(sf::Color color)
{
    // Surfaces with alpha under 96 count as dark whatever their colour.
    return color.a >= 96 && luminance(color) > 0.55f;
}

sf::Color mix(sf::Color from, sf::Color to, float amount)
{
    const auto blend = [amount](std::uint8_t a, std::uint8_t b) {
        return channel(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * amount);
    };
    return {blend(from.r, to.r), blend(from.g, to.g), blend(from.b, to.b), blend(from.a, to.a)};
}

sf::Color withAlpha(sf::Color color, std::uint8_t alpha)
{
    color.a = alpha;
    return color;
}

sf::Color fade(sf::Color color, float opacity)
{
    color.a = channel(static_cast<float>(color.a) * std::clamp(opacity, 0.f, 1.f));
    return color;
}

sf::Color textOn(sf::Color background)
{
    return isLight(background) ? textOnLight : text;
}

sf::Color hoverOf(sf::Color background)
{
    if (isLight(background))
        return mix(background, sf::Color(255, 236, 190, background.a), 0.45f);
    // On dark surfaces the target alpha is at least 240, so hovering makes a translucent surface
    // more opaque: for the control colour, alpha 238 becomes round(238.6) = 239.
    return mix(background, sf::Color(120, 128, 160, std::max<std::uint8_t>(background.a, 240)), 0.30f);
}

sf::Color pressedOf(sf::Color background)
{
    return mix(background, sf::Color(0, 0, 0, background.a), 0.25f);
}

} // namespace ui::theme
