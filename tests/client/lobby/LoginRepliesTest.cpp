/*
 * Tests the pure functions behind the login replies. readReply turns a server line into a route, a
 * map number and a body, and makesPlayer sorts routes into player screens and others.
 * solvedPuzzlesLine builds the puzzle report, credentialsProblem refuses line breaks in the typed
 * fields, and readVersionRefusal builds the mismatch message with an optional download address.
 * Each test walks a table of inputs and tags every failed expectation with the input, so the
 * failing row is named.
 */
#include "client/lobby/LoginReplies.h"

#include "client/ui/String.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using sk::login::Route;

// The first two letters pick the route and the rest is the body. The map number comes from the
// leading digits of the body: "HG12x" gives 12, while "HGabc" and a bare "HG" give 0 but still
// route to Battle.
TEST(LoginReplies, EachReplyNamesItsRouteAndHGItsMap) {
    struct Case {
        std::string line;
        Route route;
        int mapId;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"HG7", Route::Battle, 7, "7"},
        {"HG", Route::Battle, 0, ""},
        {"HGabc", Route::Battle, 0, "abc"},
        {"HG12x", Route::Battle, 12, "12x"},
        {R"(HC{"ban":10})", Route::ClassSelection, 0, R"({"ban":10})"},
        {"HS", Route::Spectator, 0, ""},
        {"AD", Route::Admin, 0, ""},
        {"HW", Route::WaitingRoom, 0, ""},
        {"HV{}", Route::VersionRefused, 0, "{}"},
        {"HK", Route::Refused, 0, ""},
        {"PS a,1", Route::Ignored, 0, " a,1"},
        {"H", Route::Ignored, 0, ""},
        {"", Route::Ignored, 0, ""},
    };
    for (const Case& c : cases) {
        const sk::login::Reply reply = sk::login::readReply(c.line);
        EXPECT_EQ(reply.route, c.route) << c.line;
        EXPECT_EQ(reply.mapId, c.mapId) << c.line;
        // Lines with an unknown prefix, and lines shorter than two letters, are Ignored; their
        // body is not compared, so readReply may leave anything there.
        if (c.route != Route::Ignored) {
            EXPECT_EQ(reply.body, c.body) << c.line;
        }
    }
    // Only Battle, ClassSelection and WaitingRoom count as a player's screen; every other route,
    // Ignored included, does not.
    for (Route route : {Route::Battle, Route::ClassSelection, Route::WaitingRoom}) {
        EXPECT_TRUE(sk::login::makesPlayer(route));
    }
    for (Route route : {Route::Spectator, Route::Admin, Route::VersionRefused, Route::Refused, Route::Ignored}) {
        EXPECT_FALSE(sk::login::makesPlayer(route));
    }
}

// An empty set gives an empty string, so there is nothing to send. The ids come out sorted
// ("3","1" gives "1","3"), and a quote is escaped as JSON requires.
TEST(LoginReplies, SolvedPuzzlesAreReportedOnlyWhenThereAreSome) {
    EXPECT_EQ(sk::login::solvedPuzzlesLine({}), "");
    EXPECT_EQ(sk::login::solvedPuzzlesLine({"3", "1"}), R"(PZ{"solved":["1","3"]})");
    EXPECT_EQ(sk::login::solvedPuzzlesLine({"a\"b"}), R"(PZ{"solved":["a\"b"]})");
}

// Only CR or LF refuse, with exactly kLineBreakInField; anything else gives an empty string.
// Spaces, semicolons and empty fields pass, even though the login line "HGbob;pw;v8" separates its
// fields with ';'.
TEST(LoginReplies, LineBreaksInEitherFieldRefuseTheLogin) {
    const std::string refusal = sk::login::kLineBreakInField;
    const struct {
        std::string login;
        std::string password;
        bool refused;
    } cases[] = {
        {"alice", "secret", false},
        {"", "", false},
        {"al ice", "se;cret", false},
        {"alice\n", "secret", true},
        {"alice", "sec\rret", true},
        {"alice", "secret\nHK", true},
        {"\r\n", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sk::login::credentialsProblem(c.login, c.password), c.refused ? refusal : "") << c.login;
    }
}

TEST(LoginReplies, VersionRefusalOffersADownloadOnlyForASafeAddress) {
    const std::string mismatch = "Ce jeu (version 7) ne correspond pas au serveur (version 8).";
    struct Case {
        std::string body;
        std::string address;  // empty: no download offered
    };
    const std::vector<Case> cases = {
        {R"({"client":7,"server":8})", "http://jeu.example:8080/telecharger.html"},
        {R"({"client":7,"server":8,"page":"/v/skarnel.zip","httpPort":80})", "http://jeu.example:80/v/skarnel.zip"},
        {R"({"client":7,"server":8,"page":"/a b"})", ""},
        {R"({"client":7,"server":8,"page":"/a\nb"})", ""},
        {R"({"client":7,"server":8,"page":"/a\u0007"})", ""},
        {R"({"client":7,"server":8,"page":"@evil.example/"})", ""},
        {R"({"client":7,"server":8,"page":".evil.example/"})", ""},
        {R"({"client":7,"server":8,"page":""})", ""},
        {R"({"client":7,"server":8,"httpPort":0})", ""},
        {R"({"client":7,"server":8,"httpPort":65536})", ""},
        {R"({"client":7,"server":8,"httpPort":-80})", ""},
    };
    for (const Case& c : cases) {
        const auto refusal = sk::login::readVersionRefusal(c.body, "jeu.example");
        ASSERT_TRUE(refusal.has_value()) << c.body;
        EXPECT_EQ(refusal->downloadAddress, c.address) << c.body;
        // The message always begins with the mismatch sentence; a second line naming the address
        // is added only when an address is offered.
        const std::string expected =
            c.address.empty() ? mismatch : mismatch + "\nTéléchargez la nouvelle version : " + c.address;
        EXPECT_EQ(ui::toUtf8(refusal->message), expected) << c.body;
    }
}

// A body that is not a JSON object (empty, array, number, truncated, null) gives no refusal at
// all. An object whose known field has the wrong type, such as a string port or a fractional
// client version, throws std::runtime_error instead.
TEST(LoginReplies, VersionRefusalThatIsNotAnObjectIsIgnoredAndAWrongTypeIsRefused) {
    for (const std::string body : {"", "[]", "7", "{", "null"}) {
        EXPECT_FALSE(sk::login::readVersionRefusal(body, "h").has_value()) << body;
    }
    for (const std::string body : {R"({"page":7})", R"({"httpPort":"80"})", R"({"client":1.5})", R"({"server":[]})"}) {
        EXPECT_THROW(sk::login::readVersionRefusal(body, "h"), std::runtime_error) << body;
    }
}

} // namespace
