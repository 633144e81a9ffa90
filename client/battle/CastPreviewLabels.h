#pragma once

#include "BattleEngineLib/bots/CastPreview.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

class BattleHud;

namespace sk {

// "lo à hi", or one number when both ends meet.
sf::String formatRange(int a, int b);

// One line of the figures drawn beside a fighter or wall that the aimed cast reaches.
struct CastPreviewLabel {
    sf::String text;
    sf::Color colour;
    unsigned size = 19;
};

// The labels of one preview entry, top to bottom; a block's fall reads "Détruit", a fighter's "KO". The text
// lines of an entry are capped so that a long list cannot cover the map.
std::vector<CastPreviewLabel> castPreviewLabels(const battle::CastPreviewEntry& entry, bool isBlock);

inline constexpr std::size_t kMaxPreviewTextLines = 6;

// How far, in window pixels, a block of texts drawn on the map beside what it speaks of (a cast preview, a ping's
// caption) moves so that the player can read it and what it lies near: not at all where it lies inside the window,
// off every panel of `panels` and off every plate of `plates` (the other fighters' name plates); else the least move
// that brings it there; else, where no such place is left, the least move that keeps it off the panels alone; else
// the least move that keeps it inside the window.
sf::Vector2f mapTextShift(const sf::FloatRect& box, sf::Vector2f window, const std::vector<sf::FloatRect>& panels,
                          const std::vector<sf::FloatRect>& plates = {});

// The shown panels of the HUD that texts on the map keep off, in window pixels: the fighter panel, the turn header
// and the turn order, the combat log, the spell bar and its buttons, the end-of-fight summary, and the panel the
// screen lays over the fight.
std::vector<sf::FloatRect> hudPanelsOverMap(const BattleHud& hud);

// What the player sees of the map's texts, in window pixels: each fighter's plate, each label of the aimed cast's
// preview, each ping's caption.
struct MapText {
    enum class Kind { Plate, CastPreview, PingCaption };
    Kind kind = Kind::Plate;
    // The fighter a plate or a preview label belongs to, or a ping points at; -1 for a wall block's preview and for
    // a ping on a cell where nobody stands.
    int fighterId = -1;
    sf::String text;
    sf::FloatRect rect;
};

} // namespace sk
