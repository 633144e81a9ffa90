#pragma once

#include "BattleEngineLib/bots/CastPreview.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/String.hpp>

#include <vector>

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

} // namespace sk
