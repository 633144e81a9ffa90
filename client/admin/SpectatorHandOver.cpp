#include "client/admin/SpectatorModeScreen.h"
#include "client/battle/BattleScreen.h"

namespace sk {

Screen* makeSpectatorBattleScreen(ui::Gui* gui, int mapId) {
    return new BattleScreen(gui, mapId, BattleScreen::kSpectator);
}

} // namespace sk
