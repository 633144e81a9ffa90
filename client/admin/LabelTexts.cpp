/*
 * Builds the text lists a layout check cycles through: the server's refusals filled with the
 * longest names, and a panel's own sentences decoded from UTF-8.
 */
#include "client/admin/LabelTexts.h"

#include "client/ui/String.h"

namespace sk {

namespace longest {

// Each answer splices a longest name into a refusal, so the check measures the widest status line
// these refusals can produce.
std::vector<sf::String> serverAnswers() {
    return {
        ui::fromUtf8("Le tournoi « " + kTournamentName +
                     " » ne peut pas démarrer : il faut au moins deux équipes actives inscrites."),
        ui::fromUtf8("L'équipe « " + kTeamName +
                     " » joue un match : elle ne peut pas être supprimée avant la fin de celui-ci."),
        ui::fromUtf8("Le match « " + kMatchName + " » a déjà commencé : il ne peut plus être annulé."),
    };
}

} // namespace longest

std::vector<sf::String> displayTexts(std::initializer_list<const char*> texts) {
    std::vector<sf::String> shown;
    for (const char* text : texts) {
        shown.push_back(ui::fromUtf8(text));
    }
    return shown;
}

} // namespace sk
