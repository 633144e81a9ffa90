#pragma once

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/BattleState.h"
#include "client/battle/BattleHud.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/String.hpp>

#include <array>
#include <utility>
#include <vector>

namespace sk {

// What the end of a fight shows: the summary panel's title, text and rows,
// and the combat-log lines that go with it, in order. Built from the final
// displayed state alone, so that it needs no window.
struct EndSummary {
    sf::String title;
    sf::String text;
    // Passed to the panel: a won fight, or a fight watched without a side.
    bool victory = false;
    std::vector<BattleHud::EndRow> rows;
    // Achievements and best player, then the title.
    std::vector<std::pair<sf::String, sf::Color>> logLines;
};

// The viewer is the fighter of that id in the state (-1 or absent: a
// spectator). A winner other than 1 or 2 (a draw, an unknown end) names no
// team at all.
EndSummary makeEndSummary(const battle::BattleState& state, const battle::GameData& data, int viewerId,
                          const std::array<sf::String, 2>& teamNames);

// A team's name from the battle info, else "équipe " + its number.
sf::String teamDisplayName(const std::array<sf::String, 2>& teamNames, int team);

} // namespace sk
