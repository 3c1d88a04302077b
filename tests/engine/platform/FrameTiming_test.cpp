// The frame timing both windowed hosts share: measured frame times, the target rate paced
// unless the display paces it, no catching up after time away, and the browser's refresh calls
// passed over only when a paced frame is not yet due.
#include "engine/platform/FrameTiming.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Clock = FrameTiming::Clock;

const Clock::time_point start{1000s};
const auto notSynced = [](int) {
    return false;
};
const auto synced = [](int) {
    return true;
};

TEST(FrameTimingTest, FramesTakeTheMeasuredTimeUpToTheLongestFrame) {
    FrameTiming timing(start);
    EXPECT_FLOAT_EQ(timing.FrameSeconds(), 1.0f / 60.0f);
    timing.BeginFrame(start + 25ms);
    EXPECT_NEAR(timing.FrameSeconds(), 0.025f, 1e-6f);
    // A stall of two seconds steps the game by the longest frame only.
    timing.BeginFrame(start + 2025ms);
    EXPECT_NEAR(timing.FrameSeconds(), 0.1f, 1e-6f);
}

TEST(FrameTimingTest, TimeAwayIsNotCaughtUp) {
    FrameTiming timing(start);
    timing.FollowRate(60, notSynced);
    timing.Resume(start + 10s);
    EXPECT_EQ(timing.FrameSeconds(), 0.0f);
    // The grid starts again at the return: the next frame is one period after it.
    EXPECT_EQ(*timing.NextFrameStart(start + 10s + 1ms), start + 10s + 16'666'666ns);
    timing.BeginFrame(start + 10s + 16'666'666ns);
    EXPECT_NEAR(timing.FrameSeconds(), 1.0f / 60.0f, 1e-6f);
}

TEST(FrameTimingTest, TheDisplayOrThePacerPacesTheTargetRate) {
    FrameTiming byDisplay(start);
    byDisplay.FollowRate(60, synced);
    EXPECT_EQ(byDisplay.PacedRate(), 0);
    EXPECT_FALSE(byDisplay.NextFrameStart(start + 1ms).has_value());

    FrameTiming bySleeping(start);
    int asked = 0;
    const auto counting = [&asked](int rate) {
        ++asked;
        EXPECT_EQ(rate, 30);
        return false;
    };
    bySleeping.FollowRate(30, counting);
    EXPECT_EQ(bySleeping.PacedRate(), 30);
    EXPECT_EQ(*bySleeping.NextFrameStart(start + 1ms), start + 33'333'333ns);
    // The same rate again neither asks the display nor restarts the grid.
    bySleeping.FollowRate(30, counting);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(*bySleeping.NextFrameStart(start + 34ms), start + 66'666'666ns);
    // No target rate: unpaced.
    bySleeping.FollowRate(0, counting);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(bySleeping.NextFrameStart(start + 70ms).has_value());
}

TEST(FrameTimingTest, RefreshCallsBeforeAPacedFrameIsDueArePassedOver) {
    FrameTiming timing(start);
    timing.FollowRate(60, notSynced);
    const auto next = timing.NextFrameStart(start + 2ms); // start + 16.67 ms
    struct Case {
        Clock::duration at;
        bool due;
    };
    // A 120 Hz display calls every 8.3 ms: the call between two frames is passed over, the
    // calls at the frame's start, a little before it or after it draw.
    for (const Case& c : {Case{8'333'333ns, false}, Case{16'666'666ns, true}, Case{15ms, true},
                          Case{20ms, true}, Case{10ms, false}}) {
        EXPECT_EQ(timing.CallIsDue(next, start + c.at), c.due)
            << std::chrono::duration<double, std::milli>(c.at).count() << " ms";
    }
    EXPECT_TRUE(timing.CallIsDue(std::nullopt, start));
}

} // namespace
} // namespace Engine
