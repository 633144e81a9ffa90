// The skarnel program at 1024x768 with the text at 130 %, against tools/fake-server: from the moment a fight is
// asked for until it is drawn, the window is read picture after picture, and none may show the fight's
// heads-up display before it was laid out (the first frame of a fight loads its pictures and stays on view
// for a second or more). A spectator clicks "Regarder"; a player's class selection receives "HG" and the
// snapshot. A spectator's fight shows no "Émotes" on any picture, from its first frame before its state on.
// Needs a display (Xvfb) and xdotool.

#include "BattleScreenWindowSupport.h"
#include "HudNotLaidOutSign.h"

#include "BattleEngineLib/engine/SnapshotText.h"
#include "support/ProgramJourney.h"
#include "support/ScreenSigns.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using sktest::ProgramJourney;

const sktest::WindowSize kWindow{1024, 768};
const sf::Vector2u kWindowSize{1024, 768};
const char* const kSettings = R"({"textScale": 130})";
// The first fight of the spectator's list, at 1024x768 as at any size: the list starts 300 pixels down.
constexpr sktest::Point kFirstLiveFight{300, 379};

// A line for the script's "sendraw", which reads backslashes as escapes.
std::string raw(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    return escaped;
}

// What the window showed from the fight's request until `drawn` held.
struct Watched {
    int pictures = 0;
    int wrong = 0;
    bool drawn = false;
};

// Reads the window picture after picture, as fast as it can be read, until `drawn` holds, counting the pictures
// that show what `wrong` looks for; `each` sees every picture. The first wrong picture is kept in
// SK_SCREENSHOT_DIR, as first-fight-frame-NAME-WRONGNAME.png, when that folder is named.
Watched watchUntilDrawn(ProgramJourney& journey, const std::function<bool(const sf::Image&)>& drawn,
                        const std::function<bool(const sf::Image&)>& wrong, const std::string& name,
                        const std::string& wrongName,
                        const std::function<void(const sf::Image&)>& each = nullptr)
{
    Watched watched;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(ProgramJourney::kPatience);
    while (!watched.drawn && std::chrono::steady_clock::now() < deadline) {
        const sf::Image picture = journey.picture();
        if (sktest::sizeOf(picture).width != kWindow.width || sktest::sizeOf(picture).height != kWindow.height) {
            continue;
        }
        ++watched.pictures;
        if (wrong(picture)) {
            const char* folder = std::getenv("SK_SCREENSHOT_DIR");
            if (watched.wrong++ == 0 && folder != nullptr && *folder != '\0') {
                std::filesystem::create_directories(folder);
                const std::string file = "first-fight-frame-" + name + "-" + wrongName + ".png";
                picture.saveToFile((std::filesystem::path(folder) / file).string());
            }
        }
        if (each) {
            each(picture);
        }
        watched.drawn = drawn(picture);
    }
    return watched;
}

class FirstFightFrameProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!ProgramJourney::possible()) {
            GTEST_SKIP() << "no display or no xdotool";
        }
        journey.writeSettings(kSettings);
    }

    void expectNeverNotLaidOut(const Watched& watched, const char* what)
    {
        ASSERT_TRUE(watched.drawn) << what << " was never drawn\n" << journey.report();
        EXPECT_EQ(watched.wrong, 0) << watched.wrong << " of " << watched.pictures << " pictures of " << what
                                    << " showed the heads-up display not laid out";
    }

    // A spectator's way to a live fight: the list, a click on its first fight, then on "Regarder" for real. The
    // server answers the request with `fightLines` (the fight's "HG1", its state and any hold between), then
    // holds "end".
    void watchFirstLiveFight(const std::string& fightLines)
    {
        const std::string script =
            "match HG;;v[0-9]+\n"
            "send HS\n"
            "expect SL{}\n"
            R"(send SL{"sessions":[{"session":9,"name":"Finale","teams":["Aigles","Lynx"],"phase":"FIGHT","round":4,"hp1":55,"hp2":50}]})"
            "\n"
            "send ZP\n"
            "expect ZQ\n"
            "expect SW{\"session\":9}\n" +
            fightLines +
            "hold end\n"
            "close\n";
        const sktest::FakeServerProcess& server = journey.serve(script, 3 * ProgramJourney::kPatience);
        ASSERT_GT(server.port(), 0);
        ASSERT_TRUE(journey.start({"--spectator", "--window", "1024x768"}));

        ASSERT_TRUE(journey.keepaliveAnswered(1)) << "the fight list was never handled\n" << journey.report();
        ASSERT_TRUE(journey.pictureShows(kWindowSize, sktest::showsSpectator))
            << "the spectator screen never came up\n" << journey.report();
        EXPECT_TRUE(journey.click(kFirstLiveFight.x, kFirstLiveFight.y));
        const sktest::Point watch = sktest::centreOf(sktest::spectatorListPlaces(kWindow).watch);
        EXPECT_TRUE(journey.click(watch.x, watch.y));
        ASSERT_TRUE(journey.serverGot("SW{\"session\":9}"))
            << "\"Regarder\" never asked for the fight\n" << journey.report();
    }

    // First member: the screen exists before the fixture starts anything on it.
    ProgramJourney journey;
};

TEST_F(FirstFightFrameProgram, ASpectatorWhoClicksRegarderSeesTheFightLaidOutFromItsFirstFrame)
{
    const nlohmann::json watched = battletest::recordFight(1, 11, -1, 4).snapshot;
    watchFirstLiveFight("send HG1\nsend BI" + sk::battle::dumpCompact(watched) + "\n");
    if (HasFatalFailure()) {
        return;
    }

    expectNeverNotLaidOut(
        watchUntilDrawn(journey, sktest::showsWatchedFight, hudtest::hudNotLaidOut, "spectator", "not-laid-out"),
        "the watched fight");
    journey.screenshot("first-fight-frame-spectator");
    journey.server().release("end");
    EXPECT_EQ(journey.server().wait(3 * ProgramJourney::kPatience), 0) << journey.report();
}

TEST_F(FirstFightFrameProgram, ASpectatorWhoClicksRegarderSeesNoEmotesOnAnyPicture)
{
    const nlohmann::json watched = battletest::recordFight(1, 11, -1, 4).snapshot;
    // The state waits for the test: the fight's frames before it stay on view as long as the test reads them.
    watchFirstLiveFight("send HG1\nhold state\nsend BI" + sk::battle::dumpCompact(watched) + "\n");
    if (HasFatalFailure()) {
        return;
    }

    // The fight before its state draws its spell bar's "?" and nothing of a fighter; a few of those pictures,
    // then the state.
    constexpr int kPicturesBeforeState = 5;
    int beforeState = 0;
    const Watched seen = watchUntilDrawn(
        journey, sktest::showsWatchedFight, sktest::showsEmotes, "spectator", "emotes", [&](const sf::Image& picture) {
            if (beforeState < kPicturesBeforeState && sktest::controlAt(picture, sktest::helpButtonPlace(kWindow)) &&
                !sktest::showsFightHud(picture) && ++beforeState == kPicturesBeforeState) {
                journey.screenshot("first-fight-frame-spectator-before-state");
                journey.server().release("state");
            }
        });
    ASSERT_EQ(beforeState, kPicturesBeforeState) << "the fight was never drawn before its state\n" << journey.report();
    ASSERT_TRUE(seen.drawn) << "the watched fight was never drawn with its state\n" << journey.report();
    EXPECT_EQ(seen.wrong, 0) << seen.wrong << " of " << seen.pictures
                             << " pictures of the watched fight showed a player's \"Émotes\"";
    journey.server().release("end");
    EXPECT_EQ(journey.server().wait(3 * ProgramJourney::kPatience), 0) << journey.report();
}

TEST_F(FirstFightFrameProgram, APlayerFromTheClassSelectionSeesTheFightLaidOutFromItsFirstFrame)
{
    const windowtest::AimedFight played;
    const std::string script = "match HGbob;pw;v[0-9]+\n"
                               // The class shown, told as the selection opens.
                               "skip PV.*\n"
                               R"(send HC{"talents":0,"ban":0,"team":1})" "\n"
                               "send ZP\n"
                               "expect ZQ\n"
                               "hold fight\n"
                               // Sent together, as a server that starts the fight does.
                               "sendraw HG1\\nBI" + raw(sk::battle::dumpCompact(played.snapshot)) + "\\n\n"
                               "hold end\n"
                               "close\n";
    sktest::FakeServerProcess& server = journey.serve(script, 3 * ProgramJourney::kPatience);
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(journey.start({"--window", "1024x768", "--login", "bob", "--password", "pw"}));

    ASSERT_TRUE(journey.keepaliveAnswered(1)) << "the class selection was never opened\n" << journey.report();
    ASSERT_TRUE(journey.pictureShows(kWindowSize, sktest::showsClassSelection))
        << "the class selection never came up\n" << journey.report();
    server.release("fight");

    expectNeverNotLaidOut(
        watchUntilDrawn(journey, sktest::showsFight, hudtest::hudNotLaidOut, "player", "not-laid-out"),
        "the player's fight");
    journey.screenshot("first-fight-frame-player");
    server.release("end");
    EXPECT_EQ(server.wait(3 * ProgramJourney::kPatience), 0) << journey.report();
}

} // namespace
