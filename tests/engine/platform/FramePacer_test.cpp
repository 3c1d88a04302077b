// Frame start times on one grid: lateness of a wake-up is not carried into the next frame, and a
// late frame waits for the next point ahead instead of a second frame back to back.
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

const Clock::time_point start{1000s};

TEST(FramePacerTest, UnpacedFramesHaveNoStartTime) {
    FramePacer pacer;
    EXPECT_FALSE(pacer.NextFrameStart(start).has_value());
    pacer.SetRate(0, start);
    EXPECT_FALSE(pacer.NextFrameStart(start + 5ms).has_value());
}

TEST(FramePacerTest, WakingLateEveryFrameStillHoldsTheRateOverAMinute) {
    FramePacer pacer;
    pacer.SetRate(60, start);
    Clock::time_point frameStart = start;
    for (int frame = 1; frame <= 3600; ++frame) {
        // Each frame takes 10 ms of work and its sleep overshoots by 0.3 ms.
        frameStart = *pacer.NextFrameStart(frameStart + 10ms) + 300us;
    }
    // After 3600 frames the next one starts one minute after the first, plus one overshoot.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::microseconds>(frameStart - start), 60'000'300us);
}

TEST(FramePacerTest, ALateFrameWaitsForTheNextPointAheadOfIt) {
    FramePacer pacer;
    pacer.SetRate(50, start); // a point every 20 ms
    // The first frame ran 25 ms, past the point at 20 ms: the next starts at 40 ms, not at once.
    EXPECT_EQ(*pacer.NextFrameStart(start + 25ms), start + 40ms);
    // A frame that ends exactly on a point waits for the one after it.
    EXPECT_EQ(*pacer.NextFrameStart(start + 60ms), start + 80ms);
    // Back on time, the grid goes on where it was.
    EXPECT_EQ(*pacer.NextFrameStart(start + 85ms), start + 100ms);
}

TEST(FramePacerTest, ARestartedGridLeavesTheTimeAwayBehind) {
    FramePacer pacer;
    pacer.SetRate(60, start);
    pacer.Restart(start + 10s);
    const Clock::time_point next = *pacer.NextFrameStart(start + 10s + 1ms);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::nanoseconds>(next - (start + 10s)), 16'666'666ns);
}

} // namespace
} // namespace Engine
