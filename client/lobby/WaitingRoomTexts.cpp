// The texts each message label of the waiting room can take, for the layout
// checks that show them one by one.
#include "client/lobby/WaitMatchScreen.h"

#include "client/ui/String.h"

namespace {

using sk::longest::kTeamName;
using sk::longest::kTournamentName;

// Answers of the server's length and kind: a refusal naming the team, and why
// challenges are closed.
const std::string kRefusals[] = {
    "L'équipe « " + kTeamName +
        " » joue déjà un match amical : elle ne peut pas être défiée avant la fin de celui-ci.",
    "Défi refusé par « " + kTeamName + " » : personne de l'équipe n'a accepté, réessayez plus tard.",
};
const std::string kClosedNotice = "Les défis sont fermés : les matchs du tournoi « " + kTournamentName +
                                  " » se préparent, restez connectés pour être appelés.";

std::vector<sf::String> shown(const std::vector<std::string>& texts) {
    std::vector<sf::String> all;
    for (const std::string& text : texts) {
        all.push_back(ui::fromUtf8(text));
    }
    return all;
}

} // namespace

std::vector<sk::LabelTexts> WaitMatchScreen::labelTexts() const {
    std::vector<std::string> statuses = sk::ChallengeBoard::statusTexts(kTeamName);
    statuses.insert(statuses.end(), std::begin(kRefusals), std::end(kRefusals));
    statuses.push_back(kClosedNotice);
    return {
        {explanation_, shown({sk::ChallengeBoard::kDefaultExplanation, kClosedNotice, kRefusals[0]})},
        {status_, shown(statuses)},
        // The time left is counted down from 30 seconds unless the server says
        // otherwise (a day at most); nothing bounds a name the server sends.
        {boxLabel_, shown({sk::ChallengeBoard::boxText("Brume", 30), sk::ChallengeBoard::boxText(kTeamName, 30),
                           sk::ChallengeBoard::boxText(kTeamName, 86400),
                           sk::ChallengeBoard::boxText(kTeamName + " et " + kTeamName, 30)})},
        {preferences_->statusLabel(), shown(preferences_->statusTexts())},
    };
}
