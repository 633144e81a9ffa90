#include "client/lobby/ClassSelectionHandOver.h"

#include "client/battle/BattleScreen.h"
#include "client/battle/BattleScreenHandOver.h"
#include "client/lobby/LoginScreen.h"

namespace sk {

Screen* openBattleAfterSelection(ui::Gui& gui, int mapId) { return new BattleScreen(&gui, mapId, BattleScreen::kPlayer); }

// The same destinations as a fight's: one place decides which screen they are.
Screen* openWaitingRoomAfterSelection(ui::Gui& gui) { return makeWaitingRoomScreen(&gui); }

Screen* openLoginAfterSelection(ui::Gui& gui) { return LoginScreen::afterLostConnection(&gui); }

} // namespace sk
