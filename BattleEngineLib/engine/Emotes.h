#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The predefined emotes: the heads-up display shows them on its buttons, the
// event presenter in its bubbles, and the engine accepts exactly these ids.

namespace sk::battle {

inline constexpr std::array<std::string_view, 6> kEmoteTexts = {
    "Bien joué !", "Merci !", "GG", "Oups !", "Attention !", "À l'attaque !",
};

constexpr bool isEmoteId(int id)
{
    return id >= 0 && static_cast<std::size_t>(id) < kEmoteTexts.size();
}

// The text of an emote id; empty for any other number.
constexpr std::string_view emoteText(int id)
{
    return isEmoteId(id) ? kEmoteTexts[static_cast<std::size_t>(id)] : std::string_view{};
}

}  // namespace sk::battle
