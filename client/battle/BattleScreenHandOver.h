#pragma once

#include <SFML/System/String.hpp>

#include <string>

namespace ui {
class Gui;
}

namespace sk {

class Screen;

// The screens a fight hands over to, one function per destination. Each
// builds its screen on the GUI, once the caller has taken its own widgets out.
Screen* makeClassSelectionScreen(ui::Gui* gui, const std::string& body);
Screen* makeWaitingRoomScreen(ui::Gui* gui);
Screen* makeSpectatorScreen(ui::Gui* gui);
Screen* makeAdminScreen(ui::Gui* gui);
// The login screen, showing the notice when it is not empty.
Screen* makeLoginScreen(ui::Gui* gui, const sf::String& notice);
// What the login screen says when the fight has lost the server.
sf::String lostConnectionNotice();

} // namespace sk
