/*
 * Answers offline battle commands the way a server would, on whatever engine the engine callback
 * returns at that moment. The helpers read members of the JSON body leniently, falling back to
 * defaults on missing or ill-typed values. run answers pings and state requests without the engine
 * acting, maps the other codes to engine calls, reports a refusal as "ER" and then flushes the
 * pending events as one "BV" batch. flush scans that batch for "end" events, drops them if asked,
 * delivers it and then calls onBattleEnded.
 */
#include "client/offline/LocalCommandTable.h"

#include "BattleEngineLib/data/JsonNumbers.h"
#include "BattleEngineLib/engine/BattleEngine.h"
#include "client/shell/ServerMessage.h"

namespace sk {

namespace {

using nlohmann::json;

// A number member as int (clamped); the default when absent or not a number.
int intMember(const json& body, const char* key, int fallback) {
    // A body that is not an object, such as null or an array, gives the fallback for every member.
    if (!body.is_object()) {
        return fallback;
    }
    const auto found = body.find(key);
    // Booleans pass on to jsonToInt as well; strings and other types give the fallback.
    if (found == body.end() || !(found->is_number() || found->is_boolean())) {
        return fallback;
    }
    return battle::jsonToInt(*found);
}

// Numbers count as true when nonzero, so 0 is false and 2 is true; any other type gives the
// fallback.
bool boolMember(const json& body, const char* key, bool fallback) {
    if (!body.is_object()) {
        return fallback;
    }
    const auto found = body.find(key);
    if (found == body.end()) {
        return fallback;
    }
    if (found->is_boolean()) {
        return found->get<bool>();
    }
    if (found->is_number()) {
        return battle::jsonToInt(*found) != 0;
    }
    return fallback;
}

// "path": [[x, y], ...] in order; elements that are not pairs of numbers are
// left out rather than thrown on.
std::vector<battle::Cell> pathMember(const json& body) {
    std::vector<battle::Cell> path;
    if (!body.is_object()) {
        return path;
    }
    const auto found = body.find("path");
    if (found == body.end() || !found->is_array()) {
        return path;
    }
    for (const json& step : *found) {
        // Elements past the first two are ignored, so [3, 4, 9] becomes the cell (3, 4).
        if (step.is_array() && step.size() >= 2 && step[0].is_number() && step[1].is_number()) {
            path.push_back(battle::Cell(battle::jsonToInt(step[0]), battle::jsonToInt(step[1])));
        }
    }
    return path;
}

} // namespace

bool LocalCommandTable::isPlayerAction(const std::string& code) {
    // Unknown codes count as player actions too, since only these three are excluded.
    return code != "CG" && code != "BR" && code != "CE";
}

void LocalCommandTable::run(const std::string& code, const json& body, int own, int controlled, std::int64_t now) {
    // With no engine callback set, or one that returns null, nothing is delivered, not even a ping
    // reply.
    battle::BattleEngine* current = engine ? engine() : nullptr;
    if (current == nullptr) {
        return;
    }
    if (code == "CG") {
        // Ping reply built only from the body, with missing coordinates giving -1; the engine is
        // not asked.
        deliver("BG" + dumpJson(json{{"f", own},
                                     {"x", intMember(body, "x", -1)},
                                     {"y", intMember(body, "y", -1)},
                                     {"kind", intMember(body, "kind", 0)}}));
        return;
    }
    if (code == "BR") {
        // Pending events go out before the snapshot, so nothing older than the snapshot arrives
        // after it.
        flush();
        deliverSnapshot(own, now);
        return;
    }
    battle::CommandResult result;
    if (code == "CE") {
        result = current->emote(own, intMember(body, "id", -1), now);
    } else if (code == "CL") {
        result = current->cast(controlled, intMember(body, "slot", -1),
                               battle::Cell(intMember(body, "x", 0), intMember(body, "y", 0)), now);
    } else if (code == "Cm") {
        result = current->move(controlled, pathMember(body), now);
    } else if (code == "Ct") {
        result = current->endTurn(controlled, now);
    } else if (code == "CP") {
        result = current->place(own, battle::Cell(intMember(body, "x", 0), intMember(body, "y", 0)));
    } else if (code == "Cs") {
        result = current->setReady(own, boolMember(body, "ready", true), now);
    } else {
        // Unknown codes are refused like an engine refusal, so they still get an "ER" line.
        result = battle::CommandResult::refused(kUnknownAction);
    }
    if (!result.ok) {
        // The refusal goes first; any events the engine queued anyway still follow in the flush
        // below.
        deliver("ER" + dumpJson(json{{"op", code}, {"message", result.error}}));
    }
    flush();
}

bool LocalCommandTable::flush() {
    battle::BattleEngine* current = engine ? engine() : nullptr;
    // No pending events means no "BV" line at all, and false.
    if (current == nullptr || current->pending.empty()) {
        return false;
    }
    json batch = current->takeEvents();
    bool ended = false;
    json& events = batch["ev"];
    if (events.is_array()) {
        // erase returns the next element, so the iterator advances by hand only when nothing was
        // removed.
        for (auto it = events.begin(); it != events.end();) {
            const auto type = it->is_object() ? it->find("t") : it->end();
            // Entries that are not objects or lack a string "t" are kept as they are.
            const bool isEnd = it->is_object() && type != it->end() && type->is_string() && type->get<std::string>() == "end";
            if (isEnd) {
                ended = true;
                // ended stays true even when the event is removed, so onBattleEnded still runs.
                if (swallowEnd) {
                    it = events.erase(it);
                    continue;
                }
            }
            ++it;
        }
    }
    deliver("BV" + dumpJson(batch));
    // The callback runs after delivery, so the screen already has the final batch when it reacts.
    if (ended && onBattleEnded) {
        onBattleEnded();
    }
    return ended;
}

void LocalCommandTable::deliverSnapshot(int viewer, std::int64_t now) {
    battle::BattleEngine* current = engine ? engine() : nullptr;
    if (current == nullptr) {
        return;
    }
    deliver("BI" + dumpJson(current->snapshot(viewer, now)));
}

} // namespace sk
