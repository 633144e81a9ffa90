// The skarnel program as a spectator against tools/fake-server: the director run
// (lists, the tightest fight streamed from an engine recording, its end, then a fresh
// highlight as an extract), and the replays tab opened by real clicks. The server's
// record of what the client sent is the assertion. Needs a display (Xvfb).

#include "support/PrivateDisplay.h"
#include "client/battle/BattleScreenTestSupport.h"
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
using nlohmann::json;

constexpr int kMapId = 1;

class SpectatorProgram : public ::testing::Test {
    // First member: the screen exists before the fixture starts anything on it.
    sktest::PrivateDisplay privateDisplay_;

protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            GTEST_SKIP() << "no display";
        }
        const char* source = std::getenv("SK_SOURCE_DIR");
        std::filesystem::create_directory_symlink(std::filesystem::path(source != nullptr ? source : ".") / "assets",
                                                  folder.path() / "assets");
    }

    std::unique_ptr<ChildProcess> start(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), sktest::builtProgram("skarnel"));
        ChildProcess::Options options;
        options.workingDirectory = folder.path().string();
        options.errorFile = folder.file("skarnel-errors.txt");
        return std::make_unique<ChildProcess>(arguments, options);
    }

    sktest::TempFolder folder;
};

TEST_F(SpectatorProgram, DirectorFollowsTheTightestFightThenPlaysAFreshHighlight) {
    const battletest::RecordedFight fight = battletest::recordFight(kMapId, 7, -1);
    ASSERT_EQ(fight.finalSnapshot.value("phase", json()), json("ENDED")) << "the recorded fight must end";
    // The first batches are streamed as they would be live; the end comes as a snapshot.
    std::string stream;
    for (std::size_t i = 0; i < fight.batches.size() && i < 8; ++i) {
        stream += "send BV" + fight.batches[i].dump() + "\n";
    }
    const std::string script =
        "match HG;;v[0-9]+\n"
        "send HS\n"
        "expect SL{}\n"
        "expect HL{}\n"
        R"(send SL{"sessions":[{"session":7,"name":"Poule A","teams":["Loups","Ours"],"phase":"FIGHT","round":2,"hp1":90,"hp2":20},)"
        R"({"session":9,"name":"Finale","teams":["Aigles","Lynx"],"phase":"FIGHT","round":4,"hp1":55,"hp2":50},)"
        R"({"session":11,"phase":"CLASS_SELECTION"}]})"
        "\n"
        "send HL{\"highlights\":[]}\n"
        "expect SW{\"session\":9}\n"
        "send HG" + std::to_string(kMapId) + "\n"
        "send BI" + fight.snapshot.dump() + "\n" + stream +
        // The fight ends: the summary shows and the director returns 10 s later.
        "send BI" + fight.finalSnapshot.dump() + "\n"
        "expect SU{}\n"
        "expect SL{}\n"
        "expect HL{}\n"
        "send SL{\"sessions\":[]}\n"
        R"(send HL{"highlights":[{"live":true,"session":7,"from":12,"to":18,"score":3,"age":20,"title":"Double KO"},)"
        R"({"replay":"r1","from":1,"to":4,"title":"Ancien"}]})"
        "\n"
        "expect RP{\"from\":12,\"session\":7,\"to\":18}\n"
        "send HG" + std::to_string(kMapId) + "\n"
        "send BI" + fight.snapshot.dump() + "\n"
        "send RE{}\n"
        "expect SU{}\n"
        "expect SL{}\n"
        "expect HL{}\n"
        "close\n";
    FakeServerProcess server(script, 60.0);
    ASSERT_GT(server.port(), 0);
    auto program = start({"--director", "--server", "127.0.0.1:" + std::to_string(server.port()), "--windowed",
                          "--window", "1280x720", "--no-sound"});
    EXPECT_EQ(server.wait(90.0), 0) << server.errors() << "\nrecorded:\n" << server.recorded();
    // The program runs until it is stopped; what it wrote is read once it is gone.
    program->wait(1.0);
    const std::string output = program->readAll();
    EXPECT_NE(output.find("Realisateur : combat 9 en direct"), std::string::npos) << output;
    EXPECT_NE(output.find("Realisateur : extrait en direct du combat 7 (il y a 20 s) : Double KO"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("Message ignore"), std::string::npos) << output;
}

// Real clicks in a 640x480 window (the size of xvfb-run's default screen, so that no
// click falls outside the screen): the "Rediffusions" tab, the second replay, "Revoir".
TEST_F(SpectatorProgram, ReplaysTabOpensAFinishedFight) {
    const battletest::RecordedFight fight = battletest::recordFight(kMapId, 11, -1, 4);
    const std::string script =
        "match HG;;v[0-9]+\n"
        "send HS\n"
        "expect SL{}\n"
        "send SL{\"sessions\":[]}\n"
        "expect RL{}\n"
        R"(send RL{"replays":[{"id":"r1","title":"Poule A","teams":["Loups","Ours"],"complete":true,"winner":1,"reason":"KO","rounds":7},)"
        R"({"id":"r2","title":"Poule B","teams":["Castors","Hiboux"],"complete":true,"winner":2,"reason":"ROUND_LIMIT","rounds":20}]})"
        "\n"
        "expect RP{\"id\":\"r2\"}\n"
        "send HG" + std::to_string(kMapId) + "\n"
        "send BI" + fight.snapshot.dump() + "\n"
        "send RE{}\n"
        "expect SU{}\n"
        "expect SL{}\n"
        "expect RL{}\n"
        "close\n";
    FakeServerProcess server(script, 60.0);
    ASSERT_GT(server.port(), 0);
    auto program = start({"--spectator", "--server", "127.0.0.1:" + std::to_string(server.port()), "--windowed",
                          "--window", "640x480", "--no-sound"});
    // Each click waits until the window exists and the lists had time to arrive;
    // a click that came too early is simply repeated by the next round.
    const std::vector<std::pair<int, int>> clicks = {{205, 269}, {100, 409}, {100, 466}};
    for (int round = 0; round < 10 && server.recorded().find("RP{") == std::string::npos; ++round) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        for (const auto& [x, y] : clicks) {
            // No window manager under Xvfb: the pointer is moved relative to the window.
            const std::string command = "W=$(xdotool search --name Skarnel | head -1) && [ -n \"$W\" ] && "
                                        "xdotool windowmove $W 0 0 && xdotool mousemove --window $W " +
                                        std::to_string(x) + " " + std::to_string(y) + " click 1 >/dev/null 2>&1";
            [[maybe_unused]] const int ignored = std::system(command.c_str());
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    }
    EXPECT_EQ(server.wait(60.0), 0) << server.errors() << "\nrecorded:\n" << server.recorded();
    program->wait(1.0);
    const std::string output = program->readAll();
    EXPECT_EQ(output.find("Message ignore"), std::string::npos) << output;
}

} // namespace
