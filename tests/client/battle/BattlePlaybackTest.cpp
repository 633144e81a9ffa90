// Paced playback: the queue lengths that speed it up and drain it, the walk
// wait, floating texts on a busy cell, and failures during playback.

#include "BattleScreenTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace battletest;

class PlaybackTest : public ::testing::Test {
protected:
    void SetUp() override { screen.receive("BI", fight.snapshot(fight.active())); }

    // A cast without a spell: 0.7 s normally, 0.05 s fast.
    json cast() const
    {
        const sk::battle::Fighter* own = fight.engine->state.findFighter(fight.active());
        return json{{"t", "cast"}, {"f", own->id}, {"x", own->cell.x}, {"y", own->cell.y}, {"slot", -1}};
    }

    void queue(std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            screen.eventQueue.push_back(cast());
        }
    }

    StartedFight fight;
    RecordingScreen screen;
};

TEST_F(PlaybackTest, QueueLengthSetsSpeedAndDrain)
{
    struct Case {
        std::size_t queued;
        float delayBefore;
        float seconds;
        std::size_t leftAfter;
        float delayAfter;
    };
    const std::vector<Case> cases = {
        // Up to 25 waiting: the pause runs at its own pace.
        {25, 1.0f, 0.1f, 25, 0.9f},
        // 30 waiting: three times as fast; once it runs out, fast form (0.05).
        {30, 1.0f, 0.1f, 30, 0.7f},
        {30, 0.2f, 0.1f, 29, 0.05f},
        // 61 waiting: one event at once, then the pause holds the rest.
        {61, 5.0f, 0.01f, 60, 0.05f},
        {62, 5.0f, 0.01f, 60, 0.05f},
        {100, 5.0f, 0.01f, 60, 0.05f},
    };
    for (const Case& c : cases) {
        screen.eventQueue.clear();
        queue(c.queued);
        screen.playbackDelay = c.delayBefore;
        screen.playEvents(c.seconds);
        EXPECT_EQ(screen.eventQueue.size(), c.leftAfter) << c.queued << " queued";
        EXPECT_NEAR(screen.playbackDelay, c.delayAfter, 1e-5) << c.queued << " queued";
    }
}

TEST_F(PlaybackTest, AHugeBacklogIsSpreadOverFrames)
{
    json zeroPause = json{{"t", "timer"}, {"f", fight.active()}, {"ms", 10}};
    for (int i = 0; i < 3000; ++i) {
        screen.eventQueue.push_back(zeroPause);
    }
    screen.playEvents(0.016f);
    EXPECT_EQ(screen.eventQueue.size(), 3000u - sk::BattleScreen::kMaxEventsPerFrame);
}

TEST_F(PlaybackTest, AWalkHoldsThePlaybackSixSecondsAtMost)
{
    const sk::battle::Fighter* own = fight.engine->state.findFighter(fight.active());
    sk::battle::Cell next = own->cell;
    next.x += 1;
    screen.eventQueue.push_back(json{{"t", "move"}, {"f", own->id}, {"path", json::array({json::array({next.x, next.y})})}});
    screen.eventQueue.push_back(cast());
    // The model is never advanced, so the walk never reports its end.
    screen.playEvents(0.01f);
    ASSERT_TRUE(screen.walkBlocking);
    screen.playEvents(3.0f);
    screen.playEvents(2.9f);
    EXPECT_EQ(screen.eventQueue.size(), 1u);
    screen.playEvents(0.2f);
    EXPECT_TRUE(screen.eventQueue.empty());

    // A walk that ends releases the playback at once.
    screen.walkBlocking = true;
    screen.playbackDelay = 0.5f;
    screen.onMoveAnimationFinished();
    EXPECT_TRUE(screen.playbackIdle());
}

TEST_F(PlaybackTest, FloatingTextsOnOneCellStartStaggered)
{
    const int id = fight.active();
    for (int i = 0; i < 3; ++i) {
        screen.addFloatingText(id, sf::String("-1"), sf::Color::Red);
    }
    std::vector<float> ages;
    for (const auto& text : screen.floatingTexts) {
        ages.push_back(text.age);
    }
    ASSERT_EQ(ages.size(), 3u);
    EXPECT_FLOAT_EQ(ages[0], 0.0f);
    EXPECT_FLOAT_EQ(ages[1], -0.3f);
    EXPECT_FLOAT_EQ(ages[2], -0.6f);
    screen.frame(2.1f);
    EXPECT_TRUE(screen.floatingTexts.empty());
}

TEST_F(PlaybackTest, AnEventThatFailsOnTheDisplayedStateIsSkippedAndThePlaybackGoesOn)
{
    screen.eventQueue.push_back(json{{"t", "ready"}, {"f", fight.active()}, {"ready", "oui"}});
    screen.eventQueue.push_back(json{{"t", "fight"}});
    EXPECT_NO_THROW(screen.playEvents(0.01f));
    EXPECT_TRUE(screen.eventQueue.empty());
    ASSERT_FALSE(screen.log.empty());
    EXPECT_EQ(screen.log.back().text, "Le combat commence.");
}

TEST_F(PlaybackTest, EndOfTheFightIsShownOnce)
{
    screen.displayed.winner = 1;
    screen.displayed.reason = sk::battle::EndReason::KO;
    screen.showEnd();
    const std::size_t lines = screen.log.size();
    screen.showEnd();
    EXPECT_EQ(screen.log.size(), lines);
    EXPECT_TRUE(screen.endShown);
}

TEST(PlaybackMap, AMissingMapReturnsToTheLoginScreenWithAFrenchNotice)
{
    RecordingScreen screen(987654);
    EXPECT_TRUE(screen.mapMissing);
    EXPECT_EQ(screen.map->width, 1);
}

} // namespace
