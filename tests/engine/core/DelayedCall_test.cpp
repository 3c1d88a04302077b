/*
 * Checks calls delayed through Invoke: the frame they fire in, what drops them, and what a
 * throwing one does to its frame. The tests spawn probes, give them handlers with On, advance
 * frames with Step and then count entries in the shared log. Delays run on game time, so the time
 * scale changes how many frames they take.
 */
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectedErrors.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace Engine::Testing {
namespace {

using ::testing::HasSubstr;

using DelayedCallTest = FrameTest;

struct DelayCase {
    const char* name;
    float delay;
    int64_t framesLater;
};

class DelayedCall : public FrameTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayedCall, FiresOnceAfterTheDelayAtTheEarliestInTheNextFrame) {
    Probe& probe = Spawn("A");
    Step();
    int64_t calledAt = 0;
    int64_t askedAt = 0;
    probe.On(Call::Update, [&](Probe& self) {
        // The handler removes itself on its first run, otherwise each later Update would queue
        // another Ping and the count of one below would fail.
        self.On(Call::Update, nullptr);
        askedAt = Frame();
        self.Invoke(&Probe::Ping, GetParam().delay);
    });
    probe.On(Call::Ping, [&](Probe&) { calledAt = Frame(); });
    // The 30 extra frames leave room for a wrong second call to show up in the log.
    Step(static_cast<int>(GetParam().framesLater) + 30);
    EXPECT_EQ(calledAt, askedAt + GetParam().framesLater);
    EXPECT_EQ(log.Count("A.Ping"), 1u);
    EXPECT_EQ(runtime.Tasks().PendingInvokeCount(), 0u);
}

// Frames last 1/60 s here, so 0.15 s is 9 frames and 0.5 s is 30. A delay of 0 or 0.01 s is
// shorter than a frame and still waits for the next one.
INSTANTIATE_TEST_SUITE_P(Invoke, DelayedCall,
                         ::testing::Values(DelayCase{"NoDelay", 0.0f, 1}, DelayCase{"Within1Frame", 0.01f, 1},
                                           DelayCase{"Nine150msFrames", 0.15f, 9},
                                           DelayCase{"HalfASecond", 0.5f, 30}),
                         CaseName());

TEST_F(DelayedCallTest, DelayIsGameTime) {
    runtime.GetClock().SetTimeScale(0.5f);
    Probe& probe = Spawn("A");
    probe.Invoke(&Probe::Ping, 0.15f); // due at 0.15 s: 18 frames of 1/120 s after frame 1
    Step(18);
    EXPECT_EQ(log.Count("A.Ping"), 0u);
    Step();
    EXPECT_EQ(log.Count("A.Ping"), 1u);
}

TEST_F(DelayedCallTest, DroppedWhenTheComponentIsDestroyedFirst) {
    Probe& now = Spawn("Now");
    Probe& atEndOfFrame = Spawn("AtEndOfFrame");
    now.Invoke(&Probe::Ping, 0.1f);
    atEndOfFrame.Invoke(&Probe::Ping, 0.1f);
    Step();
    runtime.DestroyImmediate(now.Object());
    runtime.Destroy(atEndOfFrame.Object());
    // The immediate destroy has already dropped its call. The deferred one keeps its call until
    // the end of the next frame, so one is left.
    EXPECT_EQ(runtime.Tasks().PendingInvokeCount(), 1u);
    // Ten frames pass the 0.1 s delay, which is 6 frames, so a call that survived would have
    // fired.
    Step(10);
    EXPECT_EQ(log.Count("Now.Ping"), 0u);
    EXPECT_EQ(log.Count("AtEndOfFrame.Ping"), 0u);
    EXPECT_EQ(runtime.Tasks().PendingInvokeCount(), 0u);
}

// The delayed start of play must not be lost while its object is switched off.
TEST_F(DelayedCallTest, StillFiresWhileTheObjectIsInactive) {
    Probe& probe = Spawn("A");
    probe.Invoke(&Probe::Ping, 0.05f);
    probe.Object().SetActive(false);
    Step(10);
    EXPECT_EQ(log.Count("A.Ping"), 1u);
}

struct ThrowCase {
    const char* name;
    void (*raise)();
};

class ThrowingDelayedCall : public FrameTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ThrowingDelayedCall, IsReportedAndTheFrameGoesOn) {
    Probe& thrower = Spawn("Thrower");
    Spawn("Other").Invoke(&Probe::Ping, 0.0f);
    thrower.On(Call::Ping, [](Probe&) { GetParam().raise(); });
    thrower.Invoke(&Probe::Ping, 0.0f);
    // Set up before the step so that the report made during the frame can be read back with Take.
    ExpectedErrors said;
    Step();
    EXPECT_THAT(said.Take(), HasSubstr("Thrower"));
    EXPECT_EQ(log.Count("Other.Ping"), 1u);
    // LateUpdate comes after the throwing call in the same single frame, so its entry shows that
    // the frame was carried through.
    EXPECT_EQ(log.Count("Thrower.LateUpdate"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Invoke, ThrowingDelayedCall,
                         ::testing::Values(ThrowCase{"StdException",
                                                     [] {
                                                         throw std::runtime_error("no level");
                                                     }},
                                           ThrowCase{"AnythingElse",
                                                     [] {
                                                         throw 7;
                                                     }}),
                         CaseName());

} // namespace
} // namespace Engine::Testing
