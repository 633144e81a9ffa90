#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace sk {

// One finished fight of the server's "RL" list ("replays"); texts as received (UTF-8).
struct ReplayEntry {
    std::string id;
    std::string date;
    std::string title;
    std::vector<std::string> teams;
    bool complete = false;
    int winner = 0;
    std::string reason;
    int rounds = 0;

    // False, with the reason in `error`, for an element that is not an object or has a
    // key of the wrong kind; never throws.
    static bool read(const nlohmann::json& value, ReplayEntry& out, std::string& error);

    std::string team(std::size_t index) const { return index < teams.size() ? teams[index] : std::string(); }
};

} // namespace sk

using sk::ReplayEntry;
