/*
 * Builds the first screen from the start-up settings: chooseFirstScreen picks the case and each
 * case passes the options its screen takes. The class selection case also feeds preview messages
 * to the new screen, and the training case applies its options to the shared training settings
 * before choosing between the direct start and the setup screen. The caller receives the new
 * screen as a raw pointer.
 */
#include "client/app/FirstScreenFactory.h"

#include "client/lobby/ClassSelectionScreen.h"
#include "client/lobby/LoginScreen.h"
#include "client/offline/FxGalleryScreen.h"
#include "client/offline/PuzzleScreen.h"
#include "client/offline/PuzzleSelectScreen.h"
#include "client/offline/TrainingScreen.h"
#include "client/offline/TrainingSettings.h"
#include "client/offline/TrainingSetupScreen.h"
#include "client/offline/TutorialScreen.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/StartUp.h"

#include <exception>
#include <iostream>

namespace sk {

Screen* makeFirstScreen(ui::Gui& gui, const ClientSettings& settings) {
    switch (chooseFirstScreen(settings)) {
    case FirstScreen::FxGallery:
        return new FxGalleryScreen(&gui, settings.fxSpell, settings.fxMap);
    case FirstScreen::ClassSelection: {
        auto* screen = new ClassSelectionScreen(&gui, classPreviewBody(settings));
        // Made current before the preview lines are fed, so the screen is current while it handles
        // them.
        currentScreen() = screen;
        // The preview's teammate and ban lines, as if the server had sent them
        // (a refused line is logged the way the connection logs it).
        for (const std::string& line : classPreviewLines(settings)) {
            try {
                screen->onMessage(line);
            } catch (const std::exception& error) {
                // Logs the first two characters of the line, its code, with the error, and goes on
                // with the next line.
                std::cout << "Message ignore (" << line.substr(0, 2) << ") : " << error.what() << std::endl;
            }
        }
        return screen;
    }
    case FirstScreen::Puzzle:
        // Passes one less than the puzzle option.
        return new PuzzleScreen(&gui, settings.puzzle - 1, settings.puzzleDemo);
    case FirstScreen::PuzzleList:
        return new PuzzleSelectScreen(&gui);
    case FirstScreen::Tutorial:
        return new TutorialScreen(&gui, TutorialScreen::Origin::Menu, tutorialAutomaticSteps(settings));
    case FirstScreen::Training:
        // Writes the command-line options into the shared training settings, which the training
        // screen then receives.
        applyTrainingOptions(settings, trainingSettings());
        if (settings.trainingStart) {
            return new TrainingScreen(&gui, trainingSettings());
        }
        return new TrainingSetupScreen(&gui);
    case FirstScreen::Login:
        // Login and any other choice end on the login screen after the switch.
        break;
    }
    return new LoginScreen(&gui);
}

} // namespace sk
