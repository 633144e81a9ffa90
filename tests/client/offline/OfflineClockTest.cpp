/*
 * Tests sk::OfflineClock, which advance() moves by frame lengths in seconds and which reports
 * whole milliseconds from advance() and now(). The part of a millisecond left over from each frame
 * carries into the next, and negative or zero frames leave the count unchanged.
 */
#include "client/offline/OfflineClock.h"

#include <gtest/gtest.h>

namespace {

TEST(OfflineClock, KeepsTheFractionOfAMillisecondAtAnyFrameRate) {
    struct Case {
        float frame;
        int frames;
        std::int64_t expected;
    };
    const Case cases[] = {
        {1.f / 60.f, 60, 1000},     // not 960: the 0.67 ms of each frame add up
        {1.f / 144.f, 144, 1000},
        {1.f / 30.f, 300, 10000},
        {0.0004f, 2500, 1000},      // 2,500 frames a second still move the clock
        {0.0004f, 10, 4},
        {0.25f, 4, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.frame);
        sk::OfflineClock clock;
        for (int i = 0; i < c.frames; ++i) {
            clock.advance(c.frame);
        }
        // The 1 ms margin allows for float rounding summed over up to 2,500 frames.
        EXPECT_NEAR(static_cast<double>(clock.now()), static_cast<double>(c.expected), 1.0);
    }
}

TEST(OfflineClock, NeverGoesBackNorCountsAFractionTwice) {
    sk::OfflineClock clock;
    EXPECT_EQ(clock.advance(0.0016f), 1);
    // The 0.6 ms carried from 1.6 ms stays through this frame and the next, as the following step
    // shows.
    EXPECT_EQ(clock.advance(-1.f), 1);
    EXPECT_EQ(clock.advance(0.f), 1);
    EXPECT_EQ(clock.advance(0.0006f), 2);  // 0.6 + 0.6
    EXPECT_EQ(clock.advance(0.0007f), 2);  // 0.2 + 0.7
    EXPECT_EQ(clock.advance(0.0003f), 3);  // 0.9 + 0.3
}

} // namespace
