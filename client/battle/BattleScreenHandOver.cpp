/*
 * Builds the screens a fight can hand over to, each as a new object on the given GUI, and the text
 * shown at login when the connection is lost. The login builder also prints a non-empty notice to
 * standard output.
 */
#include "client/battle/BattleScreenHandOver.h"

#include "client/admin/AdminScreen.h"
#include "client/admin/SpectatorModeScreen.h"
#include "client/lobby/ClassSelectionScreen.h"
#include "client/lobby/LoginReplies.h"
#include "client/lobby/LoginScreen.h"
#include "client/lobby/WaitMatchScreen.h"
#include "client/shell/TextFunctions.h"

#include <iostream>
#include <string>

namespace sk {

Screen* makeClassSelectionScreen(ui::Gui* gui, const std::string& body) { return new ClassSelectionScreen(gui, body); }

Screen* makeWaitingRoomScreen(ui::Gui* gui) { return new WaitMatchScreen(gui); }

Screen* makeSpectatorScreen(ui::Gui* gui) { return new SpectatorModeScreen(gui); }

Screen* makeAdminScreen(ui::Gui* gui) { return new AdminScreen(gui); }

Screen* makeLoginScreen(ui::Gui* gui, const sf::String& notice)
{
    if (!notice.isEmpty()) {
        // The sf::String is turned into UTF-8 bytes before printing, since std::cout takes narrow
        // characters.
        const auto utf8 = notice.toUtf8();
        std::cout << std::string(utf8.begin(), utf8.end()) << std::endl;
    }
    return new LoginScreen(gui, notice);
}

sf::String lostConnectionNotice() { return toSfString(login::kConnectionLost); }

} // namespace sk
