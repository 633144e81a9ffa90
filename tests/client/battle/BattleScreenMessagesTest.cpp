// The message handler: batch numbering, the snapshot that resynchronises, the
// refusal rule, and what malformed or oversized bodies change (nothing).

#include "BattleScreenTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace battletest;

// Builds a "BV" body: the sequence number under "seq" and the event list under "ev", empty unless
// given.
json batch(std::uint64_t seq, json events = json::array()) { return json{{"seq", seq}, {"ev", std::move(events)}}; }

// A timer event for fighter 0; putting one in each batch makes the queue length count the accepted
// batches.
json timer(int ms) { return json{{"t", "timer"}, {"f", 0}, {"ms", ms}}; }

// Every case starts from a screen that took a snapshot numbered 4, so 5 is the next batch in
// order.
class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        json snapshot = fight.snapshot(fight.active());
        // Forcing seq to 4 fixes the starting point the cases count from, whatever number the
        // fight's snapshot carries.
        snapshot["seq"] = 4;
        screen.receive("BI", snapshot);
        ASSERT_TRUE(screen.hasState);
        ASSERT_EQ(screen.lastSeq, 4u);
    }

    // The fight supplies snapshots; the recording screen keeps what it sends, so count("BR{}")
    // gives the requests for the full state.
    StartedFight fight;
    RecordingScreen screen;
};

TEST_F(MessagesTest, BatchesFiveSevenSixPlayFiveAskOnceForSevenAndAcceptSix)
{
    struct Step {
        std::uint64_t seq;
        std::uint64_t lastSeqAfter;
        std::size_t queuedAfter;
        std::size_t resyncsAfter;
    };
    // Traced: 5 follows 4 and is queued (lastSeq 5, one event); 7 skips 6, so it is dropped and
    // one "BR{}" goes out, lastSeq staying 5; 6 then follows 5 and is queued (lastSeq 6, two
    // events) without a second request.
    const std::vector<Step> steps = {{5, 5, 1, 0}, {7, 5, 1, 1}, {6, 6, 2, 1}};
    for (const Step& step : steps) {
        screen.receive("BV", batch(step.seq, json::array({timer(1000)})));
        EXPECT_EQ(screen.lastSeq, step.lastSeqAfter) << "after batch " << step.seq;
        EXPECT_EQ(screen.eventQueue.size(), step.queuedAfter) << "after batch " << step.seq;
        EXPECT_EQ(screen.count("BR{}"), step.resyncsAfter) << "after batch " << step.seq;
    }
}

TEST(MessagesBeforeSnapshot, BatchAndPingBeforeAnySnapshotAreIgnoredWithoutResync)
{
    RecordingScreen screen;
    // With no snapshot yet there is no number to compare against; the test expects neither message
    // to send anything, not even a request for the state.
    screen.receive("BV", batch(1, json::array({timer(1000)})));
    screen.receive("BG", json{{"f", 0}, {"x", 1}, {"y", 1}, {"kind", 0}});
    EXPECT_FALSE(screen.hasState);
    EXPECT_TRUE(screen.eventQueue.empty());
    EXPECT_TRUE(screen.sent.empty());
    EXPECT_TRUE(screen.pingMarks.empty());
}

TEST_F(MessagesTest, RefusalReleasesThePendingCommandOnlyWhenItNamesThatCommandOrNone)
{
    struct Case {
        std::string pending;
        std::string refusal;
        bool released;
    };
    // A refusal naming the pending command, naming none, or bare "ER" with no body releases it;
    // one naming another command leaves it pending.
    const std::vector<Case> cases = {
        {"Cm", R"(ER{"op":"Cm","message":"Plus de PM."})", true},
        {"CL", R"(ER{"op":"CL","message":"Hors de portée."})", true},
        {"Ct", R"(ER{"op":"Ct","message":"Ce n'est pas votre tour."})", true},
        {"Cm", R"(ER{"message":"Refusé."})", true},
        {"Cm", "ER", true},
        {"Cm", R"(ER{"op":"CE","message":"Attendez un peu avant la prochaine émote."})", false},
        {"CL", R"(ER{"op":"CG","message":"Ping refusé."})", false},
        {"Cm", R"(ER{"op":"CL","message":"Hors de portée."})", false},
        {"Ct", R"(ER{"op":"CP","message":"Placement impossible maintenant."})", false},
    };
    for (const Case& c : cases) {
        // The screen is shared by the cases, and a case that expects no release leaves
        // actionPending set, so each case resets it and the record.
        screen.actionPending = false;
        screen.sent.clear();
        screen.sendAction(c.pending, json::object());
        ASSERT_TRUE(screen.actionPending);
        screen.onMessage(c.refusal);
        EXPECT_EQ(!screen.actionPending, c.released) << c.pending << " then " << c.refusal;
    }
}

TEST_F(MessagesTest, RefusalShowsItsMessageInRedForTwoAndAHalfSeconds)
{
    screen.onMessage(R"(ER{"op":"Cm","message":"Plus de PM."})");
    ASSERT_EQ(screen.toasts.size(), 1u);
    EXPECT_EQ(screen.toasts[0].text, "Plus de PM.");
    // An opaque red of 255, 110, 90.
    EXPECT_EQ(screen.toasts[0].colour, sf::Color(255, 110, 90, 255));
    EXPECT_FLOAT_EQ(screen.toasts[0].seconds, 2.5f);
}

TEST_F(MessagesTest, MalformedBatchesChangeNothingAndKeepOneResyncOutstanding)
{
    // The whole state serialised once, so each bad body can be checked to change none of it.
    const json before = screen.authoritative.toJson(screen.battleMap, 0, -1, 0);
    // Each body is wrong in one way; in the second a valid timer comes before the bad place event,
    // so an empty queue shows the batch is refused whole, not event by event.
    const std::vector<std::string> bodies = {
        R"({"seq":5,"ev":[{"t":"move","f":0,"path":"nord"}]})",
        R"({"seq":5,"ev":[{"t":"timer","f":0,"ms":10},{"t":"place","f":0,"x":"a","y":1}]})",
        R"({"seq":"cinq","ev":[]})",
        R"({"seq":5,"ev":{"t":"timer"}})",
        R"({"seq":-5,"ev":[]})",
        R"({"seq":5,"ev":[{"t":"ready","f":0,"ready":3}]})",
        R"([1,2,3])",
    };
    for (const std::string& body : bodies) {
        screen.onMessage("BV" + body);
        EXPECT_EQ(screen.authoritative.toJson(screen.battleMap, 0, -1, 0), before) << body;
        EXPECT_EQ(screen.lastSeq, 4u) << body;
        EXPECT_TRUE(screen.eventQueue.empty()) << body;
    }
    // Seven faults, one request: no new request goes out while one is outstanding.
    EXPECT_EQ(screen.count("BR{}"), 1u);

    // Asked again only once the wait has passed, and then once per wait.
    screen.frame(sk::BattleScreen::kResyncRetrySeconds - 0.1f);
    EXPECT_EQ(screen.count("BR{}"), 1u);
    screen.frame(0.2f);
    EXPECT_EQ(screen.count("BR{}"), 2u);
    for (int i = 0; i < 10; ++i) {
        screen.frame(0.1f);
    }
    EXPECT_EQ(screen.count("BR{}"), 2u);

    // The snapshot answers; a later fault asks again.
    json snapshot = fight.snapshot(fight.active());
    snapshot["seq"] = 4;
    screen.receive("BI", snapshot);
    // The answering snapshot clears the outstanding request, so the next fault asks at once
    // instead of waiting out the retry.
    EXPECT_FALSE(screen.resyncRequested);
    screen.onMessage("BV" + bodies[0]);
    EXPECT_EQ(screen.count("BR{}"), 3u);
}

TEST_F(MessagesTest, EventWithACellOffTheMapRefusesItsBatchAndAsksForTheState)
{
    const int f = fight.active();
    const int width = screen.battleMap.width;
    const int height = screen.battleMap.height;
    const auto cell = [](int x, int y) { return json::array({x, y}); };
    // Each event puts one coordinate just off the map, whose cells run from 0 to width - 1 and
    // height - 1: x at width, x at the lowest int, y at -1, a path step at y = height, and a
    // swap's other cell far below.
    const std::vector<json> events = {
        {{"t", "slide"}, {"f", f}, {"kind", "push"}, {"x", width}, {"y", 0}},
        {{"t", "slide"}, {"f", f}, {"kind", "teleport"}, {"x", std::numeric_limits<int>::min()}, {"y", 0}},
        {{"t", "place"}, {"f", f}, {"x", 0}, {"y", -1}},
        {{"t", "move"}, {"f", f}, {"path", json::array({cell(0, 0), cell(0, height)})}, {"ap", 0}, {"mp", 0}},
        {{"t", "swap"}, {"f", f}, {"other", f}, {"x", 0}, {"y", 0}, {"ox", 0}, {"oy", height + 1000}},
    };
    const json before = screen.authoritative.toJson(screen.battleMap, 0, -1, 0);
    std::size_t asked = 0;
    for (const json& event : events) {
        // The timer before the bad event is valid; it must not be queued either.
        screen.receive("BV", batch(5, json::array({timer(1000), event})));
        EXPECT_EQ(screen.count("BR{}"), ++asked) << event;
        EXPECT_EQ(screen.lastSeq, 4u) << event;
        EXPECT_TRUE(screen.eventQueue.empty()) << event;
        EXPECT_EQ(screen.authoritative.toJson(screen.battleMap, 0, -1, 0), before) << event;

        // The state that answers lets the next batch be read again.
        json snapshot = fight.snapshot(f);
        // A snapshot numbered 4 clears the outstanding request, so the next fault adds one to the
        // count, and keeps 5 as the next batch in order.
        snapshot["seq"] = 4;
        screen.receive("BI", snapshot);
    }
    // On the map, the same kinds are played.
    screen.receive("BV", batch(5, json::array({{{"t", "slide"}, {"f", f}, {"kind", "push"}, {"x", width - 1}, {"y", 0}}})));
    EXPECT_EQ(screen.lastSeq, 5u);
    EXPECT_EQ(screen.count("BR{}"), asked);
}

TEST_F(MessagesTest, FloodOfBatchesAndPingsKeepsTheQueueAndTheMarksBounded)
{
    const int width = screen.battleMap.width;
    const int height = screen.battleMap.height;
    // Ten thousand batches, all in order, and as many pings; no frame runs, so nothing is played
    // off the queue.
    constexpr int kFlood = 10'000;
    for (int i = 0; i < kFlood; ++i) {
        screen.receive("BV", batch(5 + static_cast<std::uint64_t>(i), json::array({timer(1000)})));
        // x cycles over a row and (i / width) % height over the rows, so every ping lands on the
        // map.
        screen.receive("BG", json{{"f", fight.active()}, {"x", i % width}, {"y", (i / width) % height}, {"kind", 1}});
    }
    // The queue fills to kMaxQueuedEvents and the marks to kMaxPingMarks; batches past a full
    // queue cost only the one request below.
    EXPECT_EQ(screen.eventQueue.size(), sk::BattleScreen::kMaxQueuedEvents);
    EXPECT_EQ(screen.pingMarks.size(), sk::BattleScreen::kMaxPingMarks);
    // One request for the state, however many batches followed the full queue.
    EXPECT_EQ(screen.count("BR{}"), 1u);
}

TEST_F(MessagesTest, MalformedSnapshotChangesNothingAndAsksAgain)
{
    // Batch 5 is queued first, so a bad snapshot that reset playback would show as an empty queue
    // or a changed seq.
    screen.receive("BV", batch(5, json::array({timer(1000)})));
    // Each body has a member of the wrong type: a string id, a string "you", teams as a string or
    // as numbers, a string seq, forbidden as an object, a numeric phase.
    const std::vector<std::string> bodies = {
        R"({"phase":"FIGHT","fighters":[{"id":"x"}]})",
        R"({"phase":"FIGHT","fighters":[],"you":"moi"})",
        R"({"phase":"FIGHT","teams":"a"})",
        R"({"phase":"FIGHT","teams":[1,2]})",
        R"({"phase":"FIGHT","seq":"neuf"})",
        R"({"phase":"FIGHT","forbidden":{"a":1}})",
        R"({"phase":3})",
    };
    for (const std::string& body : bodies) {
        screen.onMessage("BI" + body);
        EXPECT_EQ(screen.lastSeq, 5u) << body;
        EXPECT_EQ(screen.eventQueue.size(), 1u) << body;
        EXPECT_EQ(screen.authoritative.fighters.size(), 4u) << body;
    }
    // Seven bad snapshots, still a single request.
    EXPECT_EQ(screen.count("BR{}"), 1u);
}

TEST_F(MessagesTest, OversizedBatchOrSnapshotIsRefusedWhole)
{
    json events = json::array();
    // The <= makes kMaxBatchEvents + 1 events, one over the limit; the batch is dropped whole, seq
    // staying 4.
    for (std::size_t i = 0; i <= sk::BattleScreen::kMaxBatchEvents; ++i) {
        events.push_back(timer(10));
    }
    screen.receive("BV", batch(5, events));
    EXPECT_EQ(screen.lastSeq, 4u);
    EXPECT_TRUE(screen.eventQueue.empty());

    json crowded = fight.snapshot(fight.active());
    json one = crowded["fighters"][0];
    crowded["fighters"] = json::array();
    // kMaxFighters + 1 copies of the first fighter with distinct ids; the four fighters of the
    // earlier snapshot must remain.
    for (std::size_t i = 0; i <= sk::BattleScreen::kMaxFighters; ++i) {
        one["id"] = i;
        crowded["fighters"].push_back(one);
    }
    screen.receive("BI", crowded);
    EXPECT_EQ(screen.authoritative.fighters.size(), 4u);

    json longOrder = fight.snapshot(fight.active());
    longOrder["order"] = json::array();
    // An order one entry past kMaxTurnOrder; at most four entries are expected to remain
    // afterwards.
    for (std::size_t i = 0; i <= sk::BattleScreen::kMaxTurnOrder; ++i) {
        longOrder["order"].push_back(0);
    }
    screen.receive("BI", longOrder);
    EXPECT_LE(screen.authoritative.order.size(), 4u);
}

TEST_F(MessagesTest, TimerEventMovesTheTurnCountdownWhenItsBatchArrives)
{
    // The deadline is now plus ms / 1000: 10 + 25000 / 1000 = 35, set as the batch arrives while
    // the event still waits in the queue.
    screen.now = 10.0f;
    screen.receive("BV", batch(5, json::array({timer(25'000)})));
    EXPECT_FLOAT_EQ(screen.turnDeadline, 35.0f);
    EXPECT_EQ(screen.eventQueue.size(), 1u);
}

TEST_F(MessagesTest, SnapshotResetsPlaybackAndStopsWalksOnTheNewCells)
{
    screen.receive("BV", batch(5, json::array({timer(10)})));
    // Queued playback, a blocking walk, a delay and a model mid-walk one cell to the right: the
    // snapshot must clear each of them.
    screen.walkBlocking = true;
    screen.playbackDelay = 2.0f;
    sk::BaseCharacterModel* model = screen.findModel(fight.active());
    ASSERT_NE(model, nullptr);
    model->setPath({sk::battle::Cell(0, 0), sk::battle::Cell(0, 1)}, &screen);
    model->nextCellX = model->cellX + 1;
    model->nextCellY = model->cellY;

    json snapshot = fight.snapshot(fight.active());
    screen.receive("BI", snapshot);
    EXPECT_TRUE(screen.eventQueue.empty());
    EXPECT_FALSE(screen.walkBlocking);
    EXPECT_EQ(screen.playbackDelay, 0.0f);
    EXPECT_TRUE(model->remainingPath().empty());
    EXPECT_FALSE(model->isMoving());
    const sk::battle::Fighter* fighter = screen.authoritative.findFighter(fight.active());
    // The model is put back on the cell the snapshot gives its fighter.
    EXPECT_EQ(model->cellX, fighter->cell.x);
    EXPECT_EQ(model->positionY, static_cast<float>(fighter->cell.y));
}

TEST_F(MessagesTest, SurrenderVoteSetsTheCountdown)
{
    struct Case {
        std::string body;
        float seconds;
        std::size_t toasts;
    };
    // expiresIn 30 gives 30 s; expiresIn 0 still shows 1 s; expired gives 0 and one toast; no
    // expiresIn gives 0 with no toast.
    const std::vector<Case> cases = {
        {R"({"votes":1,"from":"Ana","expiresIn":30})", 30.0f, 0},
        {R"({"votes":2,"expiresIn":0})", 1.0f, 0},
        {R"({"votes":0,"expired":true})", 0.0f, 1},
        {R"({"votes":0})", 0.0f, 0},
    };
    for (const Case& c : cases) {
        screen.toasts.clear();
        screen.onMessage("BQ" + c.body);
        EXPECT_FLOAT_EQ(screen.surrenderSeconds, c.seconds) << c.body;
        EXPECT_EQ(screen.toasts.size(), c.toasts) << c.body;
    }
}

TEST_F(MessagesTest, ForbiddenClassesAreLoggedOncePerScreen)
{
    json snapshot = fight.snapshot(fight.active());
    // Two forbidden classes and one team name; the snapshot is received twice yet only two lines
    // are expected, so repeats are not logged.
    snapshot["forbidden"] = json::array({1, 2});
    snapshot["teams"] = json::array({"Les Bleus"});
    screen.receive("BI", snapshot);
    screen.receive("BI", snapshot);
    std::vector<std::string> lines;
    for (const Line& line : screen.log) {
        // rfind with position 0 is a prefix test.
        if (line.text.rfind("Classe interdite", 0) == 0) {
            lines.push_back(line.text);
        }
    }
    ASSERT_EQ(lines.size(), 2u);
    // The named team uses its name; the second, unnamed, is called by its number.
    EXPECT_EQ(lines[0].rfind("Classe interdite à Les Bleus : ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("Classe interdite à équipe 2 : ", 0), 0u) << lines[1];
}

} // namespace
