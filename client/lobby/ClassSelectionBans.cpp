/*
 * Handles the class-ban phase of class selection: sending the player's ban, applying the server's
 * ban state, and producing the texts and colour that show which class is forbidden. onBanState
 * ends the phase when the server reports it done and records the opponent's forbidden class and
 * the countdown. It also moves the shown class off a forbidden one, unless the player's choice is
 * already locked.
 */
#include "client/lobby/ClassSelectionFlow.h"

#include "client/lobby/LobbyJson.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/ServerMessage.h"
#include "client/shell/TextFunctions.h"

#include <cmath>

namespace sk {

void ClassSelectionFlow::banRequest() {
    banSent_ = true;
    // The ban sent is whichever class is shown at that moment.
    services_.send("PB" + dumpJson(nlohmann::json{{"class", shownClassId()}}));
}

void ClassSelectionFlow::onBanState(const std::string& body) {
    const nlohmann::json state = lobbyjson::parseObject(body);
    // A body that is not a JSON object is ignored, leaving the ban state unchanged.
    if (!state.is_object()) {
        return;
    }
    ownBan_ = lobbyjson::intMember(state, "banned", 0);
    const bool done = lobbyjson::boolMember(state, "done", false);
    // Only on the state that ends the phase: the class browsed while banning gives way to the
    // player's preferred class before the forbidden check below.
    if (banPhase_ && done && !ownLocked_) {
        selectClass(preferredClassIndex());
    }
    if (done) {
        banPhase_ = false;
        banDone_ = true;
        forbidden_ = lobbyjson::intMember(state, "forbidden", 0);
        if (state.contains("seconds")) {
            // Negative seconds become 0, and the countdown keeps its current value when "seconds"
            // is absent.
            countdown_ = static_cast<float>(std::max(0, lobbyjson::intMember(state, "seconds", 0)));
        }
    }
    // On every ban state after the phase, not only the one that ends it: one
    // step past the forbidden class.
    if (banDone_ && !ownLocked_ && forbidden_ != 0 && shownClassId() == forbidden_) {
        if (services_.settings->preferredClass == forbidden_) {
            message_ = toSfString("Votre classe préférée est interdite pour ce match.");
            messageTimer_ = kForbiddenNoticeSeconds;
        }
        // forbidden_ holds a single class, so one step moves off it.
        selectClass(classIndex_ + 1);
    }
    refreshSubtitle();
}

bool ClassSelectionFlow::shownClassForbidden() const {
    // During the ban phase no class is marked forbidden, since the opponent's ban is not known
    // yet.
    return !banPhase_ && forbidden_ != 0 && shownClassId() == forbidden_;
}

ClassSelectionFlow::ColouredText ClassSelectionFlow::classNameText() const {
    if (shownClassForbidden()) {
        return {className(shownClassId()) + toSfString(" - interdite"), sf::Color(255, 110, 90)};
    }
    return {className(shownClassId()), sf::Color(255, 215, 0)};
}

void ClassSelectionFlow::refreshSubtitle() {
    if (banPhase_) {
        subtitle_ = toSfString("Bannissement");
    } else if (teammateMode_) {
        subtitle_ = solo_ ? toSfString("Votre second personnage") : toSfString("Personnage de " + mateName_);
    } else {
        subtitle_ = toSfString("Sélection de la classe");
    }
}

sf::String ClassSelectionFlow::banText() const {
    if (banPhase_) {
        // Rounded up and never negative: 4.2 seconds left shows as "(5 s)".
        const int seconds = std::max(0, static_cast<int>(std::ceil(banSeconds_)));
        const sf::String suffix = toSfString(" (") + toSfString(seconds) + toSfString(" s)");
        if (ownBan_ != 0) {
            return toSfString("Votre équipe interdit : ") + className(ownBan_) +
                   toSfString(". En attente de l'adversaire...") + suffix;
        }
        return toSfString("Choisissez une classe que l'équipe adverse ne pourra pas jouer") + suffix;
    }
    // Until a ban state has ended the phase, there is nothing to report.
    if (!banDone_) {
        return {};
    }
    sf::String text = forbidden_ != 0 ? toSfString("Interdite par l'adversaire : ") + className(forbidden_)
                                      : toSfString("L'adversaire n'a interdit aucune classe");
    if (ownBan_ != 0) {
        text += toSfString("     -     Votre équipe a interdit : ") + className(ownBan_);
    }
    return text;
}

} // namespace sk
