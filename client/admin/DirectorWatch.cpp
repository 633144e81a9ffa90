/*
 * Turns the battle screen's timers and incoming "HL" bodies into director-mode decisions. Every
 * function first checks the director's enabled flag, and those tied to a fight also need a
 * positive watched session. leftByHand clears both, so afterwards pollDue and highlightNotice
 * return false and the countdown is -1.
 */
#include "client/admin/DirectorWatch.h"

#include "BattleEngineLib/content/JsonText.h"
#include <nlohmann/json.hpp>

namespace sk::directorwatch {

bool cameraFollows(const Director& director) {
    return director.enabled;
}

bool pollDue(const Director& director, float& pollSeconds, float dt, bool fightEnded) {
    if (!director.enabled || director.watchedSession <= 0 || fightEnded) {
        return false;
    }
    pollSeconds += dt;
    if (pollSeconds < Director::kBattlePollPeriod) {
        return false;
    }
    // Reset to zero rather than lowered by the period, so a long frame's overshoot is dropped
    // instead of carried into the next period.
    pollSeconds = 0.f;
    return true;
}

bool highlightNotice(Director& director, const std::string& body, bool fightEnded, float backToListSeconds) {
    if (!director.enabled || director.watchedSession <= 0) {
        return false;
    }
    // Only a body that opens like a JSON object or array reaches the parser; anything else is
    // refused at once.
    if (body.empty() || (body.front() != '{' && body.front() != '[')) {
        return false;
    }
    const nlohmann::json parsed = parseJsonText(body);
    if (parsed.is_discarded()) {
        return false;
    }
    // absorbHighlights runs first, so the director takes in the list even when the fight has ended
    // or the return to the list is already counting; only the notice is held back then.
    return director.absorbHighlights(parsed) && !fightEnded && backToListSeconds <= 0.f;
}

float endOfFightCountdown(const Director& director) {
    return director.enabled ? Director::kEndOfFightDelay : -1.f;
}

void leftByHand(Director& director) {
    director.enabled = false;
    director.watchedSession = 0;
}

} // namespace sk::directorwatch
