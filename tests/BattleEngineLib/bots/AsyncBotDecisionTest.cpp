/*
 * Tests AsyncBotDecision, which runs a bot decision on a worker thread for one key at a time. Gate
 * stands in for the decision. Each run records what it received, such as the fighter, the first
 * random draw, the game-data version, the cancel flag and the thread, and then blocks until the
 * test opens it, so the test chooses when a run ends. The tests drive request, poll, isPending,
 * isReady, takeResult, abandon, wait and destruction. They check that a repeated key is ignored,
 * another key cancels and waits, stopped answers are never handed out, and failures become a
 * logged end of turn.
 */
#include "BattleEngineLib/engine/EffectTestSupport.h"

#include "BattleEngineLib/bots/AsyncBotDecision.h"
#include "BattleEngineLib/bots/BotDecision.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

namespace effecttest {
namespace {

using sk::AsyncBotDecision;
using sk::battle::BotAction;
using sk::battle::BotOptions;
using Key = AsyncBotDecision::Key;

using namespace std::chrono_literals;

// What one run of the test decision saw.
struct DecisionRun {
    int fighterId = 0;
    unsigned int firstDraw = 0;
    int gameDataVersion = 0;
    // Compared across services and against the caller's own flag to show that each task gets a
    // flag of its own.
    const std::atomic<bool>* cancel = nullptr;
    bool cancelledAtStart = false;
    bool cancelledAtEnd = false;
    // True when the thread-wide flag returned by botCancelFlag() is the one this run was given.
    bool publishedFlag = false;
    std::thread::id thread;
};

// A decision that blocks until the test opens the gate. Each run returns a
// cast whose slot is its run number, so the test can tell which task answered.
// With `stopOnCancel` a run also returns as soon as its cancel flag is set, as
// the real search does at its checkpoints.
class Gate {
public:
    explicit Gate(bool stopOnCancel = false) : stopOnCancel_(stopOnCancel) {}

    AsyncBotDecision::Decision decision()
    {
        return [this](const BattleState&, const BattleMap&, const GameData& data, int fighterId, std::mt19937& rng,
                      BotOptions options) {
            // The run is recorded and announced before blocking, so awaitStarted can see a run
            // that is still held at the gate.
            DecisionRun run;
            run.fighterId = fighterId;
            // Taking one draw from the rng identifies the seed. Tests compare it with
            // std::mt19937(seed)().
            run.firstDraw = rng();
            run.gameDataVersion = data.version;
            run.cancel = options.cancel;
            run.cancelledAtStart = options.cancel != nullptr && options.cancel->load();
            run.publishedFlag = sk::battle::botCancelFlag() == options.cancel;
            run.thread = std::this_thread::get_id();
            std::unique_lock<std::mutex> lock(mutex_);
            // The index is taken under the lock, so runs are numbered 0, 1, … in the order they
            // start. That number becomes the returned slot.
            const int number = static_cast<int>(runs_.size());
            runs_.push_back(run);
            changed_.notify_all();
            // The wait times out every 1 ms because nothing notifies changed_ when the cancel flag
            // is raised. Polling lets a stopOnCancel gate notice the flag without being opened.
            while (!open_ && !(stopOnCancel_ && sk::battle::botCancelled())) {
                changed_.wait_for(lock, 1ms);
            }
            // Read after the wait, so it shows whether the run was asked to stop while it was
            // held.
            runs_[static_cast<std::size_t>(number)].cancelledAtEnd = options.cancel->load();
            ++finished_;
            changed_.notify_all();
            // Checked after finished_ has grown, so a run that throws still counts as finished.
            // The flag is one-shot and affects only the next run to get here.
            if (throwNext_) {
                throwNext_ = false;
                throw std::runtime_error("decision en échec");
            }
            BotAction action;
            action.kind = BotAction::Kind::Cast;
            action.slot = number;
            return action;
        };
    }

    void open()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

    void close()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        open_ = false;
    }

    void throwNext()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        throwNext_ = true;
    }

    // Blocks until `count` runs have started / finished.
    void awaitStarted(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // An ASSERT in a void helper returns from the helper only. The failure is still recorded,
        // and the test goes on.
        ASSERT_TRUE(changed_.wait_for(lock, 10s, [&] { return runs_.size() >= count; }));
    }

    void awaitFinished(int count)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        ASSERT_TRUE(changed_.wait_for(lock, 10s, [&] { return finished_ >= count; }));
    }

    // Returns a copy taken under the lock, so the test can read it while workers keep adding runs.
    std::vector<DecisionRun> runs()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return runs_;
    }

    int finished()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return finished_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    bool stopOnCancel_;
    bool throwNext_ = false;
    std::vector<DecisionRun> runs_;
    int finished_ = 0;
};

// A small fight to hand to the service; the gated decision does not read it.
struct Table {
    GameData data = dataWith({spellOf("coup", {effectOf(EffectType::DAMAGE, 10, 14)})});
    BattleMap map = openMap(10, 10);
    BattleState state = fightState({fighter(0, 1, Cell(1, 5)), fighter(1, 2, Cell(3, 5))}, {0, 1});
    BotOptions options;

    // Every request passes this same small fight. Only the key, the seed and the options vary
    // between tests.
    void ask(AsyncBotDecision& service, const AsyncBotDecision::Key& key, unsigned int seed) const
    {
        service.request(key, state, map, data, seed, options);
    }
};

// A running task points at its service's flag: the service stays where it is.
static_assert(!std::is_copy_constructible_v<AsyncBotDecision> && !std::is_copy_assignable_v<AsyncBotDecision>);
static_assert(!std::is_move_constructible_v<AsyncBotDecision> && !std::is_move_assignable_v<AsyncBotDecision>);

// The two keys differ only in their last field, so the tests rely on nothing but key equality.
const Key kA{0, 101, 0};
const Key kB{0, 101, 1};

// Asks until the held task is finished, without taking it.
void awaitReady(const AsyncBotDecision& service)
{
    // isReady does not take the result, so a later poll or takeResult still finds it.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!service.isReady()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "a task never reported ready";
        std::this_thread::sleep_for(1ms);
    }
}

// Polls until the key's decision is there.
BotAction awaitPoll(AsyncBotDecision& service, const Key& key)
{
    BotAction action;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // poll returns false and leaves the action untouched while nothing is ready for the key. At
    // the deadline the failure is recorded, and a default action is returned.
    while (!service.poll(key, action)) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "no decision for the key";
            break;
        }
        std::this_thread::sleep_for(1ms);
    }
    return action;
}

// --- One key ------------------------------------------------------------------------

TEST(AsyncBotDecisionService, SameKeyTwiceRunsOnceWithTheFirstRequest)
{
    Table t;
    Gate gate;
    AsyncBotDecision service(gate.decision());
    t.ask(service, kA, 7);
    // Ignored while kA is pending, so only seed 7 ever reaches a run.
    t.ask(service, kA, 8);
    EXPECT_TRUE(service.isPending(kA));
    gate.awaitStarted(1);
    gate.open();
    const BotAction action = awaitPoll(service, kA);
    EXPECT_EQ(action.slot, 0);
    ASSERT_EQ(gate.runs().size(), 1U);
    EXPECT_EQ(gate.runs()[0].firstDraw, std::mt19937(7)());
    EXPECT_EQ(gate.runs()[0].fighterId, 0);
    // Polled: idle again.
    EXPECT_FALSE(service.isPending(kA));
    BotAction untouched;
    EXPECT_FALSE(service.poll(kA, untouched));
}

TEST(AsyncBotDecisionService, TaskRunsOnAWorkerAndReportsReadyWithoutBeingAsked)
{
    Table t;
    Gate gate;
    gate.open();
    AsyncBotDecision service(gate.decision());
    t.ask(service, kA, 1);
    // A deferred task would never get here.
    awaitReady(service);
    ASSERT_EQ(gate.runs().size(), 1U);
    // The run happened on a thread other than the test's.
    EXPECT_NE(gate.runs()[0].thread, std::this_thread::get_id());
    BotAction action;
    EXPECT_TRUE(service.poll(kA, action));
}

TEST(AsyncBotDecisionService, PollForAnotherKeyIsFalseAndLeavesTheResult)
{
    Table t;
    Gate gate;
    gate.open();
    AsyncBotDecision service(gate.decision());
    BotAction action;
    EXPECT_FALSE(service.poll(kA, action)) << "idle";
    EXPECT_FALSE(service.isPending(kA));
    t.ask(service, kA, 1);
    awaitReady(service);
    // A sentinel value that shows whether a refused poll wrote to the action.
    action.slot = 42;
    EXPECT_FALSE(service.poll(kB, action));
    EXPECT_EQ(action.slot, 42) << "a refused poll does not touch the action";
    EXPECT_FALSE(service.isPending(kB));
    EXPECT_TRUE(service.isPending(kA));
    EXPECT_TRUE(service.poll(kA, action));
    EXPECT_EQ(action.slot, 0);
}

TEST(AsyncBotDecisionService, RequestForTheKeyJustPolledStartsANewTask)
{
    Table t;
    Gate gate;
    gate.open();
    AsyncBotDecision service(gate.decision());
    t.ask(service, kA, 1);
    EXPECT_EQ(awaitPoll(service, kA).slot, 0);
    // After a poll, the same key starts a new run: run 1, seeded with 2.
    t.ask(service, kA, 2);
    EXPECT_TRUE(service.isPending(kA));
    EXPECT_EQ(awaitPoll(service, kA).slot, 1);
    EXPECT_EQ(gate.runs()[1].firstDraw, std::mt19937(2)());
}

// --- Another key ----------------------------------------------------------------------

TEST(AsyncBotDecisionService, AnotherKeyCancelsAndStartsOnlyOnceTheOldTaskStopped)
{
    Table t;
    Gate gate;
    AsyncBotDecision service(gate.decision());
    t.ask(service, kA, 1);
    gate.awaitStarted(1);

    // Asking for B while A runs raises A's flag but starts nothing. The repeated B request is not
    // queued either.
    t.ask(service, kB, 2);
    t.ask(service, kB, 2);
    EXPECT_FALSE(service.isPending(kB)) << "nothing starts while A still runs";
    EXPECT_FALSE(service.isPending(kA)) << "A was asked to stop";
    ASSERT_EQ(gate.runs().size(), 1U);
    EXPECT_TRUE(gate.runs()[0].cancel->load()) << "A's flag is set";
    BotAction action;
    EXPECT_FALSE(service.poll(kA, action));
    EXPECT_FALSE(service.poll(kB, action));

    gate.open();
    gate.awaitFinished(1);
    // Once A has stopped, the service holds its result but treats it as cancelled.
    awaitReady(service);
    EXPECT_TRUE(gate.runs()[0].cancelledAtEnd);
    EXPECT_FALSE(service.poll(kA, action)) << "a cancelled decision is never handed out";

    // B has to be asked again after the old task ends. The run then starts with its flag cleared.
    t.ask(service, kB, 2);
    EXPECT_TRUE(service.isPending(kB));
    const BotAction answer = awaitPoll(service, kB);
    ASSERT_EQ(gate.runs().size(), 2U);
    EXPECT_EQ(answer.slot, 1) << "B's own run answers";
    EXPECT_FALSE(gate.runs()[1].cancelledAtStart) << "the flag is cleared for B";
    EXPECT_EQ(gate.runs()[1].firstDraw, std::mt19937(2)());
}

TEST(AsyncBotDecisionService, FinishedButUnpolledTaskIsDroppedForAnotherKeyInTheSameCall)
{
    Table t;
    Gate gate;
    gate.open();
    AsyncBotDecision service(gate.decision());
    t.ask(service, kA, 1);
    awaitReady(service);
    // A finished but unpolled result for A is discarded, and B starts within this same request.
    t.ask(service, kB, 2);
    EXPECT_TRUE(service.isPending(kB));
    EXPECT_FALSE(service.isPending(kA));
    BotAction action;
    EXPECT_FALSE(service.poll(kA, action));
    EXPECT_EQ(awaitPoll(service, kB).slot, 1);
}

TEST(AsyncBotDecisionService, CancelledTaskAskedAgainForItsOwnKeyGivesAFreshAnswer)
{
    Table t;
    Gate gate;
    AsyncBotDecision service(gate.decision());
    t.ask(service, kA, 1);
    gate.awaitStarted(1);
    t.ask(service, kB, 2);
    // The screen comes back to A while the stopped A still runs.
    t.ask(service, kA, 3);
    // A request for A's key does not revive the stopped A task.
    EXPECT_FALSE(service.isPending(kA));
    EXPECT_EQ(gate.runs().size(), 1U);
    gate.open();
    gate.awaitFinished(1);
    awaitReady(service);
    BotAction action;
    EXPECT_FALSE(service.poll(kA, action)) << "the early answer of a stopped search";
    // Only a request made after the stopped run has finished starts a fresh A, with run 1 and seed
    // 3.
    t.ask(service, kA, 3);
    EXPECT_EQ(awaitPoll(service, kA).slot, 1);
    EXPECT_EQ(gate.runs()[1].firstDraw, std::mt19937(3)());
    EXPECT_FALSE(gate.runs()[1].cancelledAtEnd);
}

// --- Copies and flags --------------------------------------------------------------------

TEST(AsyncBotDecisionService, GameDataIsCopiedOnceAtTheFirstStartingRequest)
{
    Table t;
    Gate gate;
    gate.open();
    AsyncBotDecision service(gate.decision());
    // The service copies the data at its first starting request and keeps that copy. The caller's
    // later change to 8, and the 9 passed with kB, never reach a run.
    t.data.version = 7;
    t.ask(service, kA, 1);
    t.data.version = 8;  // the caller's data changes while the task runs
    awaitPoll(service, kA);
    GameData other = t.data;
    other.version = 9;
    service.request(kB, t.state, t.map, other, 1, t.options);
    awaitPoll(service, kB);
    ASSERT_EQ(gate.runs().size(), 2U);
    EXPECT_EQ(gate.runs()[0].gameDataVersion, 7);
    EXPECT_EQ(gate.runs()[1].gameDataVersion, 7);
}

TEST(AsyncBotDecisionService, EachServiceGivesItsTaskItsOwnFlag)
{
    Table t;
    // The caller's flag is already set. A run that used it would look cancelled from the start.
    std::atomic<bool> callersFlag{true};
    t.options.cancel = &callersFlag;
    Gate first;
    Gate second;
    AsyncBotDecision one(first.decision());
    AsyncBotDecision two(second.decision());
    t.ask(one, kA, 1);
    t.ask(two, kA, 1);
    first.awaitStarted(1);
    second.awaitStarted(1);
    // Stopping the first service's task leaves the second's alone.
    t.ask(one, kB, 1);
    first.open();
    second.open();
    first.awaitFinished(1);
    second.awaitFinished(1);
    const DecisionRun a = first.runs()[0];
    const DecisionRun b = second.runs()[0];
    EXPECT_NE(a.cancel, b.cancel);
    EXPECT_NE(a.cancel, &callersFlag);
    EXPECT_FALSE(a.cancelledAtStart) << "not the caller's flag, which is set";
    EXPECT_TRUE(a.cancelledAtEnd);
    EXPECT_FALSE(b.cancelledAtEnd);
    EXPECT_TRUE(a.publishedFlag) << "the search on the worker reads the task's flag";
    EXPECT_EQ(t.options.cancel, &callersFlag) << "the caller's options are not changed";
}

// A service holding the finished task for kA, whose decision threw.
struct FailedDecision {
    // Members are built in declaration order before this body runs. The gate exists before service
    // captures it, and on destruction the service goes first, waiting for its worker before the
    // gate is destroyed.
    FailedDecision()
    {
        gate.throwNext();
        gate.open();
        t.ask(service, kA, 1);
        awaitReady(service);
    }

    Table t;
    Gate gate;
    AsyncBotDecision service{gate.decision()};
};

// The exact line printed to stdout, with the fighter id and the exception's message.
const char* const kFailureLine = "Décision de l'ordinateur en échec pour le combattant 0 : decision en échec.\n";

TEST(AsyncBotDecisionService, DecisionFailureIsLoggedAnswersTheEndOfTheTurnAndLeavesTheServiceIdle)
{
    FailedDecision failed;
    Table& t = failed.t;
    AsyncBotDecision& service = failed.service;
    BotAction action;
    action.kind = BotAction::Kind::Cast;
    ::testing::internal::CaptureStdout();
    // The preset Cast shows that the poll overwrites the action with a default BotAction.
    EXPECT_TRUE(service.poll(kA, action));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), kFailureLine);
    EXPECT_EQ(action, BotAction{}) << "the end of the turn";
    EXPECT_FALSE(service.isPending(kA));
    t.ask(service, kA, 1);
    // Slot 1, because the failed run was run 0.
    EXPECT_EQ(awaitPoll(service, kA).slot, 1);

    // Taken directly, the failure still reaches the caller, and the service is idle all the same.
    failed.gate.throwNext();
    t.ask(service, kB, 1);
    awaitReady(service);
    // takeResult rethrows the decision's exception instead of logging it, and it still leaves the
    // service idle.
    EXPECT_THROW(service.takeResult(), std::runtime_error);
    EXPECT_FALSE(service.isPending(kB));
}

TEST(AsyncBotDecisionService, FailedDecisionDroppedForAnotherKeyIsLoggedAndTheNewOneStarts)
{
    FailedDecision failed;
    ::testing::internal::CaptureStdout();
    // Dropping a failed result to make way for another key logs the same line, and B starts at
    // once.
    failed.t.ask(failed.service, kB, 2);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), kFailureLine);
    EXPECT_TRUE(failed.service.isPending(kB));
    EXPECT_EQ(awaitPoll(failed.service, kB).slot, 1);
}

TEST(AsyncBotDecisionService, CancelPointerIsPublishedOnlyDuringTheDecisionEvenWhenItThrows)
{
    Table t;
    std::atomic<bool> flag{true};
    t.options.cancel = &flag;
    bool sawCancelled = false;
    const AsyncBotDecision::Decision throwing = [&](const BattleState&, const BattleMap&, const GameData&, int,
                                                    std::mt19937&, BotOptions) -> BotAction {
        sawCancelled = sk::battle::botCancelled();
        throw std::runtime_error("échec");
    };
    // runDecision is called on the test thread. It makes the options' flag visible through
    // botCancelled during the call and clears it again when the call exits with an exception.
    EXPECT_THROW(AsyncBotDecision::runDecision(throwing, t.state, t.map, t.data, 0, 1, t.options),
                 std::runtime_error);
    EXPECT_TRUE(sawCancelled);
    EXPECT_EQ(sk::battle::botCancelFlag(), nullptr);
}

// --- Abandon ------------------------------------------------------------------------------

TEST(AsyncBotDecisionService, AbandonReturnsAtOnceAndItsAnswerNeverReachesAnyone)
{
    Table t;
    Gate gate;
    AsyncBotDecision service(gate.decision());
    // Abandoning an idle service does nothing.
    service.abandon();  // idle: nothing to do
    t.ask(service, kA, 1);
    gate.awaitStarted(1);
    EXPECT_TRUE(service.isRunning());

    // Abandon only raises the flag and forgets the key. It does not wait, so no run has finished
    // yet.
    service.abandon();  // returns while the decision is still held at the gate
    EXPECT_EQ(gate.finished(), 0);
    EXPECT_TRUE(gate.runs()[0].cancel->load()) << "asked to stop";
    EXPECT_FALSE(service.isPending(kA));

    gate.open();
    // wait blocks until the worker has returned.
    service.wait();
    EXPECT_FALSE(service.isRunning());
    BotAction action;
    EXPECT_FALSE(service.poll(kA, action)) << "the same key in a new fight gets no old answer";
    t.ask(service, kA, 4);
    EXPECT_EQ(awaitPoll(service, kA).slot, 1) << "a fresh run answers";
    EXPECT_EQ(gate.runs()[1].firstDraw, std::mt19937(4)());
}

// --- Destruction --------------------------------------------------------------------------

TEST(AsyncBotDecisionService, DestructionWhileRunningSetsTheFlagAndWaits)
{
    Table t;
    Gate gate;
    auto service = std::make_unique<AsyncBotDecision>(gate.decision());
    t.ask(*service, kA, 1);
    gate.awaitStarted(1);

    std::atomic<bool> destroyed{false};
    // The reset runs on another thread because the destructor blocks until the gate opens. This
    // lets the main thread watch for the flag meanwhile.
    std::thread closer([&] {
        service.reset();
        destroyed = true;
    });
    // The destructor raises the flag, then waits: the closed gate holds the decision meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    bool asked = false;
    while (!(asked = gate.runs()[0].cancel->load()) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(asked) << "the destructor never asked the decision to stop";
    EXPECT_FALSE(destroyed) << "the destructor returned while the decision still ran";
    EXPECT_EQ(gate.finished(), 0);
    gate.open();
    closer.join();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(gate.finished(), 1);
    EXPECT_TRUE(gate.runs()[0].cancelledAtEnd);
}

TEST(AsyncBotDecisionService, DestructionStopsADecisionThatWatchesItsFlag)
{
    Table t;
    // With stopOnCancel, a raised flag ends the run without opening the gate. Leaving the scope
    // therefore returns after the destructor's flag stops the run.
    Gate gate(true);
    {
        AsyncBotDecision service(gate.decision());
        t.ask(service, kA, 1);
        gate.awaitStarted(1);
    }
    EXPECT_EQ(gate.finished(), 1);
    // An idle service, and one whose result is waiting, go at once.
    { AsyncBotDecision idle(gate.decision()); }
    {
        // The gate stays open from here on, so this run finishes and its result waits until the
        // destructor runs.
        gate.open();
        AsyncBotDecision done(gate.decision());
        t.ask(done, kA, 1);
        awaitReady(done);
    }
    EXPECT_EQ(gate.finished(), 2);
}

// --- The real decision ----------------------------------------------------------------------

TEST(AsyncBotDecisionService, DefaultServiceRunsTheBotDecision)
{
    Table t;
    // For both option settings, the default service must answer exactly what decideBotAction gives
    // with an rng seeded the same way. This makes the decision repeatable for a given seed.
    for (const bool search : {false, true}) {
        SCOPED_TRACE(search ? "search" : "greedy");
        AsyncBotDecision service;
        t.options.search = search;
        t.ask(service, kA, 5);
        const BotAction action = awaitPoll(service, kA);
        std::mt19937 rng(5);
        EXPECT_EQ(action, sk::battle::decideBotAction(t.state, t.map, t.data, 0, rng, t.options));
        EXPECT_EQ(action.kind, BotAction::Kind::Cast);
    }
}

}  // namespace
}  // namespace effecttest
