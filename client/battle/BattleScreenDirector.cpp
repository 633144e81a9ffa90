/*
 * Of the director hooks, only the message handler acts. A spectator who gets "RE" is sent back to
 * the list after 2.5 seconds, and "HL" is claimed.
 */
#include "client/battle/BattleScreen.h"

namespace sk {

bool BattleScreen::directorFollowsCamera() const { return false; }

void BattleScreen::updateDirector(float /*seconds*/) {}

bool BattleScreen::handleDirectorMessage(const std::string& code, const std::string& /*body*/)
{
    if (code == "RE" && mode == kSpectator) {
        backToListSeconds = 2.5f;
        return true;
    }
    return code == "HL";
}

void BattleScreen::onDirectorEndShown() {}

void BattleScreen::onDirectorLeave() {}

} // namespace sk
