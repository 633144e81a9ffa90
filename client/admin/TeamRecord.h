#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace sk {

// One player of a team as the server lists it. Its password is never kept: only
// whether the server has one on record.
struct TeamPlayerRecord {
    std::string login;
    std::string displayName;
    bool hasPassword = false;
    bool connected = false;
};

// One team of the "TL" list.
struct TeamRecord {
    int id = 0;
    std::string name;
    std::string tag;
    int seed = 0;
    bool active = true;
    bool busy = false;
    // The panels of teams use the first two; the others only list the logins.
    std::vector<TeamPlayerRecord> players;

    // The player of slot 0 or 1, or an empty one.
    TeamPlayerRecord player(std::size_t slot) const;
};

// The body of "TL".
struct TeamList {
    static constexpr std::size_t kMaxTeams = 512;
    static constexpr std::size_t kMaxPlayers = 16;

    std::vector<TeamRecord> teams;
    bool readOnly = false;
    std::string credentialSheet;
};

// Throws on a body that is not an object or on a value of the wrong kind, before
// anything is kept, so a malformed list changes no panel.
TeamList parseTeamList(const nlohmann::json& body);
TeamRecord parseTeamRecord(const nlohmann::json& team);

} // namespace sk
