// An organiser's session through the real skarnel program against the scripted
// server: login, a team typed and saved with real X input, a tournament created
// from the form and started, a match watched in the battle screen and the way back;
// and several teams registered in a new tournament with Ctrl and Shift clicks.
#include "support/ProgramJourney.h"
#include "tools/FakeServerProcess.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using sktest::FakeServerProcess;
using sktest::ProgramJourney;

// Points of the 1280x720 administration screen (panels from y 180).
constexpr int kTeamNameX = 1000, kTeamNameY = 254;
constexpr int kFieldX = 893, kTagY = 304, kLogin1Y = 363, kPassword1Y = 393, kSaveY = 524;
constexpr int kTournamentTabX = 716, kTabY = 148;
constexpr int kFormSaveX = 96, kFormStartX = 219, kFormButtonY = 661;
constexpr int kFirstMatchX = 600, kFirstMatchY = 292;
constexpr int kWatchX = 1079, kWatchY = 228;
constexpr int kNewTournamentX = 220, kNewTournamentY = 326;
// The tournament form scrolled to its end shows the registered teams' list, five
// rows high: its three teams are its first and last rows.
constexpr int kFormMarginX = 36, kFormMarginY = 520;
constexpr int kTeamRowX = 150, kTopRowY = 521, kBottomRowY = 569;

// Every click waits for the server to have read the program's answer to the
// keepalive sent after the lines the clicked screen needs: the lists the screen
// asks for as it opens, the answer to the saved team, the new tournament's
// record (its start button is enabled only once it is known as a draft), and
// the running tournament's record with the live sessions (its match row and
// the session that "Regarder" opens).
TEST(AdminProgram, OrganiserCreatesATeamAndATournamentStartsItWatchesAMatchAndComesBack) {
    ProgramJourney journey;
    if (!ProgramJourney::possible()) {
        GTEST_SKIP() << "no display or no xdotool";
    }
    const std::string teams =
        R"(TL{"teams":[{"id":1,"name":"Les Loups","tag":"LOU","players":[{"login":"loup1","password":"x"}]},)"
        R"({"id":2,"name":"Orage","tag":"ORA","seed":1,"players":[{"login":"ora1"}]}]})";
    const std::string running =
        R"(UT{"id":5,"name":"Tournoi","status":"RUNNING","teams":[2,1],"teamNames":{"1":"Les Loups","2":"Orage"},)"
        R"("matches":[{"id":1,"teamA":2,"teamB":1,"status":"IN_PROGRESS"}],"labels":{"1":"Finale"}})";
    const std::string script = "expect HGorga;pw;v8\n"
                               "send AD\n"
                               "expect UL{}\nexpect TL\nexpect FL{}\nexpect SL{}\n"
                               "send TL{\"teams\":[]}\n"
                               "send UL{\"tournaments\":[]}\n"
                               "send ZP\nexpect ZQ\n"
                               "expect TC{\"name\":\"Les Loups\",\"players\":[{\"displayName\":\"\",\"login\":\"loup1\","
                               "\"password\":\"T4pe\"},{\"displayName\":\"\",\"login\":\"\"}],\"seed\":0,\"tag\":\"LOU\"}\n"
                               "send TR{\"ok\":true,\"message\":\"Equipe creee.\",\"passwords\":{\"loup1\":\"G3nXq\"}}\n"
                               "send " + teams + "\n"
                               "send ZP\nexpect ZQ\n"
                               "match UC\\{\"name\":\"Tournoi\",\"settings\":\\{.*\"format\":\"POOLS_THEN_BRACKET\".*\\}\n"
                               "send UA{\"ok\":true,\"message\":\"Tournoi cree.\",\"id\":5}\n"
                               "send UL{\"tournaments\":[{\"id\":5,\"name\":\"Tournoi\",\"status\":\"DRAFT\"}]}\n"
                               // Once for the accepted creation, once for the list that
                               // arrives while its record is still awaited.
                               "expect UG{\"id\":5}\nexpect UG{\"id\":5}\n"
                               "send UT{\"id\":5,\"name\":\"Tournoi\",\"status\":\"DRAFT\",\"teams\":[2,1]}\n"
                               "send ZP\nexpect ZQ\n"
                               "expect UB{\"id\":5}\n"
                               "send UA{\"ok\":true,\"message\":\"Tournoi demarre.\",\"id\":5}\n"
                               "send " + running + "\n"
                               "send SL{\"sessions\":[{\"session\":9,\"tournament\":5,\"match\":1,\"phase\":\"FIGHT\"}]}\n"
                               "send ZP\nexpect ZQ\n"
                               "expect SW{\"session\":9}\n"
                               "send HG3\n"
                               // The fight's screen has taken over before it is told to leave.
                               "send ZP\nexpect ZQ\n"
                               "send HW\n"
                               "expect SU{}\n"
                               "expect UL{}\nexpect TL\nexpect FL{}\nexpect SL{}\n"
                               "close\n";
    FakeServerProcess& server = journey.serve(script, 3 * ProgramJourney::kPatience);
    ASSERT_NE(server.port(), 0);
    ASSERT_TRUE(journey.start({"--login", "orga", "--password", "pw", "--admin-tab", "1"}));

    ASSERT_TRUE(journey.keepaliveAnswered(1))
        << "the administration screen never came up with its lists handled\n" << journey.report();
    EXPECT_TRUE(journey.typeInto(kTeamNameX, kTeamNameY, "Les Loups"));
    EXPECT_TRUE(journey.typeInto(kFieldX, kTagY, "LOU"));
    EXPECT_TRUE(journey.typeInto(kFieldX, kLogin1Y, "loup1"));
    EXPECT_TRUE(journey.typeInto(kFieldX, kPassword1Y, "T4pe"));
    EXPECT_TRUE(journey.click(kFieldX, kSaveY));
    ASSERT_TRUE(journey.keepaliveAnswered(2))
        << "the saved team's answer and the new team list were never handled\n" << journey.report();

    EXPECT_TRUE(journey.click(kTournamentTabX, kTabY));
    EXPECT_TRUE(journey.click(kFormSaveX, kFormButtonY));
    ASSERT_TRUE(journey.keepaliveAnswered(3))
        << "the new tournament's draft record was never handled\n" << journey.report();
    EXPECT_TRUE(journey.click(kFormStartX, kFormButtonY));
    ASSERT_TRUE(journey.keepaliveAnswered(4))
        << "the running tournament's record and its live sessions were never handled\n" << journey.report();
    EXPECT_TRUE(journey.click(kFirstMatchX, kFirstMatchY));
    EXPECT_TRUE(journey.click(kWatchX, kWatchY));
    EXPECT_TRUE(journey.serverGot("SW{\"session\":9}")) << "\"Regarder\" never asked for the match's fight\n"
                                                         << journey.report();

    EXPECT_EQ(server.wait(3 * ProgramJourney::kPatience), 0) << journey.report();
    // Neither the typed nor the generated password reached a file of the client.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(journey.folder().path())) {
        if (entry.is_regular_file() && !entry.is_symlink()) {
            const std::string text = sktest::readFile(entry.path().string());
            EXPECT_EQ(text.find("T4pe"), std::string::npos) << entry.path();
            EXPECT_EQ(text.find("G3nXq"), std::string::npos) << entry.path();
        }
    }
}

// The organiser clicks one registered team, then another with Ctrl or Shift held,
// as the X server delivers it (the modifier's own press says it is up, its release
// says it is down), and saves: "UC" carries every selected team, in row order. The
// rows are the seeded teams by seed, then the others: Les Éclairs, Chaos, Bravo.
TEST(AdminProgram, ControlAndShiftClicksRegisterSeveralTeamsInANewTournament) {
    struct Pick {
        const char* name;
        // The X key held through the click on Bravo.
        const char* modifier;
        std::vector<int> teams;
    };
    const Pick picks[] = {
        {"Ctrl-click adds Bravo to Les Éclairs", "Control_L", {1, 3}},
        {"Shift-click extends from Les Éclairs to Bravo", "Shift_L", {1, 2, 3}},
    };
    const std::string teams = R"(TL{"teams":[{"id":3,"name":"Bravo"},{"id":2,"name":"Chaos","seed":2},)"
                              R"({"id":1,"name":"Les Éclairs","seed":1}]})";
    const std::string script = "expect HGorga;pw;v8\n"
                               "send AD\n"
                               "expect UL{}\nexpect TL\nexpect FL{}\nexpect SL{}\n"
                               "send " + teams + "\n"
                               "send UL{\"tournaments\":[]}\n"
                               "send ZP\nexpect ZQ\n"
                               "match UC\\{.*\n"
                               "close\n";
    for (const Pick& pick : picks) {
        SCOPED_TRACE(pick.name);
        ProgramJourney journey;
        if (!ProgramJourney::possible()) {
            GTEST_SKIP() << "no display or no xdotool";
        }
        FakeServerProcess& server = journey.serve(script);
        ASSERT_NE(server.port(), 0);
        ASSERT_TRUE(journey.start({"--login", "orga", "--password", "pw"}));
        ASSERT_TRUE(journey.keepaliveAnswered(1))
            << "the administration screen never came up with its team list handled\n" << journey.report();

        // The wheel turned well past the end, which the scrolling stops at.
        const auto scrollToEnd = [&journey](int x, int y) {
            return journey.hover(x, y) && journey.input("xdotool click --repeat 20 --delay 30 5 && sleep 0.2");
        };
        EXPECT_TRUE(journey.click(kTournamentTabX, kTabY));
        EXPECT_TRUE(journey.click(kNewTournamentX, kNewTournamentY));
        EXPECT_TRUE(scrollToEnd(kFormMarginX, kFormMarginY));
        EXPECT_TRUE(journey.click(kTeamRowX, kTopRowY));
        EXPECT_TRUE(scrollToEnd(kTeamRowX, kTopRowY));
        EXPECT_TRUE(journey.hover(kTeamRowX, kBottomRowY));
        EXPECT_TRUE(journey.input(std::string("timeout 20 xdotool windowfocus --sync \"$w\" && xdotool keydown ") +
                                  pick.modifier + " click 1 keyup " + pick.modifier + " && sleep 0.2"));
        EXPECT_TRUE(journey.click(kFormSaveX, kFormButtonY));

        EXPECT_EQ(server.wait(ProgramJourney::kPatience), 0) << "\"Enregistrer\" never sent \"UC\"\n"
                                                             << journey.report();
        std::vector<int> sent;
        for (const std::string& line : journey.recorded()) {
            if (line.rfind("UC", 0) == 0) {
                sent = nlohmann::json::parse(line.substr(2)).value("teams", std::vector<int>{});
            }
        }
        EXPECT_EQ(sent, pick.teams) << journey.report();
    }
}

} // namespace
