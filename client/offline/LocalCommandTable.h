#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace sk {

namespace battle {
class BattleEngine;
}

// Plays the server's part for an offline fight: runs each battle command on
// the engine and hands back, within the same call, the lines a server would
// send ("ER" for a refusal, then "BV" with the command's events; "BG" for a
// ping; "BI" for a full state). Knows no window, so it is driven as it is by
// the offline screen and by tests.
class LocalCommandTable {
public:
    // Receives each reply line, code and compact JSON body, as a server line.
    using Deliver = std::function<void(const std::string&)>;

    // The engine at the moment of asking (it may be replaced by a reply's
    // handler); null when there is none.
    std::function<battle::BattleEngine*()> engine;
    Deliver deliver;
    // Runs after a delivered batch that held an "end" event.
    std::function<void()> onBattleEnded;
    // Removes "end" events from batches before delivering them.
    bool swallowEnd = false;

    // Runs the command. `own` is the viewer's fighter (placement, ready,
    // emotes, pings, snapshots), `controlled` the one that casts, moves and
    // ends turns. Nothing at all happens without an engine.
    void run(const std::string& code, const nlohmann::json& body, int own, int controlled, std::int64_t now);

    // Delivers the engine's pending events as one "BV" line; true when the
    // batch held an "end" event. Nothing is delivered when nothing is pending.
    bool flush();

    // "BI" with the engine's snapshot for that viewer.
    void deliverSnapshot(int viewer, std::int64_t now);

    // Every command but pings, state requests and emotes is a player action.
    static bool isPlayerAction(const std::string& code);

    static constexpr const char* kUnknownAction = "Action inconnue.";
};

} // namespace sk
