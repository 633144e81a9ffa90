// The skarnel program as a spectator against tools/fake-server: the director run
// (lists, the tightest fight streamed from an engine recording, its end, then a fresh
// highlight as an extract), and the replays tab opened by real clicks. The server's
// record of what the client sent is the assertion. Needs a display (Xvfb).

#include "support/ProgramJourney.h"
#include "client/battle/BattleScreenTestSupport.h"
#include "tools/FakeServerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using sktest::FakeServerProcess;
using sktest::ProgramJourney;
using nlohmann::json;

constexpr int kMapId = 1;

class SpectatorProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ProgramJourney::possible()) {
            GTEST_SKIP() << "no display or no xdotool";
        }
    }

    // First member: the screen exists before the fixture starts anything on it.
    ProgramJourney journey;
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
    FakeServerProcess& server = journey.serve(script, 60.0);
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(journey.start({"--director"}));
    EXPECT_EQ(server.wait(90.0), 0) << journey.report();
    // The program runs until it is stopped; what it wrote is read once it is gone.
    journey.stopProgram(1.0);
    const std::string output = journey.outputText();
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
    FakeServerProcess& server = journey.serve(script, 60.0);
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(journey.start({"--spectator", "--window", "640x480"}));
    // Each click waits until the window exists and the lists had time to arrive;
    // a click that came too early is simply repeated by the next round.
    const std::vector<std::pair<int, int>> clicks = {{205, 269}, {100, 409}, {100, 466}};
    for (int round = 0; round < 10 && server.recorded().find("RP{") == std::string::npos; ++round) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        for (const auto& [x, y] : clicks) {
            journey.click(x, y);
        }
    }
    EXPECT_EQ(server.wait(60.0), 0) << journey.report();
    journey.stopProgram(1.0);
    const std::string output = journey.outputText();
    EXPECT_EQ(output.find("Message ignore"), std::string::npos) << output;
}

} // namespace
