#pragma once

// Comparison of a client mirror with the engine it follows.
//
// Take both snapshots with the same arguments (same map, batch number, viewer
// and milliseconds), e.g. engine.state.toJson(engine.map, 0, -1, 0) and
// mirror.toJson(engine.map, 0, -1, 0), at a batch boundary, call
// normaliseMirrorSnapshot, then compare the two whole documents. Members that
// no snapshot carries (turn index, deadlines, first blood, uid counter,
// per-target cast counters, effect bonuses, glyph effects) are left out by the
// snapshot itself.
//
// The mirror is allowed to differ from the engine in exactly these members,
// because no event carries the engine's change:
//   1. "round" after an end by the zone objective or the round limit: the
//      engine raised the round when the turn order wrapped and ended the fight
//      before any "turn" event, and "end" does not set the mirror's round. The
//      mirror shows the engine's round minus one (or the same round when the
//      mirror was rebuilt from a snapshot after the end).
//   2. "turns" and "skip" of the effects of a fighter out of the fight: a
//      fighter that dies during its own turn has its effects aged at the end
//      of that turn without an "endturn" (only the expired ones leave, with
//      "effect-"). Each such effect in the mirror has either one turn more, or
//      its skip flag still set with the same turns.
//   3. "bank" of every fighter: the reserve used up by an overrunning turn is
//      seen only at that fighter's next "timer", so the mirror's reserve is at
//      least the engine's; a "timer" of a turn run on the disconnected length
//      reports a reserve of 0, which the mirror then shows as 0.
//   4. "record" of every fighter while the fight runs: fight records and
//      achievements travel only in "end". From the end on they must match.
//   5. "ap", "mp" and "cooldowns" of the fighter whose turn start ended the
//      fight: see normaliseEndAtTurnStart, which needs the last batch.
//
// Nothing else is changed. Differences of an unexpected shape in these members
// are returned as texts (empty when all differences were of the allowed kind);
// the members are brought to the engine's values either way so that the
// final whole-document comparison reports everything else.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace sk::battle::mirrortest {

inline std::vector<std::string> normaliseMirrorSnapshot(const nlohmann::json& engine, nlohmann::json& mirror)
{
    std::vector<std::string> unexpected;
    auto note = [&unexpected](const std::string& what, const nlohmann::json& engineValue,
                              const nlohmann::json& mirrorValue) {
        unexpected.push_back(what + ": engine " + engineValue.dump() + ", mirror " + mirrorValue.dump());
    };

    const bool ended = engine.value("phase", "") == "ENDED";
    const std::string reason = engine.value("reason", "");
    if (ended && (reason == "OBJECTIVE" || reason == "ROUND_LIMIT") && mirror.contains("round")) {
        const auto engineRound = engine["round"].get<std::int64_t>();
        const auto mirrorRound = mirror["round"].get<std::int64_t>();
        if (mirrorRound != engineRound && mirrorRound != engineRound - 1) {
            note("round", engine["round"], mirror["round"]);
        }
        mirror["round"] = engine["round"];
    }

    if (!engine.contains("fighters") || !mirror.contains("fighters") ||
        engine["fighters"].size() != mirror["fighters"].size()) {
        return unexpected;
    }
    for (std::size_t i = 0; i < engine["fighters"].size(); ++i) {
        const nlohmann::json& engineFighter = engine["fighters"][i];
        nlohmann::json& mirrorFighter = mirror["fighters"][i];
        const std::string who = "fighter " + engineFighter.value("id", nlohmann::json()).dump();

        const auto engineBank = engineFighter["bank"].get<std::int64_t>();
        const auto mirrorBank = mirrorFighter["bank"].get<std::int64_t>();
        if (mirrorBank < engineBank && mirrorBank != 0) {
            note(who + " bank", engineFighter["bank"], mirrorFighter["bank"]);
        }
        mirrorFighter["bank"] = engineFighter["bank"];

        if (!ended) {
            mirrorFighter["record"] = engineFighter["record"];
        }

        if (engineFighter.value("alive", true)) {
            continue;
        }
        const nlohmann::json& engineEffects = engineFighter["effects"];
        nlohmann::json& mirrorEffects = mirrorFighter["effects"];
        if (engineEffects.size() != mirrorEffects.size()) {
            continue;
        }
        for (std::size_t e = 0; e < engineEffects.size(); ++e) {
            const nlohmann::json& aged = engineEffects[e];
            nlohmann::json& kept = mirrorEffects[e];
            if (aged["uid"] != kept["uid"]) {
                continue;
            }
            const auto agedTurns = aged["turns"].get<std::int64_t>();
            const auto keptTurns = kept["turns"].get<std::int64_t>();
            const bool same = agedTurns == keptTurns && aged["skip"] == kept["skip"];
            const bool skipSpared = agedTurns == keptTurns && kept["skip"] == true && aged["skip"] == false;
            const bool turnLost = keptTurns == agedTurns + 1 && kept["skip"] == false && aged["skip"] == false;
            if (!same && !skipSpared && !turnLost) {
                note(who + " effect " + aged["uid"].dump(), aged, kept);
            }
            kept["turns"] = aged["turns"];
            kept["skip"] = aged["skip"];
        }
    }
    return unexpected;
}

// When the fight ends at the start of a turn (the fighter's own damage over
// time, glyphs, cell or sudden death finish it), the engine has already given
// that fighter its action and movement points and lowered its cooldowns, but
// ends the fight before the "stats" event that would carry them, so the mirror
// keeps the values of that fighter's previous turn. Nothing else of the
// fighter may differ. Brings those three members to the engine's values when
// the last batch ended the fight that way.
inline void normaliseEndAtTurnStart(const nlohmann::json& engine, nlohmann::json& mirror, const nlohmann::json& lastBatch)
{
    if (engine.value("phase", "") != "ENDED" || !lastBatch.contains("ev")) {
        return;
    }
    int turnOf = -1;
    for (const nlohmann::json& event : lastBatch["ev"]) {
        const std::string kind = event.value("t", "");
        if (kind == "end") {
            break;
        }
        if (kind == "turn") {
            turnOf = event.value("f", -1);
        } else if (kind == "stats" && event.value("f", -1) == turnOf) {
            turnOf = -1;
        }
    }
    if (turnOf < 0) {
        return;
    }
    for (std::size_t i = 0; i < engine["fighters"].size() && i < mirror["fighters"].size(); ++i) {
        if (engine["fighters"][i].value("id", -2) == turnOf) {
            for (const char* key : {"ap", "mp", "cooldowns"}) {
                mirror["fighters"][i][key] = engine["fighters"][i][key];
            }
        }
    }
}

} // namespace sk::battle::mirrortest
