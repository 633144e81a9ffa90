#include "client/offline/OfflineScreens.h"

#include "client/offline/TrainingSetupScreen.h"

namespace sk {

// Until the tutorial and the puzzle list exist, their buttons lead back to a
// fresh training setup.
Screen* makeTutorialFromTrainingSetup(ui::Gui* gui) {
    return new TrainingSetupScreen(gui);
}

Screen* makePuzzleList(ui::Gui* gui) {
    return new TrainingSetupScreen(gui);
}

} // namespace sk
