// The director mode of spectators on the fight screen: the rules live in
// directorwatch (no window), this file applies them to the screen's timers.

#include "client/admin/Director.h"
#include "client/admin/DirectorWatch.h"
#include "client/battle/BattleScreen.h"

#include <nlohmann/json.hpp>

namespace sk {

namespace {

const sf::Color kNoticeColour(255, 215, 120, 255);

} // namespace

bool BattleScreen::directorFollowsCamera() const
{
    return mode == kSpectator && directorwatch::cameraFollows(Director::instance());
}

void BattleScreen::updateDirector(float seconds)
{
    if (mode != kSpectator) {
        return;
    }
    if (directorwatch::pollDue(Director::instance(), highlightPollSeconds, seconds,
                               displayed.phase == battle::Phase::ENDED)) {
        send("HL", nlohmann::json::object());
    }
}

bool BattleScreen::handleDirectorMessage(const std::string& code, const std::string& body)
{
    if (mode != kSpectator) {
        return code == "RE" || code == "HL";
    }
    if (code == "RE") {
        backToListSeconds = Director::kEndOfExtractDelay;
        return true;
    }
    if (code != "HL") {
        return false;
    }
    if (directorwatch::highlightNotice(Director::instance(), body, displayed.phase == battle::Phase::ENDED,
                                       backToListSeconds)) {
        toast("Temps fort dans un autre combat !", kNoticeColour, Director::kNoticeDelay);
        backToListSeconds = Director::kNoticeDelay;
    }
    return true;
}

void BattleScreen::onDirectorEndShown()
{
    if (mode != kSpectator) {
        return;
    }
    const float countdown = directorwatch::endOfFightCountdown(Director::instance());
    if (countdown > 0.0f) {
        backToListSeconds = countdown;
    }
}

void BattleScreen::onDirectorLeave()
{
    if (mode == kSpectator) {
        directorwatch::leftByHand(Director::instance());
    }
}

} // namespace sk
