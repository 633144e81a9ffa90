/*
 * Each call allocates a new screen and hands the raw pointer to the caller, who then owns it.
 */
#include "client/offline/OfflineScreens.h"

#include "client/offline/PuzzleSelectScreen.h"
#include "client/offline/TutorialScreen.h"

namespace sk {

Screen* makeTutorialFromTrainingSetup(ui::Gui* gui) {
    return new TutorialScreen(gui, TutorialScreen::Origin::TrainingSetup, 0);
}

Screen* makePuzzleList(ui::Gui* gui) {
    return new PuzzleSelectScreen(gui);
}

} // namespace sk
