// Director mode over an injected clock: when the spectator screen's ticks run, what
// they choose, and the battle screen's side (poll, notice, returns). No window.

#include "client/admin/Director.h"
#include "client/admin/DirectorTicker.h"
#include "client/admin/DirectorWatch.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;
using sk::Director;
using sk::DirectorTicker;
using sk::LiveSessionEntry;
namespace watch = sk::directorwatch;

// Turns an SFML string into UTF-8 bytes so statuses and labels with accented letters, such as
// "réalisateur", compare equal to plain UTF-8 literals.
std::string text(const sf::String& s) {
    const auto bytes = s.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}

// Builds a live session entry with only its id, phase and both hit points set. The phase defaults
// to "FIGHT", so the entry is a candidate for the tightest-fight choice unless a test passes
// another phase.
LiveSessionEntry fight(int session, double hp1, double hp2, const char* phase = "FIGHT") {
    LiveSessionEntry entry;
    entry.session = session;
    entry.phase = phase;
    entry.hp1 = hp1;
    entry.hp2 = hp2;
    return entry;
}

// Time moves only when the tests move it: the director's clock reads the fixture's `now`, and
// run() advances it. The director starts enabled and initialised, so the ticker behaves as in
// director mode from the first frame.
class DirectorTickerTest : public ::testing::Test {
protected:
    DirectorTickerTest() {
        director.clock = [this] { return now; };
        director.enabled = true;
        director.initialised = true;
    }

    // Lines sent since the last call.
    std::vector<std::string> takeSent() {
        // Swapping with an empty vector both returns and clears the lines, so each check sees only
        // what was sent since the previous call.
        std::vector<std::string> taken;
        taken.swap(sent);
        return taken;
    }
    // Advances the clock and the screen's frame, in steps of `step`.
    void run(double seconds, bool replaysTab = false, double step = 0.05) {
        // The 1e-9 margin stops rounding in the repeated additions of `step` from adding one extra
        // step when `done` lands just below `seconds`. For example, run(1.0) makes 20 steps of
        // 0.05.
        for (double done = 0; done + 1e-9 < seconds; done += step) {
            // The injected clock and the ticker's own float timers move by the same step, so
            // time-based rules and frame-based rules see the same elapsed time.
            now += step;
            ticker.advance(static_cast<float>(step), replaysTab);
        }
    }
    // Wraps a bare JSON array into the {"highlights": ...} object the ticker reads.
    void highlights(const std::string& list) { ticker.onHighlights(json::parse(R"({"highlights":)" + list + "}"), true); }
    // Starts like a new screen and lets both answers arrive.
    void freshScreen(const std::string& list) {
        // Only the ticker is rebuilt, which restarts its first-tick wait and timers. The Director
        // keeps its fields (lastWasExtract, shown keys, failed fights) from one screen to the
        // next, and later tests rely on this to see alternation.
        ticker = DirectorTicker(director, port());
        ticker.start();
        // Both answers are delivered at once, so the first tick is held only until the next frame.
        // takeSent() then drops the "HL{}" request that start() sent.
        ticker.onSessionList();
        highlights(list);
        takeSent();
    }
    // The four callbacks are given in this order: send a line, read the current live sessions,
    // show a status, and add a log line. All four capture the fixture, so the tests can read what
    // the ticker did.
    DirectorTicker::Port port() {
        return {[this](const std::string& line) { sent.push_back(line); },
                [this]() -> const std::vector<LiveSessionEntry>& { return live; },
                [this](const sf::String& s, sf::Color) { status = text(s); },
                [this](const std::string& line) { logs.push_back(line); }};
    }

    double now = 1000.0;
    Director director;
    std::vector<LiveSessionEntry> live;
    std::vector<std::string> sent;
    std::vector<std::string> logs;
    std::string status;
    // Members are built in declaration order, so `director` and the vectors that the port's
    // lambdas use already exist when the ticker is constructed last.
    DirectorTicker ticker{director, port()};
};

// The first tick waits until both the session list and the highlight list have arrived. Here, one
// second after only the session list, nothing is sent. Once the highlights arrive, the next frame
// switches to fight 4, the only live fight.
TEST_F(DirectorTickerTest, FirstTickWaitsForBothListsOrOneAndAHalfSeconds) {
    live = {fight(4, 50, 50)};
    ticker.start();
    EXPECT_EQ(takeSent(), std::vector<std::string>{"HL{}"});
    EXPECT_TRUE(ticker.firstTickPending);
    ticker.onSessionList();
    run(1.0);
    EXPECT_TRUE(takeSent().empty()) << "one answer is not enough before 1.5 s";
    highlights("[]");
    run(0.05);
    EXPECT_EQ(takeSent(), std::vector<std::string>{R"(SW{"session":4})"});

    // Without answers, the tick runs once 1.5 s have passed, not before.
    ticker = DirectorTicker(director, port());
    // The rebuilt ticker gets no answers. After 1.45 s it is still silent; after 1.55 s the tick
    // runs on its own and records the switch time and a log line.
    ticker.start();
    takeSent();
    run(1.45);
    EXPECT_TRUE(takeSent().empty());
    run(0.1);
    EXPECT_EQ(takeSent(), std::vector<std::string>{R"(SW{"session":4})"});
    EXPECT_EQ(director.watchedSession, 4);
    EXPECT_DOUBLE_EQ(director.switchTime, now);
    EXPECT_EQ(logs.back(), "Realisateur : combat 4 en direct");
}

// With director mode off, start() clears the watched session and sends neither a request nor a
// switch, even after 30 s of frames.
TEST_F(DirectorTickerTest, StartWithoutDirectorModeAsksNothing) {
    director.enabled = false;
    director.watchedSession = 9;
    ticker.start();
    EXPECT_EQ(director.watchedSession, 0);
    EXPECT_TRUE(takeSent().empty());
    run(30);
    EXPECT_TRUE(takeSent().empty());
}

// The ticks come just over 2 s apart: after exactly 2.0 s the status is untouched, and after 2.1 s
// it is set again. Once a switch request is sent, requestWait holds further ticks for 5 s.
TEST_F(DirectorTickerTest, WaitsFiveSecondsForAnAnswerAndTicksEveryTwoSeconds) {
    freshScreen("[]");
    run(0.05);
    EXPECT_TRUE(takeSent().empty());
    // Nothing to show: the status waits, and the ticks come every 2 s.
    EXPECT_EQ(status, "Mode réalisateur : en attente d'un combat...");
    status.clear();
    run(2.0);
    EXPECT_TRUE(status.empty()) << "a tick needs more than 2 s";
    run(0.1);
    EXPECT_EQ(status, "Mode réalisateur : en attente d'un combat...");

    live = {fight(7, 40, 45)};
    run(2.1);
    EXPECT_EQ(takeSent(), std::vector<std::string>{R"(SW{"session":7})"});
    EXPECT_GT(ticker.requestWait, 0.f);
    // Within the 5-second wait no tick runs.
    run(4.9);
    EXPECT_TRUE(takeSent().empty());
    // "ER" clears the wait: the next frame ticks again and moves on (below).
    ticker.onRefused();
    EXPECT_LE(ticker.requestWait, 0.f);
}

// A highlight list older than 10 s is asked for again. If it never arrives, the request repeats no
// more often than every 5 s.
TEST_F(DirectorTickerTest, HighlightListIsAskedAgainWhenOlderThanTenSecondsAtMostEveryFiveSeconds) {
    freshScreen("[]");
    run(0.05);
    EXPECT_TRUE(takeSent().empty()) << "a fresh list is not asked again";
    run(11.0);
    const auto lines = takeSent();
    ASSERT_EQ(std::count(lines.begin(), lines.end(), "HL{}"), 1);
    // The list never comes: asked again every 5 s at most (ticks every 2 s).
    run(20.0);
    const auto more = takeSent();
    const auto count = std::count(more.begin(), more.end(), "HL{}");
    EXPECT_GE(count, 3);
    EXPECT_LE(count, 4);
}

// In the expected RP lines the keys are in alphabetical order, as nlohmann::json writes them by
// default. In the first case, score 8 loses to score 5 because its age of 200 s is too old. In the
// third case, the winning entry is the one with score 9. The fourth case shows that a non-object
// entry, a non-boolean "live", a string session and a missing session are all skipped.
TEST_F(DirectorTickerTest, LiveHighlightChoice) {
    struct Case {
        const char* name;
        const char* list;
        const char* expectedRp;
    };
    const std::vector<Case> cases = {
        {"too old loses to a lower score",
         R"([{"live":true,"session":2,"from":10,"to":20,"score":5,"age":30,"title":"Coup"},
             {"live":true,"session":3,"from":11,"to":21,"score":8,"age":200}])",
         R"(RP{"from":10,"session":2,"to":20})"},
        {"equal scores keep the first",
         R"([{"live":true,"session":2,"from":1,"to":2,"score":5},{"live":true,"session":3,"from":3,"to":4,"score":5}])",
         R"(RP{"from":1,"session":2,"to":2})"},
        {"the highest score wins", R"([{"live":true,"session":2,"from":1,"score":5},
                                      {"live":true,"session":3,"from":3,"to":4,"score":9}])",
         R"(RP{"from":3,"session":3,"to":4})"},
        {"entries of the wrong shape are skipped",
         R"([5,{"live":"yes","session":2},{"live":true,"session":"2"},{"live":true,"score":"9"},
             {"live":true,"session":6,"from":2,"to":3,"score":1}])",
         R"(RP{"from":2,"session":6,"to":3})"},
    };
    for (const Case& c : cases) {
        // After reset() the test sets the clock and the enabled flag again, so each case starts
        // from a director set up as the fixture set it up.
        director.reset();
        director.clock = [this] { return now; };
        director.enabled = true;
        live.clear();
        freshScreen(c.list);
        run(0.05);
        const auto lines = takeSent();
        ASSERT_FALSE(lines.empty()) << c.name;
        EXPECT_EQ(lines.back(), c.expectedRp) << c.name;
        // A live extract is played by replay (RP) rather than by switching, so watchedSession
        // stays 0 and lastWasExtract is set.
        EXPECT_TRUE(director.lastWasExtract) << c.name;
        EXPECT_EQ(director.watchedSession, 0) << c.name;
    }
    // This log line comes from the first case and carries both the age and the title of the chosen
    // entry.
    EXPECT_EQ(logs[0], "Realisateur : extrait en direct du combat 2 (il y a 30 s) : Coup");
}

// With lastWasExtract set, the tick picks the tightest fight even though a fresh highlight exists,
// and then clears the flag. The next two screens show the alternation: the highlight, then the
// fight again.
TEST_F(DirectorTickerTest, AfterAnExtractTheTightestFightComesFirst) {
    live = {fight(4, 50, 60)};
    director.lastWasExtract = true;
    freshScreen(R"([{"live":true,"session":8,"from":1,"to":2,"score":5,"age":3}])");
    run(0.05);
    EXPECT_EQ(takeSent(), std::vector<std::string>{R"(SW{"session":4})"});
    EXPECT_FALSE(director.lastWasExtract);
    EXPECT_EQ(status, "Mode réalisateur : connexion au combat le plus serré...");
    // Back on the list later: now the highlight is played, then the fight again.
    freshScreen(R"([{"live":true,"session":8,"from":1,"to":2,"score":5,"age":3,"title":"Bel\nenchainement"}])");
    run(0.05);
    EXPECT_EQ(takeSent(), std::vector<std::string>{R"(RP{"from":1,"session":8,"to":2})"});
    // The newline in the title "Bel\nenchainement" is removed from the status, which shows
    // "Belenchainement".
    EXPECT_EQ(status, "Mode réalisateur : à l'instant, « Belenchainement »");
    freshScreen(R"([{"live":true,"session":8,"from":1,"to":2,"score":5,"age":3}])");
    run(0.05);
    EXPECT_EQ(takeSent(), std::vector<std::string>{R"(SW{"session":4})"});
}

// The live entry's key "s3:1" is already shown, and its age of 500 s is too old, so only the two
// replay entries play. They alternate A, B, A, B, A over five fresh screens.
TEST_F(DirectorTickerTest, ReplayHighlightsCycleAndLiveKeysStay) {
    director.markShown("s3:1");
    const std::string list = R"([{"replay":"A","from":1,"to":5,"title":"Premier"},{"replay":"B","from":2,"to":6},
                                 {"live":true,"session":3,"from":1,"age":500}])";
    std::vector<std::string> played;
    for (int i = 0; i < 5; ++i) {
        freshScreen(list);
        run(0.05);
        const auto lines = takeSent();
        ASSERT_FALSE(lines.empty());
        played.push_back(lines.back());
    }
    EXPECT_EQ(played, (std::vector<std::string>{R"(RP{"from":1,"id":"A","to":5})", R"(RP{"from":2,"id":"B","to":6})",
                                                R"(RP{"from":1,"id":"A","to":5})", R"(RP{"from":2,"id":"B","to":6})",
                                                R"(RP{"from":1,"id":"A","to":5})"}));
    // Cycling through the replays leaves the live key in the shown set.
    EXPECT_TRUE(director.isShown("s3:1"));
    EXPECT_EQ(status, "Mode réalisateur : temps fort « Premier »");
    EXPECT_EQ(logs.front(), "Realisateur : extrait de la rediffusion A : Premier");
}

// A fight that cannot be opened is not asked for again at once: the director goes on
// to the next fight, and comes back to it only after a pause.
TEST_F(DirectorTickerTest, FailedWatchRequestsMoveOnToTheNextChoice) {
    // Fight 4 has a hit-point gap of 0 and fight 5 a gap of 30, so 4 is tried first and 5 after it
    // is refused.
    live = {fight(4, 50, 50), fight(5, 30, 60)};
    freshScreen("[]");
    run(0.05);
    EXPECT_EQ(takeSent(), std::vector<std::string>{R"(SW{"session":4})"});
    // Refused: the next tick, 2 s after the last one, chooses the other fight.
    ticker.onRefused();
    run(2.1);
    EXPECT_EQ(takeSent(), std::vector<std::string>{R"(SW{"session":5})"});
    // Not answered: after 5 s the director moves on, and with nothing left it waits.
    run(5.1);
    auto lines = takeSent();
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), R"(SW{"session":4})") == lines.end());
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), R"(SW{"session":5})") == lines.end());
    EXPECT_EQ(status, "Mode réalisateur : en attente d'un combat...");
    // A minute later both may be tried again.
    run(Director::kFailedFightPause);
    lines = takeSent();
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), R"(SW{"session":4})") != lines.end());

    // A refused extract stays shown and is not asked for again.
    director.reset();
    director.clock = [this] { return now; };
    director.enabled = true;
    live.clear();
    // A refused replay extract moves on to the next replay entry, B, instead of trying A again.
    freshScreen(R"([{"replay":"A","from":1,"to":2},{"replay":"B","from":1,"to":2}])");
    run(0.05);
    EXPECT_EQ(takeSent(), std::vector<std::string>{R"(RP{"from":1,"id":"A","to":2})"});
    ticker.onRefused();
    run(2.1);
    EXPECT_EQ(takeSent(), std::vector<std::string>{R"(RP{"from":1,"id":"B","to":2})"});
}

// Ticks are held while the replays tab is open, but the timer keeps running. After 3 s there, the
// first frame back on the live tab ticks at once.
TEST_F(DirectorTickerTest, ReplaysTabHoldsTicksAndCheckBoxTicksAtOnce) {
    live = {fight(4, 50, 50)};
    freshScreen("[]");
    run(3.0, true);
    EXPECT_TRUE(takeSent().empty());
    // Back on the live tab after more than 2 s: the next frame ticks.
    run(0.05);
    EXPECT_EQ(takeSent(), std::vector<std::string>{R"(SW{"session":4})"});
    ticker.onRefused();
    director.markFightFailed(0);

    // Off: no tick, timers keep running; on again: a tick on the next frame.
    ticker.onDirectorToggled(false);
    EXPECT_FALSE(director.enabled);
    run(10.0);
    EXPECT_TRUE(takeSent().empty());
    ticker.onDirectorToggled(true);
    EXPECT_TRUE(ticker.tickDue(false));
}

// After 5000 inserts the set holds exactly kMaxShownKeys keys: the newest key is kept and the
// oldest is gone.
TEST_F(DirectorTickerTest, ShownKeysStayBounded) {
    for (int i = 0; i < 5000; ++i) {
        director.markShown("s1:" + std::to_string(i));
    }
    EXPECT_EQ(director.shownKeyCount(), Director::kMaxShownKeys);
    EXPECT_TRUE(director.isShown("s1:4999"));
    EXPECT_FALSE(director.isShown("s1:0"));
    director.markShown("rA:1");
    // forgetReplayKeys removes replay keys (those starting with "r").
    director.forgetReplayKeys();
    EXPECT_FALSE(director.isShown("rA:1"));
    sk::HighlightEntry entry;
    entry.session = 12;
    entry.replay = "x";
    entry.from = 7;
    // A non-live entry gives "r" + replay id + ":" + from, here "rx:7". Setting live switches it
    // to "s" + session + ":" + from, here "s12:7", for the same entry.
    EXPECT_EQ(Director::highlightKey(entry), "rx:7");
    entry.live = true;
    EXPECT_EQ(Director::highlightKey(entry), "s12:7");
}

// Reuses the ticker fixture only for its director and injected clock.
class DirectorWatchTest : public DirectorTickerTest {};

TEST_F(DirectorWatchTest, FollowedFightPollsEveryTenSecondsUntilItEnds) {
    float poll = 0.f;
    director.watchedSession = 0;
    // With no followed fight, pollDue returns false and leaves the poll timer at 0, even for a 20
    // s frame.
    EXPECT_FALSE(watch::pollDue(director, poll, 20.f, false)) << "a fight watched by hand polls nothing";
    EXPECT_EQ(poll, 0.f);
    director.watchedSession = 4;
    int due = 0;
    // 590 frames of 0.05 s make 29.5 s, which gives polls at 10 s and 20 s. A third poll would
    // need 30 s.
    for (int frame = 0; frame < 590; ++frame) {
        due += watch::pollDue(director, poll, 0.05f, false) ? 1 : 0;
    }
    EXPECT_EQ(due, 2) << "29.5 s of frames";
    const float kept = poll;
    EXPECT_FALSE(watch::pollDue(director, poll, 20.f, true));
    EXPECT_EQ(poll, kept) << "the timer neither runs nor resets once the fight is over";
    director.enabled = false;
    EXPECT_FALSE(watch::pollDue(director, poll, 20.f, false));
    EXPECT_FALSE(watch::cameraFollows(director));
    director.enabled = true;
    EXPECT_TRUE(watch::cameraFollows(director));
}

// Fight 4 is being followed. Its own highlight is marked shown whatever its age. A highlight from
// fight 6 raises the notice only once 90 s have passed since the switch: there is none at 60 s,
// and there is one at 90 s.
TEST_F(DirectorWatchTest, AnotherFightsHighlightGivesTheNoticeAfterNinetySeconds) {
    director.watchedSession = 4;
    director.switchTime = now;
    const std::string list = R"({"highlights":[{"live":true,"session":4,"from":1,"age":400},
                                               {"live":true,"session":6,"from":2,"age":20}]})";
    now += 60;
    EXPECT_FALSE(watch::highlightNotice(director, list, false, -1.f));
    EXPECT_TRUE(director.isShown("s4:1")) << "the followed fight's own highlight, whatever its age";
    EXPECT_FALSE(director.isShown("s6:2"));
    now += 30;
    // The notice is also held back when the fight is over, when a return countdown is running (a
    // non-negative fourth argument such as 5), when the other highlight is 180 s old, when the
    // body is not JSON, and when no entry has the right shape.
    EXPECT_FALSE(watch::highlightNotice(director, list, true, -1.f)) << "fight over";
    EXPECT_FALSE(watch::highlightNotice(director, list, false, 5.f)) << "already returning";
    EXPECT_TRUE(watch::highlightNotice(director, list, false, -1.f));
    EXPECT_FALSE(watch::highlightNotice(director, R"({"highlights":[{"live":true,"session":6,"from":2,"age":180}]})",
                                        false, -1.f))
        << "180 s is too old";
    EXPECT_FALSE(watch::highlightNotice(director, "not json", false, -1.f));
    EXPECT_FALSE(watch::highlightNotice(director, R"({"highlights":[1,{"live":1}]})", false, -1.f));
    director.watchedSession = 0;
    EXPECT_FALSE(watch::highlightNotice(director, list, false, -1.f)) << "an extract polls nothing";

    // While enabled, the end-of-fight countdown is the full delay. Leaving by hand turns director
    // mode off and the countdown drops to 0 or below.
    EXPECT_EQ(watch::endOfFightCountdown(director), Director::kEndOfFightDelay);
    watch::leftByHand(director);
    EXPECT_FALSE(director.enabled);
    EXPECT_LE(watch::endOfFightCountdown(director), 0.f);
}

// The first settle(true) turns the director on. A later settle(true) does not turn it back on
// after it was switched off, and settle(false) does not turn off a director that is already
// enabled.
TEST(DirectorSettle, TheOptionCountsOncePerRun) {
    Director director;
    director.settle(true);
    EXPECT_TRUE(director.enabled);
    director.enabled = false;
    director.settle(true);
    EXPECT_FALSE(director.enabled);
    Director other;
    other.enabled = true;
    other.settle(false);
    EXPECT_TRUE(other.enabled);
}

} // namespace
