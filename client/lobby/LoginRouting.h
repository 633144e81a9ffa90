#pragma once

#include <string>

namespace ui {
class Gui;
}

namespace sk {

class Screen;

// The screens the login screen opens, one function per destination, each
// building its screen on the GUI once the login screen has taken its own widgets
// out. The waiting room opens the class selection through here too.
namespace loginroutes {

Screen* battle(ui::Gui* gui, int mapId);
Screen* classSelection(ui::Gui* gui, const std::string& body);
Screen* spectator(ui::Gui* gui);
Screen* admin(ui::Gui* gui);
Screen* waitingRoom(ui::Gui* gui);
Screen* training(ui::Gui* gui);
Screen* tutorial(ui::Gui* gui);

} // namespace loginroutes

} // namespace sk
