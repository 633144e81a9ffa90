#include "client/lobby/ClassSelectionHandOver.h"

#include "client/lobby/LoginScreen.h"

namespace sk {

Screen* openBattleAfterSelection(ui::Gui& gui, int) { return new LoginScreen(&gui); }

Screen* openWaitingRoomAfterSelection(ui::Gui& gui) { return new LoginScreen(&gui); }

Screen* openLoginAfterSelection(ui::Gui& gui) { return new LoginScreen(&gui); }

} // namespace sk
