// The path a player takes, in a real window under X: a spell chosen with its key, a target hovered and
// clicked with X input events, and the exact cast line reaching the server over a real connection.

#include "support/ProgramJourney.h"
#include "BattleScreenWindowSupport.h"

#include "BattleEngineLib/engine/SnapshotText.h"
#include "tools/ChildProcess.h"
#include "tools/FakeServerProcess.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

bool hasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// The viewer shows the fight and says where the target cell is; the spell's key
// is pressed once the window has the focus, and the target is clicked once the
// viewer says the spell is chosen and its targets are drawn: no input is sent
// twice, and the cast must come from that one key and that one click.
TEST(HudWindow, spellKeyHoverAndClickSendTheCastLine)
{
    sktest::ProgramJourney journey;
    if (!sktest::ProgramJourney::possible())
        GTEST_SKIP() << "needs a display and xdotool";
    const windowtest::AimedFight fight;
    ASSERT_GE(fight.slot, 0) << "no damaging spell of the active fighter reaches a free cell";

    // The keepalive after the cast proves that the click sent nothing more.
    const std::string script = "send BI" + sk::battle::dumpCompact(fight.snapshot) + "\nexpect " + fight.castLine() +
                               "\nsend ZP\nexpect ZQ\n";
    sktest::FakeServerProcess& server = journey.serve(script, 3 * sktest::ProgramJourney::kPatience);
    ASSERT_GT(server.port(), 0) << server.errors();
    ASSERT_TRUE(journey.startProgram({sktest::builtProgram("tools/battle-viewer/battle-viewer"), "--port",
                                      std::to_string(server.port()), "--settings", journey.folder().file("client.json"),
                                      "--window", "1280x720", "--cell", std::to_string(fight.target.x),
                                      std::to_string(fight.target.y)}));
    ASSERT_TRUE(sktest::ProgramJourney::eventually([&] { return !journey.output().empty(); }))
        << "the viewer never showed the fight\n" << journey.report();
    const std::string line = journey.output().front();
    std::istringstream words(line);
    std::string cellWord;
    int x = 0;
    int y = 0;
    std::string at;
    int px = -1;
    int py = -1;
    words >> cellWord >> x >> y >> at >> px >> py;
    ASSERT_EQ(cellWord, "cell") << line;
    ASSERT_GE(px, 0);
    ASSERT_GE(py, 0);

    const int slot = fight.slot;
    ASSERT_TRUE(journey.hover(px, py));
    ASSERT_TRUE(journey.key(std::to_string(slot + 1)));
    ASSERT_TRUE(journey.programSaid("selected " + std::to_string(slot)))
        << "the spell's key never chose the spell\n" << journey.report();
    // A pointer move after the choice, as a player's hand would make, then the click.
    ASSERT_TRUE(journey.click(px + 1, py));
    const std::string expected = fight.castLine();
    EXPECT_TRUE(journey.serverGot(expected)) << "the click on the target never cast\n" << journey.report();
    EXPECT_EQ(server.wait(3 * sktest::ProgramJourney::kPatience), 0) << journey.report();
    // Exactly one cast.
    std::istringstream recorded(server.recorded());
    int casts = 0;
    for (std::string received; std::getline(recorded, received);)
        casts += received.rfind("CL", 0) == 0 ? 1 : 0;
    EXPECT_EQ(casts, 1) << server.recorded();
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
