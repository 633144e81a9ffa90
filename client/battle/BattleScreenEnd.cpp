/*
 * Ends the fight on screen, at most once per screen. It builds the end summary from the displayed
 * state and gives the HUD its panel. The log gets the summary's lines with the title placed last,
 * and spectator mode is then told the end is shown.
 */
#include "client/battle/BattleScreen.h"

#include "client/battle/BattleEndSummary.h"
#include "client/battle/BattleHud.h"
#include "client/shell/ClientSettings.h"

namespace sk {

void BattleScreen::showEnd()
{
    // Later calls do nothing, for example a snapshot arriving after the end whose phase is ENDED.
    if (endShown) {
        return;
    }
    endShown = true;
    // Any selected spell is dropped, so no targeting stays drawn under the end panel.
    selectSpell(-1);
    const EndSummary summary = makeEndSummary(displayed, gameData(), myFighterId, teamNames);
    // The title is the last log line; the achievements come before the panel.
    for (std::size_t i = 0; i + 1 < summary.logLines.size(); ++i) {
        logLine(summary.logLines[i].first, summary.logLines[i].second);
    }
    if (hud != nullptr) {
        hud->showEnd(summary.title, summary.text, summary.victory, summary.rows);
    }
    // Only a screen with a window, and only when the setting asks for it, has its screenshot delay
    // set to zero.
    if (!headless && ClientSettings::instance().screenshotAtEnd) {
        ClientSettings::instance().screenshotAfter = 0.0;
    }
    if (!summary.logLines.empty()) {
        logLine(summary.logLines.back().first, summary.logLines.back().second);
    }
    if (mode == kSpectator) {
        onDirectorEndShown();
    }
}

} // namespace sk
