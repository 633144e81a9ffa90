#pragma once

namespace ui {
class Gui;
}

namespace sk {

class Screen;

// The screens the class selection hands over to, built once its own widgets have
// left the GUI.
Screen* openBattleAfterSelection(ui::Gui& gui, int mapId);
Screen* openWaitingRoomAfterSelection(ui::Gui& gui);
Screen* openLoginAfterSelection(ui::Gui& gui);

} // namespace sk
