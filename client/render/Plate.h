#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <string>

namespace sf {
class RenderTarget;
}

namespace sk {

class BaseCharacterModel;
class CharacterView;
struct OverlaySprite;

// The hit-point bar of a wall block or an orb: a dark frame and, inside it, a
// bar whose length and colour follow the share of hit points left.
struct HpBarLayout {
    sf::FloatRect back;
    sf::FloatRect fill;
    sf::Color fillColor;
};

inline const sf::Color kHpBarBackColor{20, 20, 25, 210};

// Grey above half, amber above a quarter, red below.
sf::Color hpBarColor(float ratio);
// For an overlay with maxHp > 0.
HpBarLayout overlayHpBar(const OverlaySprite& overlay);
void drawOverlayHpBar(sf::RenderTarget& target, const OverlaySprite& overlay);

// "hp/max" of a character plate; a model without a maximum shows max(hp, 1).
std::string plateHpText(int hp, int maxHp);

// Lays out the name plate of a living character as the drawing shows it, and
// tells where it lies in map pixels (the team marker of the colour-blind mode
// aside); an empty rectangle when the view has no name.
sf::FloatRect placeCharacterPlate(CharacterView& view, const BaseCharacterModel& model, float textScale);

// Lays out and draws the name plate of a living character: name, life badge
// with hit points, action and movement point badges, the shield when there
// is one, and in colour-blind mode the team marker. Nothing when the view
// has no name. The plate elements belong to the view.
void drawCharacterPlate(sf::RenderTarget& target, CharacterView& view, const BaseCharacterModel& model,
                        float textScale);

} // namespace sk
