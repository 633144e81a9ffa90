/*
 * Holds the process-wide training options, maps a difficulty number to the computer's bot options,
 * and copies the command-line training options into a TrainingSettings.
 */
#include "client/offline/TrainingSettings.h"

#include "client/shell/ClientSettings.h"

namespace sk {

TrainingSettings& trainingSettings() {
    static TrainingSettings settings;
    return settings;
}

battle::BotOptions botOptionsForDifficulty(int difficulty) {
    battle::BotOptions options;
    options.blunderPercent = difficulty == 0 ? 35 : 0;
    options.search = difficulty == 2;
    return options;
}

void applyTrainingOptions(const ClientSettings& options, TrainingSettings& training) {
    // The command-line flag names one against one, so it is inverted: training1v1 true gives
    // twoVsTwo false.
    training.twoVsTwo = !options.training1v1;
    training.controlBoth = options.trainingDuoControl;
    training.playerClass = options.trainingClass;
    training.map = options.trainingMap;
    training.autoplay = options.trainingAutoplay;
    training.zoneMode = options.trainingZone;
    training.orbs = options.trainingBonuses;
    // The text is compared exactly, so "Hard" keeps the current difficulty.
    if (options.trainingDifficulty == "easy") {
        training.difficulty = 0;
    } else if (options.trainingDifficulty == "normal") {
        training.difficulty = 1;
    } else if (options.trainingDifficulty == "hard") {
        training.difficulty = 2;
    }
    training.tournamentTalents = options.trainingTalents;
    training.talents = options.talents;
}

} // namespace sk
