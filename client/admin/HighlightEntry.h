#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace sk {

// One highlight of the server's "HL" list: a stretch of a live fight or of a replay.
struct HighlightEntry {
    bool live = false;
    int session = 0;
    std::string replay;
    int from = 0;
    int to = 0;
    std::string title;
    int score = 0;
    // Live highlights: seconds since it happened, when the list was sent.
    int age = 0;

    // False, with the reason in `error`, for an element that is not an object or has a
    // key of the wrong kind; never throws.
    static bool read(const nlohmann::json& value, HighlightEntry& out, std::string& error);
};

} // namespace sk

using sk::HighlightEntry;
