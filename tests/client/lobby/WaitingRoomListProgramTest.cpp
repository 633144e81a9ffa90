// The waiting room's team list through the real skarnel program against the
// scripted server, with real X input: a player scrolls down with the wheel and
// double clicks a team, and the list the server sends again looks the same
// before and after it arrives.

#include "support/PictureReading.h"
#include "support/ProgramJourney.h"
#include "support/ScreenSigns.h"
#include "tools/FakeServerProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sktest::FakeServerProcess;
using sktest::ProgramJourney;
using J = ProgramJourney;

// In a window of 1280 by 720 the list shows eight teams at a time, the first
// row's middle at (200, 267), each row 30 pixels below the one before.
constexpr int kRowX = 200;
constexpr int kFirstRowY = 267;
constexpr int kRowHeight = 30;
constexpr int kRowsShown = 8;
// The list from its header to its bottom edge, scroll bar included.
const sf::IntRect kList{42, 226, 590, 28 + kRowsShown * kRowHeight + 10};
// The explanation line above the list.
const sf::IntRect kExplanation{40, 190, 590, 24};

std::string teams(const std::string& closed) {
    std::string list;
    for (int id = 1; id <= 20; ++id) {
        const std::string number = (id < 10 ? "0" : "") + std::to_string(id);
        list += std::string(list.empty() ? "" : ",") + R"({"id":)" + std::to_string(id) + R"(,"name":"Equipe )" +
                number + R"(","online":["joueur)" + number + R"("],"allowed":true})";
    }
    return R"(DL{"teams":[)" + list + "]" + (closed.empty() ? "" : R"(,"closed":")" + closed + "\"") + "}";
}

// Whether two pictures show the same thing in `area`: the animated background
// that shows faintly through the panels moves a pixel by a few levels at most,
// while another row under a pixel changes it by far more.
bool sameIn(const sf::Image& a, const sf::Image& b, sf::IntRect area) {
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            if (!sktest::near(sktest::pixelAt(a, x, y), sktest::pixelAt(b, x, y), 24)) {
                return false;
            }
        }
    }
    return true;
}

class WaitingRoomListProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ProgramJourney::possible()) {
            GTEST_SKIP() << "no display or no xdotool";
        }
    }

    // First member: the screen exists before the fixture starts anything on it.
    ProgramJourney journey;
};

TEST_F(WaitingRoomListProgram, ScrolledListLooksTheSameWhenTheServerSendsItAgain) {
    // The room asks for the list every 5 seconds: those requests are let pass.
    // The second list says that challenges are closed, which shows outside the
    // list once it is handled.
    const std::string script = "expect HGbob;pw;v8\nsend HW\nexpect DL{}\nskip DL\\{\\}\nsend " +
                               teams("") + "\nsend ZP\nexpect ZQ\n" +
                               "expect DD{\"team\":17}\nhold scrolled\nsend " +
                               teams("Le tournoi commence") + "\nsend ZP\nexpect ZQ\nhold done\nclose\n";
    FakeServerProcess& server = journey.serve(script, 3 * J::kPatience);
    ASSERT_NE(server.port(), 0);
    ASSERT_TRUE(journey.start({"--login", "bob", "--password", "pw"}));
    ASSERT_TRUE(journey.serverGot("ZQ")) << journey.report();
    ASSERT_TRUE(journey.pictureShows(sf::Vector2u(1280, 720), sktest::showsWaitingRoom))
        << "the waiting room never showed\n" << journey.report();

    // Four notches of the wheel take the list to its end (three rows a notch):
    // "Equipe 13" is the first row shown, "Equipe 17" the fifth. The double
    // click on it reaches the server only when the list had scrolled.
    const int team17Y = kFirstRowY + 4 * kRowHeight;
    ASSERT_TRUE(journey.hover(kRowX, kFirstRowY + 2 * kRowHeight));
    ASSERT_TRUE(journey.input("xdotool click --repeat 4 --delay 80 5 && sleep 0.2"));
    ASSERT_TRUE(journey.hover(kRowX, team17Y));
    ASSERT_TRUE(journey.input("xdotool click --repeat 2 --delay 80 1"));
    ASSERT_TRUE(journey.serverGot("DD{\"team\":17}")) << journey.report();
    // The chosen row drawn in the accent: the frame after the clicks is shown.
    const auto highlighted = [&](const sf::Image& picture) {
        const sf::Color c = sktest::meanColour(picture, {kRowX + 120, team17Y - 4, 40, 8});
        return sktest::showsWaitingRoom(picture) && c.r > 200 && c.g > 150 && c.g < 220 && c.b < 140;
    };
    ASSERT_TRUE(journey.pictureShows(sf::Vector2u(1280, 720), highlighted)) << journey.report();
    const sf::Image before = journey.picture();
    ASSERT_TRUE(journey.screenshot("waiting-room-list-before"));

    server.release("scrolled");
    ASSERT_TRUE(journey.serverGot("ZQ", 2)) << journey.report();
    // Once the explanation reads the closing, the second list has been shown.
    ASSERT_TRUE(journey.pictureShows(sf::Vector2u(1280, 720), [&](const sf::Image& picture) {
        return !sameIn(before, picture, kExplanation);
    })) << journey.report();
    const sf::Image after = journey.picture();
    ASSERT_TRUE(journey.screenshot("waiting-room-list-after"));
    EXPECT_TRUE(sameIn(before, after, kList)) << "the list moved under the player";

    server.release("done");
    EXPECT_EQ(server.wait(3 * J::kPatience), 0) << journey.report();
}

} // namespace
