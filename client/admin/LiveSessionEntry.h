#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace sk {

// One live fight of the server's "SL" list ("sessions"). Every key may be missing and
// takes the default below; the texts are kept as received (UTF-8).
struct LiveSessionEntry {
    int session = 0;
    std::string name;
    std::vector<std::string> teams;
    std::string phase;
    int round = 0;
    // Remaining hit points of each team in percent; none when the server sent none.
    std::optional<double> hp1;
    std::optional<double> hp2;
    int spectators = 0;
    int tournament = 0;
    int match = 0;

    // Fills `out` from one element of "sessions". False, with the reason in `error`,
    // when the element is not an object or a key has the wrong kind; never throws.
    static bool read(const nlohmann::json& value, LiveSessionEntry& out, std::string& error);

    // A fight can be watched once the players have chosen: in placement or in the fight.
    bool isWatchable() const { return phase == "PLACEMENT" || phase == "FIGHT"; }
    // Team A's name (index 0) or team B's (1); empty when the server named fewer teams.
    std::string team(std::size_t index) const { return index < teams.size() ? teams[index] : std::string(); }
};

} // namespace sk

using sk::LiveSessionEntry;
