// The waiting room's longest messages through the real skarnel program against
// the scripted server, in the smallest window at the largest text size: a long
// refusal stays in the challenge panel, and the challenge box from a team with
// the longest name keeps its "Refuser" where a real click answers it.

#include "client/admin/LabelTexts.h"
#include "support/PictureReading.h"
#include "support/ProgramJourney.h"
#include "support/ScreenSigns.h"
#include "tools/FakeServerProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using sktest::FakeServerProcess;
using sktest::ProgramJourney;
using J = ProgramJourney;

const sf::Vector2u kWindow(1024, 768);
const sf::Color kRefusal(255, 160, 120);
const sf::Color kRefuseButton(230, 120, 110);

const std::string kLongRefusal = "L'équipe « " + sk::longest::kTeamName +
                                 " » joue déjà un match amical : elle ne peut pas être défiée avant la fin de celui-ci.";

// The smallest rectangle holding the pixels of `colour` in `area`; none when
// fewer than `least` are there.
std::optional<sf::IntRect> colourIn(const sf::Image& picture, sf::Color colour, sf::IntRect area, int least) {
    return sktest::boxWhere(
        area, [&](int x, int y) { return sktest::near(sktest::pixelAt(picture, x, y), colour, 12); }, least);
}

// The block of `colour` that a button of `least` x `least` pixels or more
// makes: the rows and columns where at least `least` such pixels lie, so that
// the background's scattered sparks of a like colour do not count.
std::optional<sf::IntRect> buttonOf(const sf::Image& picture, sf::Color colour, int least) {
    const sktest::WindowSize size = sktest::sizeOf(picture);
    const auto is = [&](int x, int y) { return sktest::near(sktest::pixelAt(picture, x, y), colour, 12); };
    const auto countedEdges = [&](bool rows) {
        int first = -1, last = -1;
        const int lines = rows ? size.height : size.width;
        const int length = rows ? size.width : size.height;
        for (int i = 0; i < lines; ++i) {
            int count = 0;
            for (int j = 0; j < length; ++j) {
                count += (rows ? is(j, i) : is(i, j)) ? 1 : 0;
            }
            if (count >= least) {
                first = first < 0 ? i : first;
                last = i;
            }
        }
        return std::make_pair(first, last);
    };
    const auto [top, bottom] = countedEdges(true);
    const auto [left, right] = countedEdges(false);
    if (top < 0 || left < 0) {
        return std::nullopt;
    }
    return sf::IntRect(left, top, right - left + 1, bottom - top + 1);
}

// The challenge panel's gold frame.
std::optional<sf::IntRect> challengeFrame(const sf::Image& picture) {
    const sktest::WaitingRoomPlaces places = sktest::waitingRoomPlaces(sktest::sizeOf(picture));
    for (const sf::IntRect& frame : sktest::goldFramesIn(
             picture, {places.challengeLeft - 3, places.top - 3, 7, 7}, places.challengeWidth - 6, 100)) {
        return frame;
    }
    return std::nullopt;
}

const sf::IntRect kWhole(0, 0, static_cast<int>(kWindow.x), static_cast<int>(kWindow.y));

class WaitingRoomMessagesProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ProgramJourney::possible()) {
            GTEST_SKIP() << "no display or no xdotool";
        }
    }

    ProgramJourney journey;
};

TEST_F(WaitingRoomMessagesProgram, LongRefusalStaysInItsPanelAndTheChallengeBoxIsAnswered) {
    const nlohmann::json teams = {
        {"teams", {{{"id", 7}, {"name", sk::longest::kTeamName}, {"online", {"Ysolde"}}, {"allowed", true}}}}};
    const nlohmann::json refusal = {{"ok", false}, {"from", 8}, {"message", kLongRefusal}};
    const nlohmann::json challenge = {{"from", 7}, {"name", sk::longest::kTeamName}, {"seconds", 600}};
    const std::string script = "expect HGbob;pw;v8\nsend HW\nexpect DL{}\nskip DL\\{\\}\nsend DL" + teams.dump() +
                               "\nsend DR" + refusal.dump() + "\nsend ZP\nexpect ZQ\nhold refused\nsend DI" +
                               challenge.dump() + "\nexpect DA{\"accept\":false,\"from\":7}\nhold done\nclose\n";
    FakeServerProcess& server = journey.serve(script, 3 * J::kPatience);
    ASSERT_NE(server.port(), 0);
    journey.writeSettings(R"({"textScale": 130})");
    ASSERT_TRUE(journey.start({"--login", "bob", "--password", "pw", "--window", "1024x768"}));
    ASSERT_TRUE(journey.serverGot("ZQ")) << journey.report();

    // The refusal written: its colour inside the challenge panel.
    std::optional<sf::IntRect> frame;
    ASSERT_TRUE(journey.pictureShows(kWindow, [&](const sf::Image& picture) {
        frame = challengeFrame(picture);
        return sktest::showsWaitingRoom(picture) && frame && colourIn(picture, kRefusal, *frame, 200);
    })) << journey.report();
    const sf::Image refused = journey.picture();
    ASSERT_TRUE(journey.screenshot("waiting-room-long-refusal"));
    // Nothing of it under the panel. (The panel clips what runs past its edge, so
    // a cut message is caught by the layout test, which reads the widget tree.)
    const sf::IntRect below(frame->left, frame->top + frame->height + 2, frame->width,
                            kWhole.height - frame->top - frame->height - 2);
    EXPECT_FALSE(colourIn(refused, kRefusal, below, 20)) << "the refusal runs out of its panel";

    server.release("refused");
    std::optional<sf::IntRect> refuse;
    ASSERT_TRUE(journey.pictureShows(kWindow, [&](const sf::Image& picture) {
        refuse = buttonOf(picture, kRefuseButton, 30);
        return refuse.has_value();
    })) << "the challenge box never showed\n" << journey.report();
    ASSERT_TRUE(journey.screenshot("waiting-room-challenge-box"));
    ASSERT_TRUE(journey.click(refuse->left + refuse->width / 2, refuse->top + refuse->height / 2));
    EXPECT_TRUE(journey.serverGot("DA{\"accept\":false,\"from\":7}")) << journey.report();

    server.release("done");
    EXPECT_EQ(server.wait(3 * J::kPatience), 0) << journey.report();
}

} // namespace
