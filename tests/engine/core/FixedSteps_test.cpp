// How many fixed physics steps a frame runs, whatever the host measured for it.
#include "engine/core/Runtime.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine::Testing {
namespace {

constexpr float normalFrame = 0.02f; // one step of the default 50 Hz

struct FrameCase {
    const char* name;
    float seconds;
    // Steps expected from this one frame on a fresh runtime, which has no time carried over.
    int64_t steps;
};

class FixedSteps : public ::testing::TestWithParam<FrameCase> {
protected:
    Runtime runtime;
};

TEST_P(FixedSteps, AFrameCatchesUpAtMostTheBoundAndTheNextFrameIsNormal) {
    runtime.Step(GetParam().seconds);
    EXPECT_EQ(runtime.PhysicsStepCount(), GetParam().steps);

    // Exactly one more step shows that time cut off by the bound is not made up later.
    runtime.Step(normalFrame);
    EXPECT_EQ(runtime.PhysicsStepCount(), GetParam().steps + 1);
    // One infinite or NaN frame added to a running total would spoil it for good, so such frames
    // must not reach the clock.
    EXPECT_TRUE(std::isfinite(runtime.GetClock().Time()));
    EXPECT_TRUE(std::isfinite(runtime.GetClock().UnscaledTime()));
}

// At 0.02 s a step, 0.1 s holds 5 steps, while the 2 s stall would hold 100 and is cut to this
// bound.
constexpr int64_t bound = Runtime::MaxFixedStepsPerFrame;

INSTANTIATE_TEST_SUITE_P(
    Frames, FixedSteps,
    ::testing::Values(FrameCase{"Normal", normalFrame, 1}, FrameCase{"TwoSteps", 2 * normalFrame, 2},
                      FrameCase{"ATenthOfASecondIsJustTheBound", 0.1f, bound},
                      FrameCase{"Stalled", 2.0f, bound}, FrameCase{"Huge", 1e30f, bound},
                      FrameCase{"Infinite", std::numeric_limits<float>::infinity(), 0},
                      FrameCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0},
                      FrameCase{"Negative", -1.0f, 0}),
    CaseName{});

} // namespace
} // namespace Engine::Testing
