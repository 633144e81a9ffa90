#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sk {

// The 14 settings of a tournament, as the form edits them.
struct TournamentSettings {
    std::string format = "POOLS_THEN_BRACKET";
    int poolCount = 2;
    int qualifiersPerPool = 2;
    bool thirdPlaceMatch = true;
    bool grandFinalReset = true;
    int swissRounds = 0;
    int swissTopCut = 0;
    std::string mode = "KO";
    int zonePoints = 5;
    int maxTalents = 3;
    int shrinkRound = 12;
    std::string bans = "NONE";
    std::string maps = "CLASSIC";
    bool bonuses = false;

    // Missing keys take their defaults; "mode", "bans" and "maps" keep only their
    // known codes. Throws on a value of the wrong kind.
    static TournamentSettings fromJson(const nlohmann::json& settings);
    // All 14 keys.
    nlohmann::json toJson() const;
};

struct TournamentMatch {
    int id = 0;
    int teamA = 0;
    int teamB = 0;
    std::string status;
    bool hasResult = false;
    int winner = 0;
    std::string reason;
};

struct StandingsRow {
    int team = 0;
    int points = 0;
};

struct StandingsGroup {
    std::string title;
    std::vector<StandingsRow> rows;
};

struct RankingEntry {
    int rank = 0;
    int team = 0;
};

// One tournament as the server sends it ("UT", and each element of "UL").
struct TournamentRecord {
    static constexpr std::size_t kMaxTournaments = 256;
    static constexpr std::size_t kMaxTeams = 512;
    static constexpr std::size_t kMaxMatches = 2048;

    int id = 0;
    std::string name;
    std::string format;
    std::string status;
    bool paused = false;
    TournamentSettings settings;
    std::vector<int> teams;
    std::map<std::string, std::string> teamNames;
    std::vector<TournamentMatch> matches;
    std::map<std::string, std::string> labels;
    std::vector<StandingsGroup> standings;
    std::vector<RankingEntry> ranking;

    const TournamentMatch* findMatch(int matchId) const;
};

// Throws on a body that is not an object or a value of the wrong kind.
TournamentRecord parseTournamentRecord(const nlohmann::json& body);
// The "tournaments" of a "UL" body.
std::vector<TournamentRecord> parseTournamentList(const nlohmann::json& body);

// French texts of codes.
std::string tournamentFormatLabel(const std::string& format);
std::string tournamentStatusText(const std::string& status);
std::string resultReasonLabel(const std::string& reason);

} // namespace sk
