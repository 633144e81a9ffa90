/*
 * Reads one element of the "RL" list into a ReplayEntry using the jsonfields readers.
 */
#include "client/admin/ReplayEntry.h"

#include "client/admin/JsonFields.h"

#include <nlohmann/json.hpp>

namespace sk {

bool ReplayEntry::read(const nlohmann::json& value, ReplayEntry& out, std::string& error) {
    using namespace jsonfields;
    // `out` is reset first, so after a failure the unread fields keep their defaults. The && chain
    // stops at the first bad key, and `error` names only that one.
    out = ReplayEntry();
    if (!value.is_object()) {
        error = "entree qui n'est pas un objet";
        return false;
    }
    return readText(value, "id", out.id, error) && readText(value, "date", out.date, error) &&
           readText(value, "title", out.title, error) && readTextList(value, "teams", out.teams, error) &&
           readBool(value, "complete", out.complete, error) && readInt(value, "winner", out.winner, error) &&
           readText(value, "reason", out.reason, error) && readInt(value, "rounds", out.rounds, error);
}

} // namespace sk
