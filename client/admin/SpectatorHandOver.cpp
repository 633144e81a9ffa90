/*
 * Default fight opener: it ignores the map id and returns a new SpectatorModeScreen.
 */
#include "client/admin/SpectatorModeScreen.h"

namespace sk {

Screen* makeSpectatorBattleScreen(ui::Gui* gui, int mapId) {
    (void)mapId;
    return new SpectatorModeScreen(gui);
}

} // namespace sk
