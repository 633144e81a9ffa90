/*
 * Turns the server's "TL" JSON body into a TeamList: parseTeamList walks the "teams" array and
 * hands each entry to parseTeamRecord, which reads the team's own fields and then its players. A
 * missing "active" reads as true, and missing "busy" or "connected" read as false. A player's
 * password text only sets hasPassword.
 */
#include "client/admin/TeamRecord.h"

#include "client/admin/AdminJson.h"

namespace sk {

TeamPlayerRecord TeamRecord::player(std::size_t slot) const {
    // A slot past the end, such as slot 1 of a one-player team, gives a default record with an
    // empty login, which the panels show as no player.
    return slot < players.size() ? players[slot] : TeamPlayerRecord{};
}

TeamRecord parseTeamRecord(const nlohmann::json& team) {
    requireObject(team, "equipe");
    TeamRecord record;
    record.id = jsonInt(team, "id");
    record.name = jsonString(team, "name");
    record.tag = jsonString(team, "tag");
    record.seed = jsonInt(team, "seed");
    record.active = jsonBool(team, "active", true);
    record.busy = jsonBool(team, "busy", false);
    for (const auto& player : jsonArray(team, "players", TeamList::kMaxPlayers)) {
        requireObject(player, "joueur");
        TeamPlayerRecord kept;
        kept.login = jsonString(player, "login");
        kept.displayName = jsonString(player, "displayName");
        // Only whether the password text is empty is kept; the text itself goes no further than
        // this call.
        kept.hasPassword = !jsonString(player, "password").empty();
        kept.connected = jsonBool(player, "connected", false);
        record.players.push_back(std::move(kept));
    }
    return record;
}

TeamList parseTeamList(const nlohmann::json& body) {
    requireObject(body, "TL");
    TeamList list;
    // Teams are collected into a local list that is returned only after every team has parsed, so
    // a throw from any team reaches the caller with nothing assigned.
    for (const auto& team : jsonArray(body, "teams", TeamList::kMaxTeams)) {
        list.teams.push_back(parseTeamRecord(team));
    }
    list.readOnly = jsonBool(body, "readOnly", false);
    list.credentialSheet = jsonString(body, "credentialSheet");
    return list;
}

} // namespace sk
