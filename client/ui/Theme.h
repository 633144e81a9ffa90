#pragma once

#include <SFML/Graphics/Color.hpp>

#include <cstdint>

// The one look of the interface: dark translucent surfaces, light text, a single warm accent, thin borders.
// Widgets take their defaults from here; a screen's renderer settings override them one by one.
namespace ui::theme {

inline const sf::Color accent{242, 186, 64};
inline const sf::Color text{232, 234, 240};
inline const sf::Color textDim{150, 156, 172};
inline const sf::Color textOnLight{24, 26, 34};
inline const sf::Color panel{20, 22, 30, 228};
inline const sf::Color panelBorder{72, 78, 100};
inline const sf::Color control{42, 46, 60, 238};
inline const sf::Color controlBorder{84, 90, 116};
inline const sf::Color field{14, 16, 22, 235};
inline const sf::Color titleBar{32, 35, 47, 250};
inline const sf::Color tooltip{18, 20, 28, 242};

// A scroll bar's colours for one kind of surface. The track is opaque so that the thumb stands out from it
// (3:1 or more, WCAG 2.1 non-text contrast) whatever shows through a see-through list or log.
struct ScrollbarLook {
    sf::Color track;
    sf::Color thumb;
    sf::Color thumbHover;
};
inline const ScrollbarLook scrollbarOnDark{{16, 18, 26}, {118, 124, 142}, {190, 196, 212}};
inline const ScrollbarLook scrollbarOnLight{{222, 224, 230}, {96, 100, 114}, {60, 64, 78}};

inline constexpr unsigned textSize = 14;
inline constexpr float borderWidth = 1.f;
inline constexpr float scrollbarWidth = 10.f;
inline constexpr float toolTipDelay = 0.45f;
inline constexpr float doubleClickTime = 0.5f;
inline constexpr float caretBlinkPeriod = 1.0f;

// Relative luminance in 0..1 (sRGB weights, no gamma: only used to choose between light and dark).
float luminance(sf::Color color);
bool isLight(sf::Color color);
sf::Color mix(sf::Color from, sf::Color to, float amount);
sf::Color withAlpha(sf::Color color, std::uint8_t alpha);
sf::Color fade(sf::Color color, float opacity);
// Text that reads on the given surface: dark on light surfaces (screens give some widgets near-white
// backgrounds), light otherwise.
sf::Color textOn(sf::Color background);
// The surface under the mouse and while pressed, derived from the resting surface.
sf::Color hoverOf(sf::Color background);
sf::Color pressedOf(sf::Color background);

} // namespace ui::theme
