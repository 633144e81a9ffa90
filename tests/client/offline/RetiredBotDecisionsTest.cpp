/*
 * Checks that retiring an AsyncBotDecision with a running decision hands it to a holding list
 * instead of blocking the caller, and that sweepRetiredBotDecisions returns how many are still
 * kept until their tasks end. Held supplies a decision function that blocks on a condition
 * variable until the test releases it, then records whether the search was asked to stop. Each
 * test requests a decision, retires the service, and polls the sweep.
 */
#include "OfflineFixtures.h"

#include "client/offline/RetiredBotDecisions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

using sk::AsyncBotDecision;
using sk::battle::BotAction;

// A decision held until the test lets it go (or, so that a broken build
// cannot hang the run, a generous bound has passed).
struct Held {
    std::mutex mutex;
    std::condition_variable changed;
    // Set by the decision thread on entry; awaitStart waits on it.
    bool started = false;
    // Set by release; it lets the held decision return.
    bool released = false;
    // Read inside the decision after release, so it shows whether retiring asked the search to
    // stop.
    bool sawCancel = false;

    AsyncBotDecision::Decision decision() {
        return [this](const sk::battle::BattleState&, const sk::battle::BattleMap&, const sk::battle::GameData&, int,
                      std::mt19937&, sk::battle::BotOptions) {
            std::unique_lock<std::mutex> lock(mutex);
            started = true;
            changed.notify_all();
            // The 30 s bound keeps a broken build from hanging the run; the predicate copes with
            // spurious wakeups and with a release that came first.
            changed.wait_for(lock, std::chrono::seconds(30), [this] { return released; });
            // botCancelled is read on the decision's own thread, after release.
            sawCancel = sk::battle::botCancelled();
            return BotAction{};
        };
    }

    void awaitStart() {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(30), [this] { return started; });
    }

    void release() {
        const std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }

    bool wasReleased() {
        const std::lock_guard<std::mutex> lock(mutex);
        return released;
    }
};

TEST(RetiredBotDecisions, LeavingWhileADecisionRunsDoesNotWaitForIt) {
    Held held;
    auto service = std::make_unique<AsyncBotDecision>(held.decision());
    const auto engine = offlinetest::duel();
    service->request({0, 101, 0}, engine->state, engine->map, *engine->gameData, 1, {});
    // Makes sure the decision is running before the service is retired, so retiring meets a busy
    // service.
    held.awaitStart();

    sk::retireBotDecision(std::move(service));
    // Back here while the decision is still held: the leaving frame did not wait.
    EXPECT_FALSE(held.wasReleased());
    // The sweep still counts the held service.
    EXPECT_EQ(sk::sweepRetiredBotDecisions(), 1U) << "kept until its task ends";

    held.release();
    std::size_t kept = 1;
    // Polls up to 3000 times with 10 ms sleeps, about 30 s, until the sweep finds nothing kept.
    for (int i = 0; i < 3000 && kept > 0; ++i) {
        kept = sk::sweepRetiredBotDecisions();
        if (kept > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    EXPECT_EQ(kept, 0U);
    EXPECT_TRUE(held.sawCancel) << "the search was asked to stop";
}

TEST(RetiredBotDecisions, IdleOrFinishedServicesGoAtOnce) {
    // A null service and one never asked for a decision are dropped without being kept.
    sk::retireBotDecision(nullptr);
    sk::retireBotDecision(std::make_unique<AsyncBotDecision>());
    auto done = std::make_unique<AsyncBotDecision>(
        [](const sk::battle::BattleState&, const sk::battle::BattleMap&, const sk::battle::GameData&, int,
           std::mt19937&, sk::battle::BotOptions) { return BotAction{}; });
    const auto engine = offlinetest::duel();
    done->request({0, 101, 0}, engine->state, engine->map, *engine->gameData, 1, {});
    // Waits for the task to finish, so the service is idle when retired and the sweep counts 0.
    done->wait();
    sk::retireBotDecision(std::move(done));
    EXPECT_EQ(sk::sweepRetiredBotDecisions(), 0U);
}

} // namespace
