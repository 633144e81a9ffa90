/*
 * Tests LocalBattleScreen, a battle screen fed by a local engine instead of a server, and
 * TrainingScreen run without a window. Probe overrides the local-action and end-of-fight hooks to
 * count them. setEngine gives the screen its engine and its fighter. After that, commands sent
 * through the screen are answered within the same call, while server messages and disconnection
 * leave the fight untouched. The training tests drive frames by hand, waiting for each pending
 * computer decision first, so a seed gives one fight.
 */
#include "OfflineFixtures.h"

#include "client/offline/LocalBattleScreen.h"
#include "client/offline/TrainingScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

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
    // Kept to check that the server line's seq of 99 is not applied.
    const auto seq = screen.lastSeq;
    // What a connection left open by an earlier screen would deliver.
    screen.onMessage("BI{\"you\":1,\"seq\":99,\"phase\":\"ENDED\"}");
    screen.onMessage("ERR{\"op\":\"Ct\",\"message\":\"x\"}");
    // Must not start leaving the fight, unlike a lost connection online.
    screen.onDisconnected();
    EXPECT_EQ(screen.myFighterId, 0);
    EXPECT_EQ(screen.lastSeq, seq);
    EXPECT_EQ(screen.authoritative.phase, Phase::FIGHT);
    EXPECT_FALSE(screen.leaveRequested);
}

TEST(LocalBattleScreen, CommandsAreAnsweredThroughTheBattleScreen) {
    Probe screen;
    // Sent before any engine exists, so the command is dropped and no hook runs.
    screen.send("Ct", nlohmann::json::object());
    EXPECT_EQ(screen.localActions, 0) << "no engine: dropped";
    screen.setEngine(offlinetest::duel(), 0);
    EXPECT_EQ(screen.myFighterId, 0);
    // The reply arrives inside sendAction itself, so no action is left waiting.
    screen.sendAction("Ct", nlohmann::json::object());
    EXPECT_FALSE(screen.actionPending) << "answered in the same call";
    EXPECT_EQ(screen.localActions, 1);
    // Ending fighter 0's turn passes it to fighter 1, both in the engine and in the screen's own
    // copy of the state.
    EXPECT_EQ(screen.authoritative.currentFighterId(), 1);
    EXPECT_EQ(screen.engine->state.currentFighterId(), 1);
    // Pings and emotes still go to the engine but must not count as player actions.
    screen.send("CG", nlohmann::json{{"x", 1}, {"y", 1}});
    screen.send("CE", nlohmann::json{{"id", 9}});
    EXPECT_EQ(screen.localActions, 1) << "pings and emotes are not player actions";
}

TEST(LocalBattleScreen, SwallowedEndStillReportsTheEndOnce) {
    Probe screen;
    screen.swallowEnd = true;
    screen.setEngine(offlinetest::duel(), 0);
    // With swallowEnd set, the end event is kept from the screen, so no end display shows, yet
    // onBattleEnded still runs exactly once.
    screen.engine->end(1, sk::battle::EndReason::KO);
    EXPECT_TRUE(screen.flushEngineEvents());
    EXPECT_EQ(screen.ends, 1);
    EXPECT_FALSE(screen.endShown);
}

TEST(LocalBattleScreen, NewEngineStartsTheComputerTurnsAfresh) {
    Probe screen;
    screen.setEngine(offlinetest::duel(), 0);
    screen.bots.fighters = {0};
    // Handing fighter 0 to the computer and updating once sets a turn key.
    screen.update(0.1f);
    EXPECT_NE(screen.bots.turnKey, -1);
    // Replacing the engine resets the turn key to -1 and shows the new engine's placement phase.
    screen.setEngine(offlinetest::duel(false), 0);
    EXPECT_EQ(screen.bots.turnKey, -1);
    EXPECT_EQ(screen.authoritative.phase, Phase::PLACEMENT);
    // The clock keeps the 100 ms from the single 0.1 s update; setEngine does not reset it.
    EXPECT_EQ(screen.clockMs, 100);
}

// A one-against-one training fight on map 1 in which the computer also plays
// the player's turns.
sk::TrainingSettings autoplayDuel() {
    sk::TrainingSettings settings;
    settings.autoplay = true;
    settings.twoVsTwo = false;
    settings.map = 1;
    return settings;
}

// Frames of 1/30 s until `done` or the frame limit; each first lets the
// decisions asked earlier finish, so no frame depends on the machine's speed.
template <typename Done>
void playUntil(sk::TrainingScreen& screen, Done done, int frameLimit) {
    // Stops at whichever comes first, the condition or the frame limit.
    for (int frames = 0; !done() && frames < frameLimit; ++frames) {
        // Waiting for both decisions before the update means each frame sees a finished answer,
        // whatever the machine's speed.
        screen.botDecision->wait();
        screen.autoplayDecision->wait();
        screen.update(1.f / 30.f);
    }
}

TEST(TrainingScreenHeadless, AutoplayPlaysTheWholeFightWithoutAWindow) {
    // Seed 17 fixes the set-up. Placement and readiness happen in the constructor, so the fight
    // has begun on return.
    sk::TrainingScreen screen(nullptr, autoplayDuel(), 17, sk::TrainingScreen::Headless{});
    // Only fighter 1 belongs to the computer's side; the player's fighter 0 goes through the
    // separate autoplay decision.
    EXPECT_EQ(screen.bots.fighters, (std::set<int>{1}));
    EXPECT_EQ(screen.engine->state.phase, Phase::FIGHT) << "placed and ready at once";
    EXPECT_TRUE(screen.tickEngine);
    playUntil(screen, [&] { return screen.engine->state.phase == Phase::ENDED; }, 200000);
    EXPECT_EQ(screen.engine->state.phase, Phase::ENDED);
    EXPECT_GT(screen.restartCountdown, 0.f) << "a new fight follows";
}

TEST(TrainingScreenHeadless, FailedDecisionsEndTheTurnsOfBothSidesAndTheFightGoesOn) {
    sk::TrainingScreen screen(nullptr, autoplayDuel(), 17, sk::TrainingScreen::Headless{});
    // A decision that always throws, standing in for a failed search.
    const sk::AsyncBotDecision::Decision failing =
        [](const sk::battle::BattleState&, const sk::battle::BattleMap&, const sk::battle::GameData&, int,
           std::mt19937&, sk::battle::BotOptions) -> sk::battle::BotAction {
        throw std::runtime_error("recherche impossible");
    };
    // The computer's side and the player's autoplay both fail every decision.
    screen.botDecision = std::make_unique<sk::AsyncBotDecision>(failing);
    screen.autoplayDecision = std::make_unique<sk::AsyncBotDecision>(failing);
    ::testing::internal::CaptureStdout();
    // Reaching round 4 shows that each failed decision still ended its fighter's turn, for both
    // sides.
    playUntil(screen, [&] { return screen.engine->state.round >= 4; }, 20000);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(screen.engine->state.round, 4);
    EXPECT_EQ(screen.engine->state.phase, Phase::FIGHT);
    for (const int fighter : {0, 1}) {
        // One log line per fighter names it and carries the exception's text.
        EXPECT_NE(log.find("Décision de l'ordinateur en échec pour le combattant " + std::to_string(fighter) +
                           " : recherche impossible.\n"),
                  std::string::npos)
            << fighter;
    }
}

} // namespace
