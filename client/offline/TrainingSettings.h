#pragma once

#include "BattleEngineLib/bots/BotOptions.h"

#include <string>
#include <vector>

class ClientSettings;

namespace sk {

// The options of the next training fight. One process-wide instance
// (trainingSettings) is filled by the command line and the training setup
// screen; a training fight plays a copy of it.
struct TrainingSettings {
    // Two against two; false: one against one.
    bool twoVsTwo = true;
    // The player also commands his ally (two against two only).
    bool controlBoth = false;
    // Class ids; 0, or an id the game data does not know, draws a class.
    int playerClass = 0;
    int allyClass = 0;
    int opponent1Class = 0;
    int opponent2Class = 0;
    // 0, or an id without a map file: a random training map.
    int map = 0;
    // 0 easy, 1 normal, 2 hard.
    int difficulty = 0;
    bool zoneMode = false;
    bool orbs = false;
    // Round from which the ring closes; 0 or less: never.
    int shrinkStartTurn = 12;
    // Tournament talents every fighter carries.
    int tournamentTalents = 0;
    // Talent ids chosen for the player, in order.
    std::vector<std::string> talents;
    // The computer also plays the player's turns, and a new fight starts by itself.
    bool autoplay = false;
};

// Points a training zone fight is won with.
inline constexpr int kTrainingZonePoints = 5;

// The process-wide training options, built with the defaults on first use.
TrainingSettings& trainingSettings();

// How the computer decides at a difficulty: easy blunders 35 % of the time,
// hard searches, normal (and any other value) does neither. The cancel flag is
// left to each decision service.
battle::BotOptions botOptionsForDifficulty(int difficulty);

// Start-up: what the command line asks of the next training fight. The ally and
// opponent classes and the shrinking start keep their values; a difficulty
// text other than "easy", "normal" or "hard" leaves the difficulty alone.
void applyTrainingOptions(const ClientSettings& options, TrainingSettings& training);

} // namespace sk
