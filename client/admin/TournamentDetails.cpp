/*
 * Drives the tournament details side of the admin panel: it turns the selected TournamentRecord
 * into a sorted match list, a standings and ranking text and a header, and turns the detail
 * buttons into admin messages. showDetails fills matchRowIds in step with the list rows, and
 * selectedMatchId reads it back to map the list selection to a match id. The start, pause, delete,
 * correction, stop, replay, watch and shrink actions read selectedId, tournament, that match id
 * and the sessions list that onSessionList stores. Deletion and correcting a finished match go
 * through a confirmation box first.
 */
#include "client/admin/AdminJson.h"
#include "client/admin/AdminOutbox.h"
#include "client/admin/TournamentAdminPanel.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/OpenExternal.h"

#include <algorithm>

namespace {

const char* const kNewTournamentHint =
    "Nouveau tournoi : choisissez le format et les équipes, enregistrez puis démarrez.";
const char* const kPausedSuffix = " (lancement des matchs suspendu)";
// The notices of the details' buttons on the status line.
const char* const kSelectRunningMatch = "Sélectionnez un match en cours.";
const char* const kStillChoosing = "Les joueurs choisissent encore leurs classes.";
const char* const kNotStarted = "Le combat n'a pas encore commencé.";
const char* const kSelectTournament = "Sélectionnez un tournoi.";

// Builds "name - status text", adding the suspended suffix when paused; the status code goes
// through tournamentStatusText, so an unknown code shows as itself.
sf::String headerText(const std::string& name, const std::string& status, bool paused) {
    return ui::fromUtf8(name + " - " + sk::tournamentStatusText(status) + (paused ? kPausedSuffix : ""));
}

} // namespace

// Pairs each label with every text it can show. The status line gets the four notices, the form's
// number refusals and the server answers. The header gets the new-tournament hint plus the longest
// tournament name with each of the three statuses, once unpaused and once paused, so seven texts
// in all.
std::vector<sk::LabelTexts> TournamentAdminPanel::labelTexts() const {
    std::vector<sf::String> statuses =
        sk::displayTexts({kSelectRunningMatch, kStillChoosing, kNotStarted, kSelectTournament});
    for (const std::vector<sf::String>& more : {formRefusals(), sk::longest::serverAnswers()}) {
        statuses.insert(statuses.end(), more.begin(), more.end());
    }
    std::vector<sf::String> headers = {ui::fromUtf8(kNewTournamentHint)};
    for (const char* status : {"DRAFT", "RUNNING", "FINISHED"}) {
        for (const bool paused : {false, true}) {
            headers.push_back(headerText(sk::longest::kTournamentName, status, paused));
        }
    }
    return {{statusLabel, statuses}, {headerLabel, headers}};
}

// Id -1 shows "(exempt)" and 0 shows "?". Any other id is looked up by its decimal string in the
// record's teamNames, so 7 looks up "7". With no record or no entry, the number itself is shown.
sf::String TournamentAdminPanel::teamName(int id) const {
    if (id == -1) {
        return "(exempt)";
    }
    if (id == 0) {
        return "?";
    }
    if (tournament) {
        const auto it = tournament->teamNames.find(std::to_string(id));
        if (it != tournament->teamNames.end()) {
            return ui::fromUtf8(it->second);
        }
    }
    return ui::fromUtf8(std::to_string(id));
}

void TournamentAdminPanel::showDetails() {
    matchRowIds.clear();
    // Zero when no tournament is selected or its record has not arrived yet; both cases show the
    // new-tournament hint.
    const int shownFor = selectedId != 0 && tournament ? selectedId : 0;
    // The list is emptied only when the shown tournament changes, so refreshes of the same
    // tournament refill it over its previous rows.
    if (shownFor != matchesShownFor) {
        matchList->removeAllItems();
        matchesShownFor = shownFor;
    }
    if (shownFor == 0) {
        // matchRowIds was cleared above and stays empty here, so selectedMatchId returns 0 while
        // nothing is shown.
        matchList->refillItems({});
        headerLabel->setText(kNewTournamentHint);
        detailsLabel->setText("");
        return;
    }
    const sk::TournamentRecord& t = *tournament;
    headerLabel->setText(headerText(t.name, t.status, t.paused));
    pauseButton->setText(t.paused ? "Reprendre" : "Suspendre");

    // Sorts a copy by id so the record keeps the server's order. Row i and matchRowIds[i] always
    // describe the same match.
    std::vector<sk::TournamentMatch> matches = t.matches;
    std::sort(matches.begin(), matches.end(),
              [](const sk::TournamentMatch& a, const sk::TournamentMatch& b) { return a.id < b.id; });
    std::vector<ui::ListView::Item> rows;
    for (const sk::TournamentMatch& match : matches) {
        const auto label = t.labels.find(std::to_string(match.id));
        sf::String result;
        // A match without a result shows an empty result column; otherwise it shows the winner and
        // the reason's text, for example "Lions (forfait)".
        if (match.hasResult) {
            result = teamName(match.winner) + ui::fromUtf8(" (" + sk::resultReasonLabel(match.reason) + ")");
        }
        rows.push_back({{ui::fromUtf8(std::to_string(match.id)),
                         ui::fromUtf8(label == t.labels.end() ? "" : label->second), teamName(match.teamA),
                         teamName(match.teamB), ui::fromUtf8(sk::tournamentStatusText(match.status)), result},
                        std::to_string(match.id)});
        matchRowIds.push_back(match.id);
    }
    // Every change of the tournament brings a new record: the selection goes, the
    // place in the list stays.
    matchList->refillItems(rows);

    sf::String details;
    // Each group becomes one line, for example "Poule A : 1. Lions 6 pts, 2. Ours 3 pts". The
    // place number is the row's position plus one, so the server's row order decides it.
    for (const sk::StandingsGroup& standings : t.standings) {
        details += ui::fromUtf8(standings.title + " : ");
        for (std::size_t i = 0; i < standings.rows.size(); ++i) {
            if (i > 0) {
                details += ", ";
            }
            details += ui::fromUtf8(std::to_string(i + 1) + ". ") + teamName(standings.rows[i].team) +
                       ui::fromUtf8(" " + std::to_string(standings.rows[i].points) + " pts");
        }
        details += "\n";
    }
    // Unlike the standings, the final ranking prints the rank the server sent, not the position in
    // the list.
    if (!t.ranking.empty()) {
        details += "\nClassement final : ";
        for (std::size_t i = 0; i < t.ranking.size(); ++i) {
            if (i > 0) {
                details += ", ";
            }
            details += ui::fromUtf8(std::to_string(t.ranking[i].rank) + ". ") + teamName(t.ranking[i].team);
        }
    }
    detailsLabel->setText(details);
}

// Each entry keeps its tournament, match, phase and session id. The list is built aside and
// swapped in only at the end, so a body that throws partway leaves the previous sessions in place.
void TournamentAdminPanel::onSessionList(const nlohmann::json& body) {
    sk::requireObject(body, "SL");
    std::vector<LiveSession> received;
    for (const auto& session : sk::jsonArray(body, "sessions", 1000)) {
        sk::requireObject(session, "session");
        received.push_back({sk::jsonInt(session, "tournament"), sk::jsonInt(session, "match"),
                            sk::jsonString(session, "phase"), sk::jsonInt(session, "session")});
    }
    sessions = std::move(received);
}

// Returns 0 for no selection (index -1) or for an index that matchRowIds does not cover.
int TournamentAdminPanel::selectedMatchId() const {
    const int index = matchList->getSelectedItemIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= matchRowIds.size()) {
        return 0;
    }
    return matchRowIds[static_cast<std::size_t>(index)];
}

void TournamentAdminPanel::onStartClicked() {
    if (selectedId != 0) {
        sk::adminSend("UB", {{"id", selectedId}});
    }
}

void TournamentAdminPanel::onPauseClicked() {
    // Sends the opposite of the record's current paused flag, so it needs the record loaded to
    // know which way to switch.
    if (selectedId != 0 && tournament) {
        sk::adminSend("UP", {{"id", selectedId}, {"paused", !tournament->paused}});
    }
}

// Shows a modal-looking box with a confirm button and "Annuler". The code and body are sent only
// if the confirm text is pressed, and either button removes the box.
void TournamentAdminPanel::openConfirmation(const ui::String& title, const ui::String& text,
                                            const ui::String& confirmText, const std::string& code,
                                            const nlohmann::json& body) {
    const sf::String confirm = confirmText;
    auto box = ui::MessageBox::create(title, text);
    box->setInheritedFont(font);
    box->setTextSize(14);
    box->addButton(confirm);
    box->addButton("Annuler");
    box->setPosition(ui::Layout::centred(), ui::Layout::centred());
    // The handler holds the box weakly: a shared pointer captured in the box's own signal would
    // keep the box alive through itself.
    std::weak_ptr<ui::MessageBox> weak = box;
    box->onButtonPress.connect([this, weak, confirm, code, body](const sf::String& button) {
        if (button == confirm) {
            sk::adminSend(code, body);
        }
        if (auto shown = weak.lock()) {
            gui->remove(shown);
        }
    });
    gui->add(box);
}

void TournamentAdminPanel::onDeleteClicked() {
    if (selectedId != 0) {
        openConfirmation("Supprimer", "Supprimer définitivement ce tournoi ?", "Supprimer", "UD",
                         {{"id", selectedId}});
    }
}

// Forces the winner of the selected match to its first or second team.
void TournamentAdminPanel::forceWinner(bool teamA) {
    const int matchId = selectedMatchId();
    if (matchId == 0 || !tournament) {
        return;
    }
    const sk::TournamentMatch* match = tournament->findMatch(matchId);
    if (match == nullptr) {
        return;
    }
    const int winner = teamA ? match->teamA : match->teamB;
    // Refuses a side whose team id is -1 (exempt) or 0 (not yet known).
    if (winner <= 0) {
        return;
    }
    const nlohmann::json body = {{"id", selectedId}, {"match", matchId}, {"winner", winner}};
    // A match that is not DONE is decided straight away without cascade. A DONE match asks for
    // confirmation and sends cascade true, which the confirmation text describes as cancelling the
    // dependent matches already played.
    if (match->status != "DONE") {
        nlohmann::json direct = body;
        direct["cascade"] = false;
        sk::adminSend("UF", direct);
        return;
    }
    nlohmann::json corrected = body;
    corrected["cascade"] = true;
    openConfirmation("Corriger le résultat",
                     "Ce match est terminé. Corriger son résultat annulera les matchs qui en dépendent et qui "
                     "ont déjà été joués.",
                     "Corriger", "UF", corrected);
}

void TournamentAdminPanel::onStopClicked() {
    // A non-zero match id can only come from rows showDetails built for a loaded tournament, so
    // selectedId is set here too.
    if (const int matchId = selectedMatchId(); matchId != 0) {
        sk::adminSend("US", {{"id", selectedId}, {"match", matchId}});
    }
}

void TournamentAdminPanel::onReplayMatchClicked() {
    if (const int matchId = selectedMatchId(); matchId != 0) {
        sk::adminSend("UX", {{"id", selectedId}, {"match", matchId}});
    }
}

// Finds the first live session whose tournament and match equal the selected ones; nullptr when no
// match is selected or none is live.
const TournamentAdminPanel::LiveSession* TournamentAdminPanel::selectedSession() const {
    const int matchId = selectedMatchId();
    if (matchId == 0) {
        return nullptr;
    }
    for (const LiveSession& session : sessions) {
        if (session.tournament == selectedId && session.match == matchId) {
            return &session;
        }
    }
    return nullptr;
}

void TournamentAdminPanel::onWatchClicked() {
    const LiveSession* session = selectedSession();
    if (session == nullptr) {
        notice(kSelectRunningMatch);
    } else if (session->phase == "PLACEMENT" || session->phase == "FIGHT") {
        sk::adminSend("SW", {{"session", session->session}});
    } else {
        notice(kStillChoosing);
    }
}

void TournamentAdminPanel::onShrinkClicked() {
    const LiveSession* session = selectedSession();
    if (session == nullptr) {
        notice(kSelectRunningMatch);
    } else if (session->phase == "FIGHT") {
        sk::adminSend("SK", {{"session", session->session}});
    } else {
        notice(kNotStarted);
    }
}

void TournamentAdminPanel::onDiplomasClicked() {
    if (selectedId == 0) {
        notice(kSelectTournament);
        return;
    }
    openPage("diplomes.html?tournament=" + std::to_string(selectedId));
}

// Builds an http URL from the configured server host, port 8080 and the given page, then hands it
// to openServerUrl.
void TournamentAdminPanel::openPage(const std::string& page) {
    sk::openServerUrl("http://" + ClientSettings::instance().serverHost + ":8080/" + page);
}
