// The skarnel program as a spectator against tools/fake-server: the director run
// (lists, the tightest fight streamed from an engine recording, its end, then a fresh
// highlight as an extract), and the replays tab opened by real clicks. The server's
// record of what the client sent is the assertion. Needs a display (Xvfb).

#include "support/ProgramJourney.h"
#include "client/battle/BattleScreenTestSupport.h"
#include "tools/FakeServerProcess.h"

#include <gtest/gtest.h>

#include <string>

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
    FakeServerProcess& server = journey.serve(script, 3 * ProgramJourney::kPatience);
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(journey.start({"--director"}));
    EXPECT_EQ(server.wait(3 * ProgramJourney::kPatience), 0) << journey.report();
    // The program runs until it is stopped; what it wrote is read once it is gone.
    journey.stopProgram(1.0);
    const std::string output = journey.outputText();
    EXPECT_NE(output.find("Realisateur : combat 9 en direct"), std::string::npos) << output;
    EXPECT_NE(output.find("Realisateur : extrait en direct du combat 7 (il y a 20 s) : Double KO"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("Message ignore"), std::string::npos) << output;
}

// Real clicks in a small 640x480 window: the "Rediffusions" tab, the second replay,
// "Revoir".
// The tab is clicked once the spectator screen has handled its session list (the
// keepalive after it is answered), and the replay once the list that only the
// tab asks for ("RL{}") has been handled.
TEST_F(SpectatorProgram, ReplaysTabOpensAFinishedFight) {
    const battletest::RecordedFight fight = battletest::recordFight(kMapId, 11, -1, 4);
    const std::string script =
        "match HG;;v[0-9]+\n"
        "send HS\n"
        "expect SL{}\n"
        "send SL{\"sessions\":[]}\n"
        "send ZP\n"
        "expect ZQ\n"
        "expect RL{}\n"
        R"(send RL{"replays":[{"id":"r1","title":"Poule A","teams":["Loups","Ours"],"complete":true,"winner":1,"reason":"KO","rounds":7},)"
        R"({"id":"r2","title":"Poule B","teams":["Castors","Hiboux"],"complete":true,"winner":2,"reason":"ROUND_LIMIT","rounds":20}]})"
        "\n"
        "send ZP\n"
        "expect ZQ\n"
        "expect RP{\"id\":\"r2\"}\n"
        "send HG" + std::to_string(kMapId) + "\n"
        "send BI" + fight.snapshot.dump() + "\n"
        "send RE{}\n"
        "expect SU{}\n"
        "expect SL{}\n"
        "expect RL{}\n"
        "close\n";
    FakeServerProcess& server = journey.serve(script, 3 * ProgramJourney::kPatience);
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(journey.start({"--spectator", "--window", "640x480"}));
    const int tabX = 205, tabY = 269;
    const int secondReplayX = 100, secondReplayY = 409;
    const int replayX = 100, replayY = 466;

    ASSERT_TRUE(journey.keepaliveAnswered(1))
        << "the spectator screen never came up with its session list handled\n" << journey.report();
    EXPECT_TRUE(journey.click(tabX, tabY));
    ASSERT_TRUE(journey.serverGot("RL{}")) << "the \"Rediffusions\" tab never opened\n" << journey.report();
    ASSERT_TRUE(journey.keepaliveAnswered(2)) << "the replay list was never handled\n" << journey.report();
    EXPECT_TRUE(journey.click(secondReplayX, secondReplayY));
    EXPECT_TRUE(journey.click(replayX, replayY));
    EXPECT_TRUE(journey.serverGot("RP{\"id\":\"r2\"}")) << "\"Revoir\" never asked for the second replay\n"
                                                         << journey.report();
    EXPECT_EQ(server.wait(3 * ProgramJourney::kPatience), 0) << journey.report();
    journey.stopProgram(1.0);
    const std::string output = journey.outputText();
    EXPECT_EQ(output.find("Message ignore"), std::string::npos) << output;
}

} // namespace
