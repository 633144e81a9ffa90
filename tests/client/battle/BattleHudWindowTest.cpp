// The path a player takes, in a real window under X: a spell chosen with its key, a target hovered and
// clicked with X input events, and the exact cast line reaching the server over a real connection.

#include "support/PrivateDisplay.h"
#include "BattleScreenWindowSupport.h"

#include "BattleEngineLib/engine/SnapshotText.h"
#include "tools/ChildProcess.h"
#include "tools/FakeServerProcess.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace {

bool hasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// Runs xdotool with arguments made of numbers and fixed words only.
int xdotool(const std::string& arguments)
{
    return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str());
}

TEST(HudWindow, spellKeyHoverAndClickSendTheCastLine)
{
    const sktest::PrivateDisplay privateDisplay;
    if (!hasDisplay())
        GTEST_SKIP() << "needs a display";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs xdotool";
    const windowtest::AimedFight fight;
    ASSERT_GE(fight.slot, 0) << "no damaging spell of the active fighter reaches a free cell";

    // The server reads (and records) the client's next line while it waits for the cast.
    const std::string script =
        "send BI" + sk::battle::dumpCompact(fight.snapshot) + "\nexpect " + fight.castLine() + "\nwait 3000\n";
    sktest::FakeServerProcess server(script, 150.0);
    ASSERT_GT(server.port(), 0) << server.errors();

    sktest::TempFolder folder;
    sktest::ChildProcess::Options options;
    options.errorFile = folder.file("viewer-errors.txt");
    sktest::ChildProcess viewer({sktest::builtProgram("tools/battle-viewer/battle-viewer"), "--port",
                                 std::to_string(server.port()), "--settings", folder.file("client.json"),
                                 "--window", "1280x720", "--cell", std::to_string(fight.target.x),
                                 std::to_string(fight.target.y)},
                                options);
    std::string line;
    ASSERT_TRUE(viewer.readLine(line)) << sktest::readFile(folder.file("viewer-errors.txt"));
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

    // The window of this X server (each test run gets its own).
    const std::string window = "$(xdotool search --sync --name '^Skarnel$' | head -n 1)";
    const std::string keyOfSlot = std::to_string(fight.slot + 1);
    const std::string expected = fight.castLine();
    bool sent = false;
    // X input can be lost while the window is still mapping: try again, a bounded number of times.
    for (int attempt = 0; attempt < 20 && !sent; ++attempt) {
        xdotool("windowactivate --sync " + window);
        xdotool("windowfocus --sync " + window);
        xdotool("mousemove --window " + window + " " + std::to_string(px) + " " + std::to_string(py));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        xdotool("key " + keyOfSlot);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        xdotool("mousemove --window " + window + " " + std::to_string(px + 1) + " " + std::to_string(py));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        xdotool("click 1");
        for (int poll = 0; poll < 20 && !sent; ++poll) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            sent = server.recorded().find(expected) != std::string::npos;
        }
    }
    EXPECT_TRUE(sent) << "expected " << expected << "\nrecorded:\n" << server.recorded();
    // Exactly one cast: the pending rule holds the later clicks.
    std::istringstream recorded(server.recorded());
    int casts = 0;
    for (std::string received; std::getline(recorded, received);)
        casts += received.rfind("CL", 0) == 0 ? 1 : 0;
    EXPECT_EQ(casts, 1) << server.recorded();
    EXPECT_EQ(server.wait(30.0), 0) << server.errors();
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
