/*
 * Reads one "HL" element into a HighlightEntry, starting from defaults so that missing keys keep
 * them.
 */
#include "client/admin/HighlightEntry.h"

#include "client/admin/JsonFields.h"

#include <nlohmann/json.hpp>

namespace sk {

bool HighlightEntry::read(const nlohmann::json& value, HighlightEntry& out, std::string& error) {
    using namespace jsonfields;
    out = HighlightEntry();
    if (!value.is_object()) {
        error = "entree qui n'est pas un objet";
        return false;
    }
    // The && chain stops at the first key of the wrong kind, whose reason stays in `error`; keys
    // read before it are already stored in `out`.
    return readBool(value, "live", out.live, error) && readInt(value, "session", out.session, error) &&
           readText(value, "replay", out.replay, error) && readInt(value, "from", out.from, error) &&
           readInt(value, "to", out.to, error) && readText(value, "title", out.title, error) &&
           readInt(value, "score", out.score, error) && readInt(value, "age", out.age, error);
}

} // namespace sk
