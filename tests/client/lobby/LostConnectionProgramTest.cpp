// The login screen after the server let the player down, through the real
// skarnel program and the scripted server: the waiting room whose connection
// the server closes comes back to the menu saying so, and a new attempt after
// a version refusal takes the refusal and its download away.

#include "client/lobby/LoginReplies.h"
#include "client/shell/TextFunctions.h"
#include "support/LoginSigns.h"
#include "support/ProgramJourney.h"
#include "support/ScreenSigns.h"
#include "tools/FakeServerProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sktest::FakeServerProcess;
using sktest::ProgramJourney;
using J = ProgramJourney;

const sf::Vector2u kWindow(1280, 720);

class LostConnectionProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ProgramJourney::possible()) {
            GTEST_SKIP() << "no display or no xdotool";
        }
    }

    // The program logged in as "bob" on the scripted server playing `script`.
    bool startOn(const std::string& script) {
        return journey.serve(script, 3 * J::kPatience).port() != 0 &&
               journey.start({"--login", "bob", "--password", "pw"});
    }

    // First member: the screen exists before the fixture starts anything on it.
    ProgramJourney journey;
};

TEST_F(LostConnectionProgram, TheWaitingRoomWhoseServerClosesComesBackToTheMenuSayingSo) {
    // The room asks for the list every 5 seconds: those requests are let pass.
    const std::string script = "expect HGbob;pw;v8\nsend HW\nexpect DL{}\nskip DL\\{\\}\nsend ZP\nexpect ZQ\n"
                               "hold shown\nclose\n";
    ASSERT_TRUE(startOn(script)) << journey.report();
    FakeServerProcess& server = journey.server();
    ASSERT_TRUE(journey.keepaliveAnswered(1)) << journey.report();
    ASSERT_TRUE(journey.pictureShows(kWindow, sktest::showsWaitingRoom))
        << "the waiting room never showed\n" << journey.report();

    server.release("shown");
    const sf::String lost = sk::toSfString(sk::login::kConnectionLost);
    EXPECT_TRUE(journey.pictureShows(kWindow, [&](const sf::Image& picture) {
        return sktest::showsLogin(picture) && sktest::loginMessageSays(picture, lost);
    })) << "the menu never said the connection was lost\n" << journey.report();
    ASSERT_TRUE(journey.screenshot("login-after-lost-connection"));
    EXPECT_EQ(server.wait(3 * J::kPatience), 0) << journey.report();
}

TEST_F(LostConnectionProgram, ANewAttemptAfterAVersionRefusalTakesTheRefusalAndItsDownloadAway) {
    // The server drops the second attempt without a word.
    const std::string script = "expect HGbob;pw;v8\nsend HV{\"client\":8,\"server\":9}\neof\n"
                               "expect HGbob;pw;v8\nclose\n";
    ASSERT_TRUE(startOn(script)) << journey.report();
    FakeServerProcess& server = journey.server();
    const sf::String refusal = sk::toSfString("Ce jeu (version 8) ne correspond pas au serveur (version 9).\n"
                                              "Téléchargez la nouvelle version : http://127.0.0.1:8080/telecharger.html");
    ASSERT_TRUE(journey.pictureShows(kWindow, [&](const sf::Image& picture) {
        return sktest::showsLogin(picture) && sktest::loginMessageSays(picture, refusal) &&
               sktest::loginOffersDownload(picture);
    })) << "the refusal never showed\n" << journey.report();
    ASSERT_TRUE(journey.screenshot("login-version-refused"));

    // The fields still hold the automatic login's name and password.
    ASSERT_TRUE(journey.click(J::kFormX, J::kConnectY));
    ASSERT_TRUE(journey.serverGot("HGbob;pw;v8", 2)) << journey.report();
    EXPECT_TRUE(journey.pictureShows(kWindow, [&](const sf::Image& picture) {
        return sktest::showsLogin(picture) && !sktest::loginMessageSays(picture, refusal) &&
               !sktest::loginOffersDownload(picture);
    })) << "the refusal or its download stayed\n" << journey.report();
    ASSERT_TRUE(journey.screenshot("login-new-attempt-after-refusal"));
    EXPECT_EQ(server.wait(3 * J::kPatience), 0) << journey.report();
}

} // namespace
