#pragma once

// Panels that an offline fight lays over the top of the window (puzzle goal,
// tutorial step, effects caption) must leave the HUD readable: the fighter
// panel, the turn header and the turn order stay in view at every window size.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>

class BattleHud;

namespace sk {

// The parts of the HUD that a top panel keeps clear of, in window pixels.
struct HudKeepClear {
    sf::FloatRect fighterPanel;
    sf::FloatRect header;
    float turnOrderLeft = 0.f;

    bool operator==(const HudKeepClear& other) const = default;
};

// Measures the HUD as it is laid out for a view `viewWidth` pixels wide; a
// screen without a HUD has only the turn order's place to keep clear.
HudKeepClear hudKeepClear(const BattleHud* hud, float viewWidth);

// Where a top panel goes. It keeps the place it asks for when that hides
// nothing; else it sits, narrowed to no less than `minWidth`, between the
// fighter panel and the turn order; else it goes under the fighter panel, as
// wide as the room left of the turn order allows. `heightFor` gives the
// panel's height at a width, since narrowing wraps its text.
sf::FloatRect placeClearOfHud(sf::Vector2f wanted, float width, float minWidth,
                              const std::function<float(float)>& heightFor, const HudKeepClear& hud);

} // namespace sk
