/*
 * Parses the server's tournament bodies into TournamentRecord values and turns codes into French
 * display texts. parseTournamentList calls parseTournamentRecord for each element, which reads the
 * settings through TournamentSettings::fromJson and the matches, labels, standings and ranking
 * through the AdminJson readers. Every array and map is read with a size cap from
 * TournamentRecord. A value of the wrong kind throws, which aborts the whole record or list. The
 * three text functions pass unknown codes through unchanged.
 */
#include "client/admin/TournamentRecord.h"

#include "client/admin/AdminJson.h"

#include <stdexcept>

namespace sk {

namespace {

// Returns the code if it is one of the known ones, otherwise the fallback. For example "ZONE" is
// kept, but "zone" or an empty code becomes "KO".
std::string keepCode(const std::string& code, std::initializer_list<const char*> known, const char* fallback) {
    for (const char* candidate : known) {
        if (code == candidate) {
            return code;
        }
    }
    return fallback;
}

// Reads an object of strings, throwing when it has more than cap entries or when any value is not
// a string.
std::map<std::string, std::string> stringMap(const nlohmann::json& object, const char* key, std::size_t cap) {
    std::map<std::string, std::string> result;
    const nlohmann::json& values = jsonObject(object, key);
    if (values.size() > cap) {
        throw std::runtime_error(std::string("cle \"") + key + "\" : trop d'elements");
    }
    for (const auto& [name, value] : values.items()) {
        if (!value.is_string()) {
            throw std::runtime_error(std::string("cle \"") + key + "\" : texte attendu");
        }
        result.emplace(name, value.get<std::string>());
    }
    return result;
}

} // namespace

// Each key falls back to the default already in r when missing. The three coded keys are read
// without a default and then narrowed by keepCode.
TournamentSettings TournamentSettings::fromJson(const nlohmann::json& s) {
    requireObject(s, "settings");
    TournamentSettings r;
    r.format = jsonString(s, "format", r.format);
    r.poolCount = jsonInt(s, "poolCount", r.poolCount);
    r.qualifiersPerPool = jsonInt(s, "qualifiersPerPool", r.qualifiersPerPool);
    r.thirdPlaceMatch = jsonBool(s, "thirdPlaceMatch", r.thirdPlaceMatch);
    r.grandFinalReset = jsonBool(s, "grandFinalReset", r.grandFinalReset);
    r.swissRounds = jsonInt(s, "swissRounds", r.swissRounds);
    r.swissTopCut = jsonInt(s, "swissTopCut", r.swissTopCut);
    r.mode = keepCode(jsonString(s, "mode"), {"KO", "ZONE"}, "KO");
    r.zonePoints = jsonInt(s, "zonePoints", r.zonePoints);
    r.maxTalents = jsonInt(s, "maxTalents", r.maxTalents);
    r.shrinkRound = jsonInt(s, "shrinkRound", r.shrinkRound);
    r.bans = keepCode(jsonString(s, "bans"), {"NONE", "FINALS", "ALL"}, "NONE");
    r.maps = keepCode(jsonString(s, "maps"), {"CLASSIC", "SPECIAL", "ALL"}, "CLASSIC");
    r.bonuses = jsonBool(s, "bonuses", r.bonuses);
    return r;
}

nlohmann::json TournamentSettings::toJson() const {
    return {{"bans", bans},
            {"bonuses", bonuses},
            {"format", format},
            {"grandFinalReset", grandFinalReset},
            {"maps", maps},
            {"maxTalents", maxTalents},
            {"mode", mode},
            {"poolCount", poolCount},
            {"qualifiersPerPool", qualifiersPerPool},
            {"shrinkRound", shrinkRound},
            {"swissRounds", swissRounds},
            {"swissTopCut", swissTopCut},
            {"thirdPlaceMatch", thirdPlaceMatch},
            {"zonePoints", zonePoints}};
}

// Scans every match: with duplicate ids the last one wins, and nullptr means no match has that id.
const TournamentMatch* TournamentRecord::findMatch(int matchId) const {
    const TournamentMatch* found = nullptr;
    for (const TournamentMatch& match : matches) {
        if (match.id == matchId) {
            found = &match;
        }
    }
    return found;
}

TournamentRecord parseTournamentRecord(const nlohmann::json& body) {
    requireObject(body, "tournoi");
    TournamentRecord r;
    r.id = jsonInt(body, "id");
    r.name = jsonString(body, "name");
    r.format = jsonString(body, "format");
    r.status = jsonString(body, "status");
    r.paused = jsonBool(body, "paused", false);
    r.settings = TournamentSettings::fromJson(jsonObject(body, "settings"));
    for (const auto& team : jsonArray(body, "teams", TournamentRecord::kMaxTeams)) {
        // Wraps each element in a one-key object so that jsonInt's type check applies to bare
        // array elements too.
        r.teams.push_back(jsonInt(nlohmann::json{{"team", team}}, "team"));
    }
    r.teamNames = stringMap(body, "teamNames", TournamentRecord::kMaxTeams);
    for (const auto& match : jsonArray(body, "matches", TournamentRecord::kMaxMatches)) {
        requireObject(match, "match");
        TournamentMatch m;
        m.id = jsonInt(match, "id");
        m.teamA = jsonInt(match, "teamA");
        m.teamB = jsonInt(match, "teamB");
        m.status = jsonString(match, "status");
        // The result is optional; without it, hasResult stays false and winner stays 0.
        if (match.contains("result")) {
            const auto& result = jsonObject(match, "result");
            m.hasResult = true;
            m.winner = jsonInt(result, "winner");
            m.reason = jsonString(result, "reason");
        }
        r.matches.push_back(std::move(m));
    }
    r.labels = stringMap(body, "labels", TournamentRecord::kMaxMatches);
    for (const auto& group : jsonArray(body, "standings", TournamentRecord::kMaxTeams)) {
        requireObject(group, "poule");
        StandingsGroup g;
        g.title = jsonString(group, "title");
        for (const auto& row : jsonArray(group, "rows", TournamentRecord::kMaxTeams)) {
            requireObject(row, "ligne");
            g.rows.push_back({jsonInt(row, "team"), jsonInt(row, "points")});
        }
        r.standings.push_back(std::move(g));
    }
    // A missing or null ranking leaves the ranking empty.
    if (body.contains("ranking") && !body["ranking"].is_null()) {
        for (const auto& entry : jsonArray(body, "ranking", TournamentRecord::kMaxTeams)) {
            requireObject(entry, "classement");
            r.ranking.push_back({jsonInt(entry, "rank"), jsonInt(entry, "team")});
        }
    }
    return r;
}

std::vector<TournamentRecord> parseTournamentList(const nlohmann::json& body) {
    requireObject(body, "UL");
    std::vector<TournamentRecord> result;
    for (const auto& tournament : jsonArray(body, "tournaments", TournamentRecord::kMaxTournaments)) {
        result.push_back(parseTournamentRecord(tournament));
    }
    return result;
}

std::string tournamentFormatLabel(const std::string& format) {
    if (format == "POOLS_THEN_BRACKET") {
        return "Poules + phase finale";
    }
    if (format == "DOUBLE_ELIMINATION") {
        return "Double élimination";
    }
    if (format == "SWISS") {
        return "Suisse";
    }
    return format;
}

// Covers both tournament statuses (DRAFT, RUNNING, FINISHED) and match statuses (PENDING, READY,
// IN_PROGRESS, DONE), since the details use it for both.
std::string tournamentStatusText(const std::string& status) {
    static const std::map<std::string, std::string> kTexts = {
        {"DRAFT", "Préparation"}, {"RUNNING", "En cours"},     {"FINISHED", "Terminé"}, {"PENDING", "En attente"},
        {"READY", "Prêt"},        {"IN_PROGRESS", "En cours"}, {"DONE", "Terminé"}};
    const auto it = kTexts.find(status);
    return it == kTexts.end() ? status : it->second;
}

std::string resultReasonLabel(const std::string& reason) {
    static const std::map<std::string, std::string> kTexts = {
        {"KO", "KO"},           {"ROUND_LIMIT", "décision PV"}, {"OBJECTIVE", "zone"}, {"FORFEIT", "forfait"},
        {"SURRENDER", "abandon"}, {"ADMIN", "arbitrage"},         {"BYE", "exempt"}};
    const auto it = kTexts.find(reason);
    return it == kTexts.end() ? reason : it->second;
}

} // namespace sk
