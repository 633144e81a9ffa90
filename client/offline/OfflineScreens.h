#pragma once

namespace ui {
class Gui;
}

namespace sk {

class Screen;

// The offline screens the training setup opens besides the training fight
// and the login screen, built by the files that own them.
Screen* makeTutorialFromTrainingSetup(ui::Gui* gui);
Screen* makePuzzleList(ui::Gui* gui);

} // namespace sk
