/*
 * Holds the lobby's friendly-challenge state (the team list, the incoming challenge box with its
 * countdown, and the status line). It turns server bodies and player actions into changes to that
 * state, returning the lines to send to the server. readTeamList, readIncoming and readVerdict
 * take parsed bodies and throw std::runtime_error when a member has the wrong type. challenge and
 * answer build the "DD" and "DA" lines. tick runs the box's countdown, which ends with an expiry
 * status.
 */
#include "client/lobby/ChallengeBoard.h"

#include "client/lobby/LobbyJson.h"
#include "client/shell/ServerMessage.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sk {

namespace {

const sf::Color kVerdictOk(140, 255, 140);
const sf::Color kRefusal(255, 160, 120);
const sf::Color kWarning(255, 200, 120);
const sf::Color kPending(200, 220, 255);

// Every entry is checked even past the cap: an "online" list of 80 names is type-checked in full,
// but only the first kMaxOnline (50) are kept.
ChallengeTeamEntry readTeam(const nlohmann::json& value) {
    if (!value.is_object()) {
        throw std::runtime_error("\"teams\" : objet attendu");
    }
    ChallengeTeamEntry team;
    team.id = lobbyjson::intMember(value, "id", 0);
    team.name = lobbyjson::textMember(value, "name");
    team.allowed = lobbyjson::boolMember(value, "allowed", false);
    team.reason = lobbyjson::textMember(value, "reason");
    // "online" is optional; when it is absent, the team has no one online and its row shows
    // "aucun".
    if (const auto online = value.find("online"); online != value.end()) {
        if (!online->is_array()) {
            throw std::runtime_error("\"online\" n'est pas une liste");
        }
        for (const nlohmann::json& name : *online) {
            if (!name.is_string()) {
                throw std::runtime_error("\"online\" : texte attendu");
            }
            if (team.online.size() < ChallengeBoard::kMaxOnline) {
                team.online.push_back(name.get<std::string>());
            }
        }
    }
    return team;
}

const char* const kChooseTeam = "Choisissez une équipe dans la liste.";
const char* const kAccepted = "Défi accepté : le match se prépare...";
const char* const kRefused = "Défi refusé.";

std::string sentText(const std::string& name) { return "Défi envoyé à " + name + "..."; }
std::string expiredText(const std::string& name) { return "Défi de " + name + " expiré."; }

} // namespace

std::string ChallengeBoard::boxText(const std::string& name, int seconds) {
    return name + " vous défie pour un match amical !\nRéponse avant " + std::to_string(seconds) +
           " s (le premier de l'équipe qui répond décide).";
}

std::vector<std::string> ChallengeBoard::statusTexts(const std::string& name) {
    return {kChooseTeam, sentText(name), kAccepted, kRefused, expiredText(name)};
}

std::vector<std::string> ChallengeBoard::rowOf(const ChallengeTeamEntry& team) {
    std::string online;
    for (const std::string& name : team.online) {
        // Puts ", " only between names: {"A", "B"} gives "A, B".
        online += (online.empty() ? "" : ", ") + name;
    }
    // The third cell is "oui" for a team that may be challenged, otherwise the refusal reason the
    // server sent.
    return {team.name, team.online.empty() ? "aucun" : online, team.allowed ? "oui" : team.reason};
}

int ChallengeBoard::readTeamList(const nlohmann::json& body, int selectedRow) {
    std::vector<ChallengeTeamEntry> teams;
    if (const auto list = body.find("teams"); list != body.end()) {
        if (!list->is_array()) {
            throw std::runtime_error("\"teams\" n'est pas une liste");
        }
        for (const nlohmann::json& value : *list) {
            // Read whole before it is kept: a malformed entry refuses the line.
            ChallengeTeamEntry team = readTeam(value);
            // Entries past kMaxTeams are still read and checked, so a malformed entry anywhere in
            // the list throws before the stored list is touched.
            if (teams.size() < kMaxTeams) {
                teams.push_back(std::move(team));
            }
        }
    }
    const std::string closed = lobbyjson::textMember(body, "closed");

    // The selection is carried over by team id rather than by row, since the new list may be
    // ordered differently; a row out of range counts as no selection.
    const bool hadSelection = selectedRow >= 0 && static_cast<std::size_t>(selectedRow) < teams_.size();
    const int selectedId = hadSelection ? teams_[static_cast<std::size_t>(selectedRow)].id : -1;
    teams_ = std::move(teams);
    closed_ = closed;
    int row = -1;
    if (hadSelection) {
        for (std::size_t i = 0; i < teams_.size(); ++i) {
            // If ids repeat, the last matching row is the one returned.
            if (teams_[i].id == selectedId) {
                row = static_cast<int>(i);
            }
        }
    }
    return row;
}

void ChallengeBoard::readIncoming(const nlohmann::json& body) {
    const int from = lobbyjson::intMember(body, "from", 0);
    const std::string name = lobbyjson::textMember(body, "name");
    // Thirty seconds when "seconds" is absent, the same delay kDefaultExplanation announces.
    double seconds = 30.0;
    if (const auto found = body.find("seconds"); found != body.end()) {
        if (!found->is_number()) {
            throw std::runtime_error("\"seconds\" n'est pas un nombre");
        }
        seconds = found->get<double>();
    }
    challengerId_ = from;
    challengerName_ = name;
    // A day at most: the countdown stays a sensible number whatever is sent.
    secondsLeft_ = static_cast<float>(std::isfinite(seconds) ? std::clamp(seconds, 0.0, 86400.0) : 30.0);
    boxVisible_ = true;
}

std::string ChallengeBoard::readVerdict(const nlohmann::json& body) {
    const bool ok = lobbyjson::boolMember(body, "ok", false);
    const int from = lobbyjson::intMember(body, "from", 0);
    const std::string message = lobbyjson::textMember(body, "message");
    // The box is hidden only if the verdict concerns the challenge currently shown, so a verdict
    // from another team leaves a newer challenge open.
    if (from == challengerId_) {
        boxVisible_ = false;
    }
    status_ = Status{message, ok ? kVerdictOk : kRefusal};
    // An empty "DL" body, returned so the caller can ask the server for a fresh team list after
    // the verdict.
    return "DL{}";
}

std::optional<std::string> ChallengeBoard::challenge(int selectedRow) {
    // An out-of-range row (including -1) or a refused team gives only a warning status and no
    // line.
    if (selectedRow < 0 || static_cast<std::size_t>(selectedRow) >= teams_.size()) {
        status_ = Status{kChooseTeam, kWarning};
        return std::nullopt;
    }
    const ChallengeTeamEntry& team = teams_[static_cast<std::size_t>(selectedRow)];
    if (!team.allowed) {
        status_ = Status{team.reason, kWarning};
        return std::nullopt;
    }
    status_ = Status{sentText(team.name), kPending};
    return "DD" + dumpJson(nlohmann::json{{"team", team.id}});
}

std::string ChallengeBoard::answer(bool accept) {
    boxVisible_ = false;
    status_ = Status{accept ? kAccepted : kRefused, kPending};
    // "from" names the challenger currently held, which the last readIncoming set.
    return "DA" + dumpJson(nlohmann::json{{"accept", accept}, {"from", challengerId_}});
}

void ChallengeBoard::tick(float seconds) {
    // The countdown runs only while the box is shown, so a challenge that was answered or has
    // expired stops counting.
    if (!boxVisible_) {
        return;
    }
    secondsLeft_ -= seconds;
    if (secondsLeft_ <= 0.f) {
        boxVisible_ = false;
        status_ = Status{expiredText(challengerName_), kWarning};
    }
}

std::string ChallengeBoard::boxText() const {
    // Rounded up so the box reads 1 s until time is fully out: 2.3 seconds left shows as 3.
    return boxText(challengerName_, static_cast<int>(std::ceil(secondsLeft_)));
}

} // namespace sk
