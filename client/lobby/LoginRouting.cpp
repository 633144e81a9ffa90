/*
 * Builds each screen the login screen can open, one factory per destination: each allocates its
 * screen on the given GUI with new and returns it, so the caller owns the pointer and decides when
 * it becomes current.
 */
#include "client/lobby/LoginRouting.h"

#include "client/admin/AdminScreen.h"
#include "client/admin/SpectatorModeScreen.h"
#include "client/battle/BattleScreen.h"
#include "client/lobby/ClassSelectionScreen.h"
#include "client/lobby/LoginScreen.h"
#include "client/lobby/WaitMatchScreen.h"
#include "client/offline/TrainingSetupScreen.h"
#include "client/offline/TutorialScreen.h"

namespace sk::loginroutes {


// Opens the fight as a player, on the map the login reply named.
Screen* battle(ui::Gui* gui, int mapId) { return new BattleScreen(gui, mapId, BattleScreen::kPlayer); }

Screen* classSelection(ui::Gui* gui, const std::string& body) { return new ClassSelectionScreen(gui, body); }

Screen* spectator(ui::Gui* gui) { return new SpectatorModeScreen(gui); }

Screen* admin(ui::Gui* gui) { return new AdminScreen(gui); }

Screen* waitingRoom(ui::Gui* gui) { return new WaitMatchScreen(gui); }

Screen* training(ui::Gui* gui) { return new TrainingSetupScreen(gui); }

Screen* tutorial(ui::Gui* gui) { return new TutorialScreen(gui, TutorialScreen::Origin::Menu, 0); }

} // namespace sk::loginroutes
