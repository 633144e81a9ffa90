/*
 * Builds everything the end-of-fight panel and log show, using only the final state, the game data
 * and the viewer id. makeEndSummary picks the title from the viewer's side and the winner. It then
 * composes the text from the winners' names, an end reason reworded from the viewer's side, an
 * optional zone score line and the round count. Finally it adds one row per fighter, with the
 * winners' rows first. makeRow appends achievement and MVP log lines as each row is built, so the
 * title's log line, added at the very end, comes after all of them.
 */
#include "client/battle/BattleEndSummary.h"

#include "BattleEngineLib/model/Badge.h"
#include "client/shell/TextFunctions.h"

#include <string>

namespace sk {

namespace {

using battle::EndReason;

const sf::Color kBadgeColour(255, 205, 90, 255);
const sf::Color kBestColour(255, 215, 70, 255);
const sf::Color kVictoryColour(120, 255, 120, 255);
const sf::Color kDefeatColour(255, 120, 120, 255);

sf::String text(const std::string& utf8) { return toSfString(utf8); }

sf::String number(int value) { return toSfString(value); }

// NONE, and any value not listed, gives an empty string, so only later rewording can fill the
// reason.
sf::String reasonText(EndReason reason)
{
    switch (reason) {
    case EndReason::KO:
        return text("Toute l'équipe adverse est hors combat.");
    case EndReason::ROUND_LIMIT:
        return text("Limite de tours atteinte : décision aux points de vie.");
    case EndReason::FORFEIT:
        return text("Victoire par forfait.");
    case EndReason::ADMIN:
        return text("Combat arrêté par l'organisateur : décision aux points de vie.");
    case EndReason::OBJECTIVE:
        return text("L'équipe a tenu la zone jusqu'au score demandé.");
    case EndReason::SURRENDER:
        return text("Abandon de l'équipe adverse.");
    case EndReason::NONE:
        break;
    }
    return {};
}

// The class is appended in parentheses only when findClass knows the class id. Badge ids that
// findBadge does not know are skipped entirely, adding neither a title nor a log line.
BattleHud::EndRow makeRow(const battle::BattleState& state, const battle::GameData& data,
                          const battle::Fighter& fighter, EndSummary& summary)
{
    BattleHud::EndRow row;
    row.name = text(fighter.name);
    if (const battle::ClassDef* classDef = data.findClass(fighter.classId)) {
        row.name += text(" (" + classDef->name + ")");
    }
    row.team = fighter.team;
    row.best = fighter.id == state.mvp;
    row.damage = fighter.record.dealt;
    row.heals = fighter.record.healed;
    row.shields = fighter.record.shielded;
    row.knockOuts = fighter.record.kills;
    for (const std::string& id : fighter.badges) {
        const battle::Badge* badge = battle::findBadge(id);
        if (badge == nullptr) {
            continue;
        }
        const sf::String title = text(std::string(badge->title));
        // The separators go in only before the second and later known badges, because achievements
        // stays empty until the first title is added. Titles are joined with " · " on one line,
        // while the details come one per line.
        if (!row.achievements.isEmpty()) {
            row.achievements += text(" · ");
            row.achievementDetails += text("\n");
        }
        row.achievements += title;
        row.achievementDetails += title + text(" : " + std::string(badge->description));
        // Log lines follow row order, so the winners' achievements are logged before the others'.
        summary.logLines.emplace_back(text("Haut fait de ") + text(fighter.name) + text(" : ") + title, kBadgeColour);
    }
    if (row.best) {
        summary.logLines.emplace_back(text("MVP du combat : ") + row.name, kBestColour);
    }
    return row;
}

} // namespace

sf::String teamDisplayName(const std::array<sf::String, 2>& teamNames, int team)
{
    // Team 1 reads index 0 and team 2 reads index 1. Any other number, or an empty name, falls
    // back to the numbered form; for example, team 0 gives "équipe 0".
    if ((team == 1 || team == 2) && !teamNames[static_cast<std::size_t>(team - 1)].isEmpty()) {
        return teamNames[static_cast<std::size_t>(team - 1)];
    }
    return text("équipe ") + number(team);
}

EndSummary makeEndSummary(const battle::BattleState& state, const battle::GameData& data, int viewerId,
                          const std::array<sf::String, 2>& teamNames)
{
    EndSummary summary;
    // A negative id skips the lookup; an id that findFighter does not find also leaves the viewer
    // null, and both cases are treated as a spectator.
    const battle::Fighter* viewer = viewerId >= 0 ? state.findFighter(viewerId) : nullptr;
    const int winner = state.winner;
    // Any winner other than 1 or 2 counts as a draw for the title, the text, the rows and the
    // colours.
    const bool decided = winner == 1 || winner == 2;
    const bool won = viewer != nullptr && decided && viewer->team == winner;

    if (!decided) {
        summary.title = text("Match nul");
    } else if (viewer != nullptr) {
        summary.title = text(won ? "Victoire !" : "Défaite...");
    } else {
        summary.title = text("Victoire : ") + teamDisplayName(teamNames, winner);
    }

    sf::String winners;
    int winnerCount = 0;
    for (const battle::Fighter& fighter : state.fighters) {
        // Names are chained with " et " in state order, so the three winners A, B and C give "A et
        // B et C".
        if (decided && fighter.team == winner) {
            if (winnerCount > 0) {
                winners += text(" et ");
            }
            winners += text(fighter.name);
            ++winnerCount;
        }
    }

    sf::String reason = reasonText(state.reason);
    // The reasons that name a side are worded from where the viewer stands.
    if (state.reason == EndReason::KO && decided && viewer != nullptr && !won) {
        reason = text("Toute votre équipe est hors combat.");
    }
    if (state.reason == EndReason::SURRENDER) {
        if (!decided) {
            reason = text("Combat terminé par abandon.");
        } else if (viewer == nullptr) {
            // 3 - winner is the other side, so winner 1 gives "<team 2 name> a abandonné."
            reason = teamDisplayName(teamNames, 3 - winner) + text(" a abandonné.");
        } else {
            reason = text(won ? "L'équipe adverse a abandonné." : "Votre équipe a abandonné.");
        }
    }
    // With a zone, a round-limit or admin end is explained by zone points first. The score line is
    // appended whatever the reason.
    if (state.zone.enabled) {
        if (state.reason == EndReason::ROUND_LIMIT || state.reason == EndReason::ADMIN) {
            reason = text("Décision aux points de la zone, puis aux points de vie.");
        }
        const auto& scores = state.zone.scores;
        if (viewer != nullptr && (viewer->team == 1 || viewer->team == 2)) {
            const int own = viewer->team;
            // Scores are indexed by team number. A viewer on team 2 therefore reads scores[2] as
            // their own and scores[1] as the opponents'.
            reason += text("\nZone : votre équipe ") + number(scores[static_cast<std::size_t>(own)]) + text(" - ") +
                      number(scores[static_cast<std::size_t>(3 - own)]) + text(" adversaires");
        } else {
            reason += text("\nZone : ") + teamDisplayName(teamNames, 1) + text(" ") + number(scores[1]) + text(" - ") +
                      number(scores[2]) + text(" ") + teamDisplayName(teamNames, 2);
        }
    }

    if (decided) {
        // The plural verb is used when there is more than one winner, so "A et B remportent".
        summary.text = winners + text(winnerCount > 1 ? " remportent" : " remporte") + text(" le combat.\n");
    } else {
        summary.text = text("Aucune équipe ne remporte le combat.\n");
    }
    summary.text += reason + text("\nTours joués : ") + number(state.round);

    // Pass 0 takes the winning fighters and pass 1 takes the rest, each in state order. In a draw
    // nobody is winning, so every row comes from pass 1.
    for (int pass = 0; pass < 2; ++pass) {
        for (const battle::Fighter& fighter : state.fighters) {
            const bool winning = decided && fighter.team == winner;
            if ((pass == 0) == winning) {
                summary.rows.push_back(makeRow(state, data, fighter, summary));
            }
        }
    }
    // A spectator gets true even after a draw, while a viewer in a draw gets false.
    summary.victory = won || viewer == nullptr;
    // Only a viewer who won gets the green colour; spectators, losers and draws get the defeat
    // colour.
    summary.logLines.emplace_back(summary.title, won ? kVictoryColour : kDefeatColour);
    return summary;
}

} // namespace sk
