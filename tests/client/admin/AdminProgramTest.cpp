// An organiser's session through the real skarnel program against the scripted
// server: login, a team typed and saved with real X input, a tournament created
// from the form and started, a match watched in the battle screen and the way back.
#include "support/PrivateDisplay.h"
#include "tools/ChildProcess.h"
#include "tools/FakeServerProcess.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using sktest::ChildProcess;
using sktest::FakeServerProcess;

bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0' && std::system("command -v xdotool > /dev/null") == 0;
}

bool input(const std::string& actions) {
    const std::string command = "w=$(timeout 30 xdotool search --sync --name '^Skarnel$' | head -1) && " + actions;
    return std::system(command.c_str()) == 0;
}

bool clickAt(int x, int y) {
    return input("xdotool windowmove --sync \"$w\" 0 0; xdotool mousemove --window \"$w\" " + std::to_string(x) +
                 " " + std::to_string(y) + " && sleep 0.2 && xdotool click 1 && sleep 0.2");
}

bool typeInto(int x, int y, const std::string& text) {
    return clickAt(x, y) && input("xdotool windowfocus \"$w\"; xdotool type --delay 40 '" + text + "'");
}

// Waits (bounded) until the server has received a line holding `text`.
bool serverGot(const FakeServerProcess& server, const std::string& text) {
    for (int i = 0; i < 600; ++i) {
        if (server.recorded().find(text) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Points of the 1280x720 administration screen (panels from y 180).
constexpr int kTeamNameX = 1000, kTeamNameY = 254;
constexpr int kFieldX = 893, kTagY = 304, kLogin1Y = 363, kPassword1Y = 393, kSaveY = 524;
constexpr int kTournamentTabX = 716, kTabY = 148;
constexpr int kFormSaveX = 96, kFormStartX = 219, kFormButtonY = 661;
constexpr int kFirstMatchX = 600, kFirstMatchY = 292;
constexpr int kWatchX = 1079, kWatchY = 228;

TEST(AdminProgram, OrganiserCreatesATeamAndATournamentStartsItWatchesAMatchAndComesBack) {
    const sktest::PrivateDisplay privateDisplay;
    if (!haveDisplay()) {
        GTEST_SKIP() << "no display or no xdotool";
    }
    sktest::TempFolder folder;
    std::error_code ignored;
    std::filesystem::create_directory_symlink(std::filesystem::path(SK_TEST_SOURCE_DIR) / "assets",
                                              folder.path() / "assets", ignored);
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
                               "expect TC{\"name\":\"Les Loups\",\"players\":[{\"displayName\":\"\",\"login\":\"loup1\","
                               "\"password\":\"T4pe\"},{\"displayName\":\"\",\"login\":\"\"}],\"seed\":0,\"tag\":\"LOU\"}\n"
                               "send TR{\"ok\":true,\"message\":\"Equipe creee.\",\"passwords\":{\"loup1\":\"G3nXq\"}}\n"
                               "send " + teams + "\n"
                               "match UC\\{\"name\":\"Tournoi\",\"settings\":\\{.*\"format\":\"POOLS_THEN_BRACKET\".*\\}\n"
                               "send UA{\"ok\":true,\"message\":\"Tournoi cree.\",\"id\":5}\n"
                               "send UL{\"tournaments\":[{\"id\":5,\"name\":\"Tournoi\",\"status\":\"DRAFT\"}]}\n"
                               // Once for the accepted creation, once for the list that
                               // arrives while its record is still awaited.
                               "expect UG{\"id\":5}\nexpect UG{\"id\":5}\n"
                               "send UT{\"id\":5,\"name\":\"Tournoi\",\"status\":\"DRAFT\",\"teams\":[2,1]}\n"
                               "expect UB{\"id\":5}\n"
                               "send UA{\"ok\":true,\"message\":\"Tournoi demarre.\",\"id\":5}\n"
                               "send " + running + "\n"
                               "send SL{\"sessions\":[{\"session\":9,\"tournament\":5,\"match\":1,\"phase\":\"FIGHT\"}]}\n"
                               "expect SW{\"session\":9}\n"
                               "send HG3\n"
                               "wait 1500\n"
                               "send HW\n"
                               "expect SU{}\n"
                               "expect UL{}\nexpect TL\nexpect FL{}\nexpect SL{}\n"
                               "close\n";
    FakeServerProcess server(script, 150.0);
    ASSERT_NE(server.port(), 0);
    ChildProcess::Options options;
    options.workingDirectory = folder.path().string();
    options.errorFile = folder.file("client-errors.txt");
    ChildProcess client({sktest::builtProgram("skarnel"), "--windowed", "--window", "1280x720", "--no-sound",
                         "--server", "127.0.0.1:" + std::to_string(server.port()), "--login", "orga", "--password",
                         "pw", "--admin-tab", "1"},
                        options);

    ASSERT_TRUE(serverGot(server, "SL{}")) << server.errors() << server.recorded();
    EXPECT_TRUE(typeInto(kTeamNameX, kTeamNameY, "Les Loups"));
    EXPECT_TRUE(typeInto(kFieldX, kTagY, "LOU"));
    EXPECT_TRUE(typeInto(kFieldX, kLogin1Y, "loup1"));
    EXPECT_TRUE(typeInto(kFieldX, kPassword1Y, "T4pe"));
    EXPECT_TRUE(clickAt(kFieldX, kSaveY));
    ASSERT_TRUE(serverGot(server, "TC{")) << server.errors() << server.recorded();

    EXPECT_TRUE(clickAt(kTournamentTabX, kTabY));
    EXPECT_TRUE(clickAt(kFormSaveX, kFormButtonY));
    ASSERT_TRUE(serverGot(server, "UG{")) << server.errors() << server.recorded();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(clickAt(kFormStartX, kFormButtonY));
    ASSERT_TRUE(serverGot(server, "UB{")) << server.errors() << server.recorded();
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    EXPECT_TRUE(clickAt(kFirstMatchX, kFirstMatchY));
    EXPECT_TRUE(clickAt(kWatchX, kWatchY));

    EXPECT_EQ(server.wait(150.0), 0) << server.errors() << "\nrecorded:\n" << server.recorded();
    // Neither the typed nor the generated password reached a file of the client.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        if (entry.is_regular_file() && !entry.is_symlink()) {
            const std::string text = sktest::readFile(entry.path().string());
            EXPECT_EQ(text.find("T4pe"), std::string::npos) << entry.path();
            EXPECT_EQ(text.find("G3nXq"), std::string::npos) << entry.path();
        }
    }
}

} // namespace
