#pragma once

#include "client/ui/Label.h"

#include <SFML/System/String.hpp>

#include <initializer_list>
#include <string>
#include <vector>

namespace sk {

// A label that shows one text at a time out of a known list, with that list: the
// sentences its panel writes, and the server's answers and the names it is sent at
// their longest. A layout check shows each text in turn and lays the screen out
// again, so that no message of a status line runs over the rest of its panel.
struct LabelTexts {
    ui::Label::Ptr label;
    std::vector<sf::String> texts;
};

// Names as long as the organiser types them: sixty characters, the most a friendly
// match's name box takes.
namespace longest {

inline const std::string kTeamName = "Les Chevaliers Errants de la Grande Forêt de Brocéliande Est";
inline const std::string kTournamentName = "Championnat régional d'automne des lycées de Haute-Bretagne";
inline const std::string kMatchName = "Demi-finale : Chevaliers Errants contre les Dragons du Nord";
// Where the server keeps its credential sheets, deep in an organiser's documents.
inline const std::string kSheetPath =
    "C:/Users/Organisateur/Documents/Skarnel/serveur/data/fiches_des_equipes.html";

// Answers of the server's length and kind (a refusal naming a team, a tournament
// or a match), for the status lines that show them as they come.
std::vector<sf::String> serverAnswers();

} // namespace longest

// The texts as display texts, each UTF-8 text decoded.
std::vector<sf::String> displayTexts(std::initializer_list<const char*> texts);

} // namespace sk
