// The path a player takes, in a real window under X: a spell chosen with its key, a target hovered and
// clicked with X input events, and the exact cast line reaching the server over a real connection.

#include "support/ProgramJourney.h"
#include "BattleScreenWindowSupport.h"

#include "BattleEngineLib/engine/SnapshotText.h"
#include "tools/ChildProcess.h"
#include "tools/FakeServerProcess.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

bool hasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// The battle viewer on a fake server that sends the aimed fight, expects one line (its cast unless told) and a
// keepalive after it (which proves that the input sent nothing more); its window pixel of the target cell is
// read from what it prints first.
class AimedViewer {
public:
    explicit AimedViewer(std::vector<std::string> extraArguments = {}) : extra_(std::move(extraArguments)) {}

    // False (with the reason recorded by gtest) when the viewer did not show the fight.
    bool start(const std::string& expected = "")
    {
        if (fight.slot < 0) {
            ADD_FAILURE() << "no damaging spell of the active fighter reaches a free cell";
            return false;
        }
        const std::string script = "send BI" + sk::battle::dumpCompact(fight.snapshot) + "\nexpect " +
                                   (expected.empty() ? fight.castLine() : expected) + "\nsend ZP\nexpect ZQ\n";
        server_ = &journey.serve(script, 3 * sktest::ProgramJourney::kPatience);
        if (server_->port() <= 0) {
            ADD_FAILURE() << server_->errors();
            return false;
        }
        std::vector<std::string> arguments = {sktest::builtProgram("tools/battle-viewer/battle-viewer"), "--port",
                                              std::to_string(server_->port()), "--settings",
                                              journey.folder().file("client.json"), "--window", "1280x720",
                                              "--cell", std::to_string(fight.target.x), std::to_string(fight.target.y)};
        arguments.insert(arguments.end(), extra_.begin(), extra_.end());
        if (!journey.startProgram(arguments) ||
            !sktest::ProgramJourney::eventually([&] { return !journey.output().empty(); })) {
            ADD_FAILURE() << "the viewer never showed the fight\n" << journey.report();
            return false;
        }
        const std::string line = journey.output().front();
        std::istringstream words(line);
        std::string cellWord;
        std::string at;
        int x = 0;
        int y = 0;
        words >> cellWord >> x >> y >> at >> px >> py;
        if (cellWord != "cell" || px < 0 || py < 0) {
            ADD_FAILURE() << "not the target's place: " << line;
            return false;
        }
        return true;
    }

    // The cast line reached the server once, and nothing more came before the keepalive.
    void expectOneCast()
    {
        EXPECT_TRUE(journey.serverGot(fight.castLine())) << "the click on the target never cast\n" << journey.report();
        EXPECT_EQ(server_->wait(3 * sktest::ProgramJourney::kPatience), 0) << journey.report();
        std::istringstream recorded(server_->recorded());
        int casts = 0;
        for (std::string received; std::getline(recorded, received);)
            casts += received.rfind("CL", 0) == 0 ? 1 : 0;
        EXPECT_EQ(casts, 1) << server_->recorded();
    }

    sktest::ProgramJourney journey;
    const windowtest::AimedFight fight;
    int px = -1;
    int py = -1;

private:
    std::vector<std::string> extra_;
    sktest::FakeServerProcess* server_ = nullptr;
};

// The spell's key is pressed once the window has the focus, and the target is clicked once the viewer says
// the spell is chosen and its targets are drawn: no input is sent twice, and the cast must come from that
// one key and that one click.
TEST(HudWindow, spellKeyHoverAndClickSendTheCastLine)
{
    if (!sktest::ProgramJourney::possible())
        GTEST_SKIP() << "needs a display and xdotool";
    AimedViewer viewer;
    ASSERT_TRUE(viewer.start());
    sktest::ProgramJourney& journey = viewer.journey;
    const int slot = viewer.fight.slot;
    ASSERT_TRUE(journey.hover(viewer.px, viewer.py));
    ASSERT_TRUE(journey.key(std::to_string(slot + 1)));
    ASSERT_TRUE(journey.programSaid("selected " + std::to_string(slot)))
        << "the spell's key never chose the spell\n" << journey.report();
    // A pointer move after the choice, as a player's hand would make, then the click.
    ASSERT_TRUE(journey.click(viewer.px + 1, viewer.py));
    viewer.expectOneCast();
}

// A quick player on a slow machine: the spell's key and the click on the target both come before the next
// frame, and that frame handles them together. The spell is cast all the same.
TEST(HudWindow, spellKeyAndClickHandledInOneFrameCastTheSpell)
{
    if (!sktest::ProgramJourney::possible())
        GTEST_SKIP() << "needs a display and xdotool";
    AimedViewer viewer({"--hold-input"});
    ASSERT_TRUE(viewer.start());
    sktest::ProgramJourney& journey = viewer.journey;
    ASSERT_TRUE(journey.hover(viewer.px, viewer.py));
    ASSERT_TRUE(journey.input("timeout 20 xdotool windowfocus --sync \"$w\""));
    ASSERT_TRUE(journey.programSaid("holding input")) << "the viewer never held its input\n" << journey.report();
    ASSERT_TRUE(journey.key(std::to_string(viewer.fight.slot + 1)));
    ASSERT_TRUE(journey.click(viewer.px + 1, viewer.py));
    ASSERT_TRUE(journey.programSaid("held input handled in one frame"))
        << "the key and the click never reached the viewer\n" << journey.report();
    viewer.expectOneCast();
}

// Alt+click on a cell opens the ping wheel there, and the wheel's choice pings that cell. Alt goes down, the cell
// is clicked and Alt comes up before the next frame, as a quick player on a slow machine does it: the click counts
// with the Alt held when it was made, whatever the keyboard holds when the frame comes round to it.
TEST(HudWindow, altClickInOneFrameOpensThePingWheelWhoseChoicePingsTheClickedCell)
{
    if (!sktest::ProgramJourney::possible())
        GTEST_SKIP() << "needs a display and xdotool";
    AimedViewer viewer({"--hold-input"});
    const sk::battle::Cell cell = viewer.fight.target;
    const std::string attack =
        "CG" + sk::battle::dumpCompact(nlohmann::json{{"kind", 1}, {"x", cell.x}, {"y", cell.y}});
    ASSERT_TRUE(viewer.start(attack));
    sktest::ProgramJourney& journey = viewer.journey;
    ASSERT_TRUE(journey.hover(viewer.px, viewer.py));
    ASSERT_TRUE(journey.input("timeout 20 xdotool windowfocus --sync \"$w\""));
    ASSERT_TRUE(journey.programSaid("holding input")) << "the viewer never held its input\n" << journey.report();
    ASSERT_TRUE(journey.input("xdotool keydown Alt_L click 1 keyup Alt_L"));
    ASSERT_TRUE(journey.programSaid("held input handled in one frame"))
        << "the Alt+click never reached the viewer\n" << journey.report();
    // The wheel (320 by 170, kept inside the 1280x720 window) is centred on the click; "Attaquez" is its right
    // button, 130 by 40 at (190, 65).
    const int wheelX = std::clamp(viewer.px - 160, 0, 1280 - 320);
    const int wheelY = std::clamp(viewer.py - 85, 0, 720 - 170);
    ASSERT_TRUE(journey.click(wheelX + 255, wheelY + 85));
    EXPECT_TRUE(journey.serverGot(attack)) << "the wheel never pinged the clicked cell\n" << journey.report();
    EXPECT_EQ(journey.server().wait(3 * sktest::ProgramJourney::kPatience), 0) << journey.report();
}

// Pictures of an aimed cast for a person to look at, at three window sizes, both palettes and three text sizes:
// made only when SK_SCREENSHOT_DIR names a folder.
TEST(HudWindow, screenshotsOfAnAimedCast)
{
    const char* folderName = std::getenv("SK_SCREENSHOT_DIR");
    if (folderName == nullptr || !hasDisplay())
        GTEST_SKIP() << "set SK_SCREENSHOT_DIR to make the pictures";
    const windowtest::AimedFight fight;
    ASSERT_GE(fight.slot, 0);
    const std::string script = "send BI" + sk::battle::dumpCompact(fight.snapshot) + "\nwait 20000\n";
    for (const char* size : {"800x600", "1280x720", "1920x1080"}) {
        for (const bool colorBlind : {false, true}) {
            for (const int scale : {100, 115, 130}) {
                sktest::FakeServerProcess server(script, 30.0);
                ASSERT_GT(server.port(), 0);
                sktest::TempFolder folder;
                const std::string name = std::string(folderName) + "/fight-" + size + (colorBlind ? "-cb" : "") + "-" +
                                         std::to_string(scale) + ".png";
                std::vector<std::string> arguments = {
                    sktest::builtProgram("tools/battle-viewer/battle-viewer"), "--port", std::to_string(server.port()),
                    "--settings", folder.file("client.json"), "--window", size, "--text-scale", std::to_string(scale),
                    "--select", std::to_string(fight.slot), "--hover", std::to_string(fight.target.x),
                    std::to_string(fight.target.y), "--screenshot", name};
                if (colorBlind)
                    arguments.push_back("--colorblind");
                sktest::ChildProcess viewer(arguments, {});
                EXPECT_EQ(viewer.wait(60.0), 0) << name;
            }
        }
    }
}

} // namespace
