#include "client/app/FirstScreenFactory.h"

#include "client/lobby/LoginScreen.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/StartUp.h"

namespace sk {

Screen* makeFirstScreen(ui::Gui& gui, const ClientSettings& settings) {
    switch (chooseFirstScreen(settings)) {
    case FirstScreen::FxGallery:
        break;
    case FirstScreen::ClassSelection:
        break;
    case FirstScreen::Puzzle:
        break;
    case FirstScreen::PuzzleList:
        break;
    case FirstScreen::Tutorial:
        break;
    case FirstScreen::Training:
        break;
    case FirstScreen::Login:
        break;
    }
    return new LoginScreen(&gui);
}

} // namespace sk
