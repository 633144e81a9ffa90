/*
 * Tests BotTurnDriver, which asks an AsyncBotDecision for a computer fighter's action and plays it
 * on a BattleEngine once playback has been idle long enough. Each test builds a Bench: a started
 * duel, a Script that counts requests and returns the test's chosen action, and a driver that
 * plays fighter 0. Bench frames advance a millisecond clock and first wait for any pending
 * decision, so results depend only on the frame lengths and idle flags. The cases cover the idle
 * delay, the cap on actions, refused and failed decisions, fighters the driver does not play, late
 * decisions, how options are passed, and the reset between turns.
 */
#include "OfflineFixtures.h"

#include "client/offline/BotTurnDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using sk::AsyncBotDecision;
using sk::BotTurnDriver;
using sk::battle::BotAction;
using sk::battle::Cell;
using sk::battle::Phase;

// A decision the test chooses, counting how often it is asked. It sees the
// state as it was when asked, like the real one.
struct Script {
    // Atomic because the decision runs on another thread while the test reads the count.
    std::atomic<int> asked{0};
    std::function<BotAction(const sk::battle::BattleState&, int)> choose;

    AsyncBotDecision::Decision decision() {
        // Captures `this`, so the Script must outlive every decision built from it.
        return [this](const sk::battle::BattleState& state, const sk::battle::BattleMap&,
                      const sk::battle::GameData&, int fighter, std::mt19937&, sk::battle::BotOptions) {
            ++asked;
            return choose(state, fighter);
        };
    }
};

// The computer plays fighter 0 of a started duel on a clock the test moves.
struct Bench {
    std::unique_ptr<sk::battle::BattleEngine> engine = offlinetest::duel();
    // Declared before `decision`, so it is built first and destroyed last, as the captured pointer
    // needs.
    Script script;
    AsyncBotDecision decision{script.decision()};
    BotTurnDriver driver;
    std::int64_t now = 0;
    int acted = 0;

    Bench() {
        // Only fighter 0 is played by the computer unless a test widens the set.
        driver.fighters = {0};
        // Drops the duel's start events, so later batches hold only what the driver caused.
        engine->takeEvents();
    }

    // One frame; the decision asked in an earlier frame has always finished,
    // so a frame's outcome never depends on the machine's speed.
    bool frame(float dt, bool idle = true) {
        // Waiting here makes the decision asked in an earlier frame ready before this frame
        // drives.
        decision.wait();
        // Seconds to milliseconds: a 0.35 s frame moves the clock by 350.
        now += static_cast<std::int64_t>(dt * 1000.f);
        const bool changed = driver.drive(*engine, decision, idle, dt, now);
        acted += changed ? 1 : 0;
        return changed;
    }

    int current() const { return engine->state.currentFighterId(); }
};

// An untouched BotAction, which the driver plays as the end of the turn.
BotAction endTurn() { return BotAction{}; }

// A step to the first free neighbour: always accepted while movement points last.
BotAction stepAside(const sk::battle::BattleState& state, int fighterId, const sk::battle::BattleMap& map) {
    const sk::battle::Fighter* f = state.findFighter(fighterId);
    // Neighbours are tried in the order +x, -x, +y, -y.
    for (const Cell next : {Cell(f->cell.x + 1, f->cell.y), Cell(f->cell.x - 1, f->cell.y),
                            Cell(f->cell.x, f->cell.y + 1), Cell(f->cell.x, f->cell.y - 1)}) {
        if (map.isWalkable(next) && state.fighterAt(next) == nullptr) {
            BotAction move;
            move.kind = BotAction::Kind::Move;
            move.path = {next};
            return move;
        }
    }
    return endTurn();
}

TEST(BotTurnDriver, FirstActionComesAfterTheDelayOfIdlePlaybackOnly) {
    struct Case {
        const char* name;
        float dt;
        std::vector<bool> idle;  // one entry per frame
        int actingFrame;         // index of the first frame that acts; -1 none
    };
    // The driver acts once 0.7 s of idle frames have passed. At 0.25 s, the sums are 0.25, 0.5 and
    // then 0.75, so frame 2 acts. In the busy case, only frames 0 and 4 count: 0.35 + 0.35 = 0.7,
    // so frame 4 acts.
    const std::vector<Case> cases{
        {"two frames of 0.35 s", 0.35f, {true, true}, 1},
        {"frames of 0.25 s", 0.25f, {true, true, true, true}, 2},
        {"busy playback pauses the wait", 0.35f, {true, false, false, false, true}, 4},
        {"busy all along", 0.5f, {false, false, false, false}, -1},
        {"one short frame", 0.69f, {true}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        b.script.choose = [](const sk::battle::BattleState&, int) { return endTurn(); };
        int acting = -1;
        for (std::size_t i = 0; i < c.idle.size(); ++i) {
            if (b.frame(c.dt, c.idle[i]) && acting < 0) {
                acting = static_cast<int>(i);
            }
        }
        EXPECT_EQ(acting, c.actingFrame);
        // A second request in the same turn would mean the driver asked again instead of reusing
        // its answer.
        EXPECT_LE(b.script.asked.load(), 1) << "one request per key";
    }
}

TEST(BotTurnDriver, AtMostTwelveActionsThenTheTurnIsEndedWithoutAsking) {
    Bench b;
    const sk::battle::BattleMap map = b.engine->map;
    b.script.choose = [&map](const sk::battle::BattleState& s, int f) { return stepAside(s, f, map); };
    // Enough movement points that the cap on actions, not the points, ends the turn.
    b.engine->state.findFighter(0)->mp = 1000;
    int frames = 0;
    // The frame limit stops the loop if the turn never passes to fighter 1.
    while (b.current() == 0 && frames < 1000) {
        b.frame(0.35f);
        ++frames;
    }
    EXPECT_EQ(b.current(), 1);
    EXPECT_EQ(b.script.asked.load(), 12);
    EXPECT_EQ(b.acted, 13) << "twelve moves and the forced end of turn";
    // 13 actions, each after two 0.35 s frames, take 26 frames.
    EXPECT_EQ(frames, 2 * 13) << "each action after 0.7 s of idle playback";
}

TEST(BotTurnDriver, ARefusedMoveOrCastEndsTheTurnAtOnce) {
    struct Case {
        const char* name;
        BotAction action;
    };
    BotAction offMap;
    offMap.kind = BotAction::Kind::Move;
    offMap.path = {Cell(-3, -3)};
    BotAction badCast;
    badCast.kind = BotAction::Kind::Cast;
    badCast.slot = 0;
    badCast.cell = Cell(-3, -3);
    BotAction noSlot;
    noSlot.kind = BotAction::Kind::Cast;
    noSlot.slot = 7;
    const std::vector<Case> cases{{"move off the map", offMap}, {"cast off the map", badCast},
                                  {"missing slot", noSlot}, {"end of turn", endTurn()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        b.script.choose = [&c](const sk::battle::BattleState&, int) { return c.action; };
        // The first frame only reaches 0.35 s of the 0.7 s pause; the second plays the action.
        b.frame(0.35f);
        EXPECT_TRUE(b.frame(0.35f));
        EXPECT_EQ(b.current(), 1);
        bool endturn = false;
        // The batch holds only this turn's events, since the Bench dropped the start events.
        const nlohmann::json batch = b.engine->takeEvents();
        for (const auto& event : batch["ev"]) {
            endturn = endturn || event.value("t", "") == "endturn";
        }
        EXPECT_TRUE(endturn);
    }
}

TEST(BotTurnDriver, AFailedDecisionEndsTheTurnAndTheFightGoesOn) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"a standard exception", [] { throw std::runtime_error("plus de mémoire"); }, "plus de mémoire"},
        {"anything else", [] { throw 7; }, "erreur inconnue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        // Both fighters are computer-driven, so two failed turns close the round.
        b.driver.fighters = {0, 1};
        b.script.choose = [&c](const sk::battle::BattleState&, int) -> BotAction {
            c.fail();
            return endTurn();
        };
        const int round = b.engine->state.round;
        ::testing::internal::CaptureStdout();
        int frames = 0;
        while (b.engine->state.round == round && frames < 100) {
            b.frame(0.35f);
            ++frames;
        }
        const std::string log = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(b.engine->state.round, round + 1) << "both turns ended, a new round began";
        EXPECT_EQ(b.engine->state.phase, Phase::FIGHT);
        // Two frames for each of the two turns.
        EXPECT_EQ(frames, 4) << "each turn ends after 0.7 s of idle playback, like a refused action";
        EXPECT_EQ(log, std::string("Décision de l'ordinateur en échec pour le combattant 0 : ") + c.logged +
                           ".\nDécision de l'ordinateur en échec pour le combattant 1 : " + c.logged + ".\n");
    }
}

TEST(BotTurnDriver, NothingIsAskedForOthersFightersNorOutsideTheFight) {
    struct Case {
        const char* name;
        std::set<int> bots;
        bool started;
    };
    const std::vector<Case> cases{{"fighter 0 is the player's", {1}, true}, {"no bot at all", {}, true},
                                  {"placement", {0, 1}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        // Passing false gives a duel still in placement, where no fighter's turn has begun.
        b.engine = offlinetest::duel(c.started);
        b.driver.fighters = c.bots;
        b.script.choose = [](const sk::battle::BattleState&, int) { return endTurn(); };
        for (int i = 0; i < 10; ++i) {
            EXPECT_FALSE(b.frame(0.35f));
        }
        EXPECT_EQ(b.script.asked.load(), 0);
    }
}

TEST(BotTurnDriver, ALateDecisionIsPlayedOnTheFirstIdleFrameItIsReady) {
    Bench b;
    std::atomic<bool> open{false};
    b.script.choose = [&open](const sk::battle::BattleState&, int) {
        while (!open.load()) {
            std::this_thread::yield();
        }
        return endTurn();
    };
    // The countdown runs out while the decision still runs: no wait() here.
    EXPECT_FALSE(b.driver.drive(*b.engine, b.decision, true, 0.35f, 0));
    EXPECT_FALSE(b.driver.drive(*b.engine, b.decision, true, 0.35f, 0));
    EXPECT_FALSE(b.driver.drive(*b.engine, b.decision, true, 0.35f, 0));
    open = true;
    b.decision.wait();
    EXPECT_TRUE(b.driver.drive(*b.engine, b.decision, true, 0.001f, 0));
    EXPECT_EQ(b.current(), 1);
}

TEST(BotTurnDriver, OptionsReachTheDecisionByValueAndStayUntouched) {
    Bench b;
    sk::battle::BotOptions seen;
    const std::atomic<bool>* seenFlag = nullptr;
    // A separate decision, so the options it receives can be captured; wait() below makes `seen`
    // complete before it is read.
    AsyncBotDecision decision([&](const sk::battle::BattleState&, const sk::battle::BattleMap&,
                                  const sk::battle::GameData&, int, std::mt19937&, sk::battle::BotOptions o) {
        seen = o;
        seenFlag = o.cancel;
        return endTurn();
    });
    b.driver.options.blunderPercent = 35;
    b.driver.options.search = true;
    b.driver.drive(*b.engine, decision, true, 0.35f, 0);
    decision.wait();
    EXPECT_EQ(seen.blunderPercent, 35);
    EXPECT_TRUE(seen.search);
    // The decision receives a cancel flag while the driver's own options keep none, so what it
    // receives is a filled-in copy.
    EXPECT_NE(seenFlag, nullptr) << "the service's own flag";
    EXPECT_EQ(b.driver.options.cancel, nullptr) << "the driver's options are not changed";
}

TEST(BotTurnDriver, ANewTurnStartsTheBookkeepingAfresh) {
    Bench b;
    b.driver.fighters = {0, 1};
    b.script.choose = [](const sk::battle::BattleState&, int) { return endTurn(); };
    b.frame(0.35f);
    b.frame(0.35f);
    ASSERT_EQ(b.current(), 1);
    // Fighter 1's turn starts a new 0.7 s pause, so one 0.35 s frame does not act.
    EXPECT_FALSE(b.frame(0.35f)) << "a full pause again for the next fighter";
    EXPECT_TRUE(b.frame(0.35f));
    EXPECT_EQ(b.current(), 0);
    b.driver.restart();
    // A turnKey of -1 marks the driver as having no turn in progress after restart.
    EXPECT_EQ(b.driver.turnKey, -1);
}

} // namespace
