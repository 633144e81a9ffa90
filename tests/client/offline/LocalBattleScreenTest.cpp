#include "OfflineFixtures.h"

#include "client/offline/LocalBattleScreen.h"
#include "client/offline/TrainingScreen.h"

#include <gtest/gtest.h>

namespace {

using sk::LocalBattleScreen;
using sk::battle::Phase;

// Counts the hooks and the lines the screen hands itself.
struct Probe : LocalBattleScreen {
    Probe() : LocalBattleScreen(nullptr, 1, Headless{}) {}
    int localActions = 0;
    int ends = 0;
    void onLocalAction() override { ++localActions; }
    void onBattleEnded() override { ++ends; }
};

TEST(LocalBattleScreen, ServerLinesNeverReachAnOfflineFight) {
    Probe screen;
    screen.setEngine(offlinetest::duel(), 0);
    ASSERT_TRUE(screen.hasState);
    const auto seq = screen.lastSeq;
    // What a connection left open by an earlier screen would deliver.
    screen.onMessage("BI{\"you\":1,\"seq\":99,\"phase\":\"ENDED\"}");
    screen.onMessage("ERR{\"op\":\"Ct\",\"message\":\"x\"}");
    screen.onDisconnected();
    EXPECT_EQ(screen.myFighterId, 0);
    EXPECT_EQ(screen.lastSeq, seq);
    EXPECT_EQ(screen.authoritative.phase, Phase::FIGHT);
    EXPECT_FALSE(screen.leaveRequested);
}

TEST(LocalBattleScreen, CommandsAreAnsweredThroughTheBattleScreen) {
    Probe screen;
    screen.send("Ct", nlohmann::json::object());
    EXPECT_EQ(screen.localActions, 0) << "no engine: dropped";
    screen.setEngine(offlinetest::duel(), 0);
    EXPECT_EQ(screen.myFighterId, 0);
    screen.sendAction("Ct", nlohmann::json::object());
    EXPECT_FALSE(screen.actionPending) << "answered in the same call";
    EXPECT_EQ(screen.localActions, 1);
    EXPECT_EQ(screen.authoritative.currentFighterId(), 1);
    EXPECT_EQ(screen.engine->state.currentFighterId(), 1);
    screen.send("CG", nlohmann::json{{"x", 1}, {"y", 1}});
    screen.send("CE", nlohmann::json{{"id", 9}});
    EXPECT_EQ(screen.localActions, 1) << "pings and emotes are not player actions";
}

TEST(LocalBattleScreen, SwallowedEndStillReportsTheEndOnce) {
    Probe screen;
    screen.swallowEnd = true;
    screen.setEngine(offlinetest::duel(), 0);
    screen.engine->end(1, sk::battle::EndReason::KO);
    EXPECT_TRUE(screen.flushEngineEvents());
    EXPECT_EQ(screen.ends, 1);
    EXPECT_FALSE(screen.endShown);
}

TEST(LocalBattleScreen, NewEngineStartsTheComputerTurnsAfresh) {
    Probe screen;
    screen.setEngine(offlinetest::duel(), 0);
    screen.bots.fighters = {0};
    screen.update(0.1f);
    EXPECT_NE(screen.bots.turnKey, -1);
    screen.setEngine(offlinetest::duel(false), 0);
    EXPECT_EQ(screen.bots.turnKey, -1);
    EXPECT_EQ(screen.authoritative.phase, Phase::PLACEMENT);
    EXPECT_EQ(screen.clockMs, 100);
}

TEST(TrainingScreenHeadless, AutoplayPlaysTheWholeFightWithoutAWindow) {
    sk::TrainingSettings settings;
    settings.autoplay = true;
    settings.twoVsTwo = false;
    settings.map = 1;
    sk::TrainingScreen screen(nullptr, settings, 17, sk::TrainingScreen::Headless{});
    EXPECT_EQ(screen.bots.fighters, (std::set<int>{1}));
    EXPECT_EQ(screen.engine->state.phase, Phase::FIGHT) << "placed and ready at once";
    EXPECT_TRUE(screen.tickEngine);
    int frames = 0;
    while (screen.engine->state.phase != Phase::ENDED && frames < 200000) {
        screen.botDecision->wait();
        screen.autoplayDecision->wait();
        screen.update(1.f / 30.f);
        ++frames;
    }
    EXPECT_EQ(screen.engine->state.phase, Phase::ENDED);
    EXPECT_GT(screen.restartCountdown, 0.f) << "a new fight follows";
}

} // namespace
