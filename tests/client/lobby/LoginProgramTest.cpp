// The login through the real skarnel program against the scripted server: the
// exact login line typed with real X input, the puzzles reported before the
// player's screens only, the refused login and the download page that only a
// click opens.

#include "support/ProgramJourney.h"
#include "support/ScreenSigns.h"
#include "tools/FakeServerProcess.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using sktest::FakeServerProcess;
using sktest::ProgramJourney;

class LoginProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ProgramJourney::possible()) {
            GTEST_SKIP() << "no display or no xdotool";
        }
    }

    // The program on the scripted server, logged in as "bob" unless told otherwise.
    void startOn(FakeServerProcess& server, std::vector<std::string> extra = {"--login", "bob", "--password", "pw"}) {
        ASSERT_NE(server.port(), 0);
        ASSERT_TRUE(journey.start(extra));
    }

    // First member: the screen exists before the fixture starts anything on it.
    ProgramJourney journey;
};

using J = ProgramJourney;

TEST_F(LoginProgram, TypedCredentialsAndAClickSendTheExactLoginLine) {
    const std::string script = R"(expect HGalice;s3cr3t pw;v8
send HK
eof
)";
    FakeServerProcess& server = journey.serve(script, 3 * J::kPatience);
    startOn(server, {});
    // Nothing is typed before the login form is on the screen.
    ASSERT_TRUE(journey.pictureShows(sf::Vector2u(1280, 720), sktest::showsLogin))
        << "the login screen never showed\n" << journey.report();
    EXPECT_TRUE(journey.logIn("alice", "s3cr3t pw"));
    // "HK" closes the connection: the server sees the client go.
    EXPECT_EQ(server.wait(3 * J::kPatience), 0) << journey.report();
    // The address was saved; the password is in no file of the folder.
    const std::string settings = journey.settings();
    EXPECT_NE(settings.find(std::to_string(server.port())), std::string::npos) << settings;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(journey.folder().path())) {
        if (entry.is_regular_file() && !entry.is_symlink()) {
            EXPECT_EQ(sktest::readFile(entry.path().string()).find("s3cr3t"), std::string::npos) << entry.path();
        }
    }
}

TEST_F(LoginProgram, SolvedPuzzlesAreReportedBeforeThePlayerScreensOnly) {
    const std::string pz = R"(expect PZ{"solved":["2","5"]})";
    const struct {
        std::string reply;
        std::string then;
    } cases[] = {
        {"send HG7", pz + "\nsend ZP\nexpect ZQ"},
        {R"(send HC{"talents":0,"seconds":40})", pz + "\nmatch PV\\{.*\\}"},
        {"send HW", pz + "\nexpect DL{}"},
        {"send HS", "expect SL{}\nsend ZP\nexpect ZQ"},
        {"send AD", "expect UL{}\nexpect TL\nexpect FL{}\nexpect SL{}\nsend ZP\nexpect ZQ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        journey.writeSettings(R"({"puzzles": ["5", "2"]})");
        const std::string script = "expect HGbob;pw;v8\n" + c.reply + "\n" + c.then + "\nclose\n";
        FakeServerProcess& server = journey.serve(script, 3 * J::kPatience);
        startOn(server);
        EXPECT_EQ(server.wait(3 * J::kPatience), 0) << journey.report();
        journey.stopProgram();
    }
}

TEST_F(LoginProgram, DownloadPageOpensOnlyWhenThePlayerClicks) {
    const std::string script = R"(expect HGbob;pw;v8
send HV{"client":8,"server":9,"page":"/get.html","httpPort":8081}
eof
)";
    FakeServerProcess& server = journey.serve(script, 3 * J::kPatience);
    startOn(server);
    // The program closes the connection while it handles the refusal, in the
    // same call that shows the download button, and reads input only between
    // such calls: once the server has seen the client go, the next click meets
    // the button.
    ASSERT_EQ(server.wait(3 * J::kPatience), 0) << "the refusal was never handled\n" << journey.report();
    EXPECT_FALSE(journey.opener().ran());
    EXPECT_TRUE(journey.click(J::kFormX, J::kDownloadY));
    const auto patience = std::chrono::milliseconds(static_cast<int>(J::kPatience * 1000));
    const auto arguments = journey.opener().arguments(patience);
    ASSERT_TRUE(arguments.has_value()) << "the click opened nothing";
    EXPECT_EQ(*arguments, std::vector<std::string>{"http://127.0.0.1:8081/get.html"});
    // A page the program had opened by itself while it handled the refusal was
    // started before the click's; once no opener runs any more, both have
    // left their record.
    ASSERT_TRUE(journey.opener().idle(patience)) << "the opener never ended";
    EXPECT_EQ(journey.opener().runs(), 1) << "the page was opened without the click too";
}

TEST_F(LoginProgram, HG7OpensTheFightOnMap7AndAMissingMapReturnsToTheMenu) {
    // The fight's "HW" opens the waiting room without the puzzle report that the
    // menu would send first: the menu is gone.
    {
        journey.writeSettings(R"({"puzzles": ["1"]})");
        const std::string script = R"(expect HGbob;pw;v8
send HG7
expect PZ{"solved":["1"]}
send HW
expect DL{}
close
)";
        FakeServerProcess& server = journey.serve(script, 3 * J::kPatience);
        startOn(server);
        EXPECT_EQ(server.wait(3 * J::kPatience), 0) << journey.report();
        journey.stopProgram();
    }
    // No map 999: the menu again, still connected (it answers the keepalive).
    journey.writeSettings("{}");
    const std::string script = R"(expect HGbob;pw;v8
send HG999
send ZP
expect ZQ
close
)";
    FakeServerProcess& server = journey.serve(script, 3 * J::kPatience);
    startOn(server);
    EXPECT_TRUE(journey.programSaid("Impossible de charger la carte n° 999 : retour à l'écran de connexion."))
        << journey.report();
    // The menu answers the keepalive on the same connection.
    EXPECT_TRUE(J::eventually([&] { return server.recorded() == "HGbob;pw;v8\nZQ\n"; })) << journey.report();
}

} // namespace
