/*
 * Tests a lobby board that reads the server's JSON bodies (team lists, incoming challenges,
 * verdicts) and answers with outgoing lines plus a status text and colour. The board keeps the
 * team rows, a closed-board notice, the incoming-challenge box with its countdown, and the last
 * status. The tests call readTeamList, challenge, readIncoming, tick, answer and readVerdict in
 * order and check the rows, the returned lines and the status after each call. A malformed body
 * throws std::runtime_error and leaves the board as it was.
 */
#include "client/lobby/ChallengeBoard.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using sk::ChallengeBoard;
using nlohmann::json;
using Row = std::vector<std::string>;

// Refusals and expiry use this colour, and a sent challenge uses the next one; the tests compare
// them by exact value.
const sf::Color kWarning(255, 200, 120);
const sf::Color kPending(200, 220, 255);

// Three teams: one allowed with two players online, one refused with a reason, and one with only
// an id and a name, which shows what missing members default to.
json teamList() {
    return json::parse(R"({"teams":[
        {"id":4,"name":"Les Lames","online":["ana","bo"],"allowed":true},
        {"id":9,"name":"Brume","online":[],"allowed":false,"reason":"Déjà en match"},
        {"id":2,"name":"Écho"}]})");
}

// readTeamList takes the row selected before the call and returns the row where that same team id
// now sits, or -1 when it is gone.
TEST(ChallengeBoard, TeamListFillsTheRowsAndKeepsTheSelectedTeam) {
    ChallengeBoard board;
    EXPECT_EQ(board.readTeamList(teamList(), -1), -1);
    ASSERT_EQ(board.teams().size(), 3u);
    // A row is the name, the online players joined by ", " ("aucun" when there are none), then
    // "oui" for an allowed team or else the refusal reason.
    EXPECT_EQ(ChallengeBoard::rowOf(board.teams()[0]), (Row{"Les Lames", "ana, bo", "oui"}));
    EXPECT_EQ(ChallengeBoard::rowOf(board.teams()[1]), (Row{"Brume", "aucun", "Déjà en match"}));
    // A team with neither "allowed" nor "reason" gets an empty third column, not "oui".
    EXPECT_EQ(ChallengeBoard::rowOf(board.teams()[2]), (Row{"Écho", "aucun", ""}));

    // "Brume" (row 1) moves to row 0; then it is gone.
    EXPECT_EQ(board.readTeamList(json::parse(R"({"teams":[{"id":9},{"id":4}]})"), 1), 0);
    // Team 9 was selected at row 0 and is missing from this list, so the selection becomes -1.
    EXPECT_EQ(board.readTeamList(json::parse(R"({"teams":[{"id":4}]})"), 0), -1);
    // A body with "closed" empties the rows and keeps the notice, so no selection can survive it.
    EXPECT_EQ(board.readTeamList(json::parse(R"({"closed":"Tournoi en cours"})"), 0), -1);
    EXPECT_TRUE(board.teams().empty());
    EXPECT_EQ(board.closed(), "Tournoi en cours");
    // A body without "closed" clears the notice; an empty object is a valid list and does not
    // throw.
    board.readTeamList(json::object(), -1);
    EXPECT_EQ(board.closed(), "");
}

TEST(ChallengeBoard, MalformedTeamListIsRefusedWholeAndChangesNothing) {
    ChallengeBoard board;
    board.readTeamList(teamList(), -1);
    // Each body breaks one rule: teams not an array, an entry not an object, an id or "allowed" of
    // the wrong type, "online" not an array of strings, "closed" not a string. In one body only
    // the second entry is wrong, and the whole list is still refused.
    for (const char* text : {R"({"teams":{}})", R"({"teams":[7]})", R"({"teams":[{"id":"4"}]})",
                             R"({"teams":[{"id":1},{"online":[3]}]})", R"({"teams":[{"online":"ana"}]})",
                             R"({"teams":[{"allowed":1}]})", R"({"closed":false})"}) {
        EXPECT_THROW(board.readTeamList(json::parse(text), 0), std::runtime_error) << text;
        // The earlier three rows are still there: a refused list replaces nothing.
        EXPECT_EQ(board.teams().size(), 3u) << text;
    }
}

// 2000 entries, each with only an id and three players online, are accepted but cut to kMaxTeams
// rows.
TEST(ChallengeBoard, HugeTeamListsAreCapped) {
    json body = {{"teams", json::array()}};
    for (int i = 0; i < 2000; ++i) {
        body["teams"].push_back({{"id", i}, {"online", json::array({"a", "b", "c"})}});
    }
    ChallengeBoard board;
    board.readTeamList(body, -1);
    EXPECT_EQ(board.teams().size(), ChallengeBoard::kMaxTeams);
}

TEST(ChallengeBoard, ChallengeGoesOutOnlyForAnAllowedTeam) {
    ChallengeBoard board;
    board.readTeamList(teamList(), -1);
    // For each case: the row clicked, the line sent (none when refused), and the status text and
    // colour left after the call.
    const struct {
        int row;
        std::optional<std::string> line;
        std::string status;
        sf::Color colour;
    } cases[] = {
        {-1, std::nullopt, "Choisissez une équipe dans la liste.", kWarning},
        {3, std::nullopt, "Choisissez une équipe dans la liste.", kWarning},
        {1, std::nullopt, "Déjà en match", kWarning},
        {0, R"(DD{"team":4})", "Défi envoyé à Les Lames...", kPending},
    };
    // Every call sets a status, refusals included. Row -1 and row 3, which is past the three rows,
    // get the same prompt.
    for (const auto& c : cases) {
        EXPECT_EQ(board.challenge(c.row), c.line) << c.row;
        ASSERT_TRUE(board.status().has_value());
        EXPECT_EQ(board.status()->text, c.status);
        EXPECT_EQ(board.status()->colour, c.colour);
    }
}

// Without "seconds" in the body, the box counts down from 30.
TEST(ChallengeBoard, IncomingChallengeCountsDownAndExpiresWithoutAnswer) {
    ChallengeBoard board;
    board.readIncoming(json::parse(R"({"from":9,"name":"Brume"})"));
    EXPECT_TRUE(board.boxVisible());
    EXPECT_FLOAT_EQ(board.secondsLeft(), 30.f);
    // 73 × 0.4 = 29.2 s, which leaves 0.8 s. The text below shows "1 s", so the shown seconds
    // round up.
    for (int i = 0; i < 73; ++i) {
        board.tick(0.4f);  // 29.2 seconds
    }
    EXPECT_TRUE(board.boxVisible());
    EXPECT_EQ(board.boxText(), "Brume vous défie pour un match amical !\nRéponse avant 1 s (le premier de l'équipe qui répond décide).");
    // One more second takes the count below zero: the box closes and the expiry status names the
    // challenger.
    board.tick(1.f);
    EXPECT_FALSE(board.boxVisible());
    EXPECT_EQ(board.status()->text, "Défi de Brume expiré.");
    EXPECT_EQ(board.status()->colour, kWarning);

    // A member of the wrong type (a string id, a numeric name, string seconds) throws.
    for (const char* text : {R"({"from":"9"})", R"({"name":3})", R"({"seconds":"30"})"}) {
        EXPECT_THROW(board.readIncoming(json::parse(text)), std::runtime_error) << text;
    }
}

TEST(ChallengeBoard, AnswersAndVerdicts) {
    ChallengeBoard board;
    board.readIncoming(json::parse(R"({"from":9,"name":"Brume","seconds":12})"));
    // Answering closes the box. The next answer still sends the same "from" id, so the
    // challenger's id is kept after the box closes.
    EXPECT_EQ(board.answer(true), R"(DA{"accept":true,"from":9})");
    EXPECT_FALSE(board.boxVisible());
    EXPECT_EQ(board.status()->text, "Défi accepté : le match se prépare...");
    EXPECT_EQ(board.answer(false), R"(DA{"accept":false,"from":9})");
    EXPECT_EQ(board.status()->text, "Défi refusé.");

    // A verdict about another team leaves the box open but is still shown.
    board.readIncoming(json::parse(R"({"from":9,"name":"Brume"})"));
    // Every verdict returns "DL{}" and shows its message, in green when "ok" and orange otherwise.
    // The box closes only when the verdict's "from" matches the open challenge (9 here, not 4).
    EXPECT_EQ(board.readVerdict(json::parse(R"({"ok":true,"from":4,"message":"Match prêt"})")), "DL{}");
    EXPECT_TRUE(board.boxVisible());
    EXPECT_EQ(board.status()->text, "Match prêt");
    EXPECT_EQ(board.status()->colour, sf::Color(140, 255, 140));
    EXPECT_EQ(board.readVerdict(json::parse(R"({"ok":false,"from":9,"message":"Refusé"})")), "DL{}");
    EXPECT_FALSE(board.boxVisible());
    EXPECT_EQ(board.status()->colour, sf::Color(255, 160, 120));
}

} // namespace
