#pragma once

#include "client/offline/TrainingSettings.h"

#include "BattleEngineLib/engine/BattleEngine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace sk {

// Ids of the fighters of a training fight, in the order they are added.
inline constexpr int kTrainingPlayer = 0;

// A training fight ready to hand to an offline screen: fighters added,
// objectives set, placement started, the computer's fighters (and in autoplay
// the player) placed at random and ready.
struct TrainingFight {
    std::unique_ptr<battle::BattleEngine> engine;
    // The fighters the computer plays (never the player, nor an ally he commands).
    std::set<int> botFighters;
};

// What a training fight takes from the player's side of the program.
struct TrainingPlayer {
    // Saved spell indices of a class (empty when none are saved).
    std::function<std::vector<int>(int)> savedSpells;
    // The look of the player's fighter.
    std::string appearance;
};

// Builds the fight on `map` (a copy of the screen's battle map). Every random
// choice draws from `setup`, in a fixed order, so one seed gives one fight.
TrainingFight buildTrainingFight(const TrainingSettings& settings, const battle::GameData& data,
                                 const battle::BattleMap& map, const TrainingPlayer& player, std::mt19937& setup,
                                 std::int64_t now);

// The player's talents: the chosen ones the game data knows (random ones in
// autoplay), topped up at random up to the tournament-talent count.
std::vector<std::string> trainingPlayerTalents(const TrainingSettings& settings, const battle::GameData& data,
                                               std::mt19937& setup);

} // namespace sk
