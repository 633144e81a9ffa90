/*
 * Reads one "sessions" element, resetting `out` first so absent keys keep their defaults, and
 * stops at the first key of the wrong kind, whose reason is left in `error`.
 */
#include "client/admin/LiveSessionEntry.h"

#include "client/admin/JsonFields.h"

#include <nlohmann/json.hpp>

namespace sk {

bool LiveSessionEntry::read(const nlohmann::json& value, LiveSessionEntry& out, std::string& error) {
    using namespace jsonfields;
    out = LiveSessionEntry();
    if (!value.is_object()) {
        error = "entree qui n'est pas un objet";
        return false;
    }
    // One number and one flag serve both hit-point keys; readNumber clears `present` on each call,
    // so hp2 is set only when its own key is present.
    double hp = 0;
    bool present = false;
    if (!readInt(value, "session", out.session, error) || !readText(value, "name", out.name, error) ||
        !readTextList(value, "teams", out.teams, error) || !readText(value, "phase", out.phase, error) ||
        !readInt(value, "round", out.round, error) || !readInt(value, "spectators", out.spectators, error) ||
        !readInt(value, "tournament", out.tournament, error) || !readInt(value, "match", out.match, error)) {
        return false;
    }
    if (!readNumber(value, "hp1", hp, present, error)) {
        return false;
    }
    if (present) {
        // Stored as received, neither rounded nor bounded; percentText does that when the cell is
        // shown.
        out.hp1 = hp;
    }
    if (!readNumber(value, "hp2", hp, present, error)) {
        return false;
    }
    if (present) {
        out.hp2 = hp;
    }
    return true;
}

} // namespace sk
