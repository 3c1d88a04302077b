/*
 * Checks when frame tasks, which are coroutines hosted by a component, resume, what ends them and
 * how their memory is reused. StartTask runs a task up to its first wait; the runtime then resumes
 * it at a point of the frame chosen by the wait: after the Updates, after a physics step, or at
 * the end of the frame. Small coroutines write to the shared log or note frame numbers, and the
 * tests compare these with the calls of the Probe that hosts them. A task lives until its body
 * ends, it throws, or its object goes inactive or is destroyed.
 */
#include "engine/core/TaskFramePool.h"
#include "tests/support/CountingTask.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectedErrors.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Wait = decltype(NextFrame());

// Sets a flag of the same coroutine frame when that frame is destroyed.
struct DestroyFlag {
    // Must still be valid when the flag is destroyed, since the destructor writes through it.
    bool* destroyed;
    ~DestroyFlag() { *destroyed = true; }
};

// Writes "<name>" into the log on every step.
Task Steps(CallLog& log, std::string name, Wait wait, int steps) {
    // One entry comes before each wait and " done" after the last; with zero steps the task ends
    // without waiting at all. The name is taken by value because the coroutine outlives the
    // expression that made it.
    for (int i = 0; i < steps; ++i) {
        log.Add(name);
        co_await wait;
    }
    log.Add(name + " done");
}

// Notes the frame in which each wait was over.
Task ResumeFrames(const Runtime& runtime, std::vector<int64_t>& frames, Wait wait, int times) {
    for (int i = 0; i < times; ++i) {
        // The next wait begins in the frame in which the last one ended, so the noted frames are
        // evenly spaced.
        co_await wait;
        frames.push_back(runtime.GetClock().FrameCount());
    }
}

using TaskTest = FrameTest;

TEST_F(TaskTest, TaskFirstStepRunsInsideStartTask) {
    Probe& host = Spawn("Host");
    log.Take();
    host.StartTask(Steps(log, "task", NextFrame(), 1));
    EXPECT_THAT(log.Take(), ElementsAre("task"));
    EXPECT_EQ(runtime.Tasks().RunningTaskCount(), 1u);
    Step();
    // The task resumes between the Updates and the LateUpdates, and leaves the running count as
    // soon as its body ends.
    EXPECT_THAT(log.Take(), ElementsAre("Host.Start", "Host.Update", "task done", "Host.LateUpdate"));
    EXPECT_EQ(runtime.Tasks().RunningTaskCount(), 0u);
}

TEST_F(TaskTest, NextFrameStartedInUpdateResumesInTheNextFrameAfterUpdate) {
    Probe& host = Spawn("Host");
    Step();
    host.On(Call::Update, [&](Probe& self) {
        // Removes the hook, so that later frames do not start further tasks.
        self.On(Call::Update, nullptr);
        self.StartTask(Steps(log, "task", NextFrame(), 1));
    });
    log.Take();
    Step();
    // The resume point of this frame still lies ahead when the task starts in Update. "task done"
    // is missing here, so the wait skips that point and takes the one in the next frame.
    EXPECT_THAT(log.Take(), ElementsAre("Host.Update", "task", "Host.LateUpdate"));
    Step();
    EXPECT_THAT(log.Take(), ElementsAre("Host.Update", "task done", "Host.LateUpdate"));
}

struct TimedWaitCase {
    const char* name;
    Wait wait;
    float timeScale;
    // Frames from the start of a wait to its end; the test applies it to two waits in a row.
    int64_t framesLater;
};

class TimedWait : public FrameTest, public ::testing::WithParamInterface<TimedWaitCase> {};

TEST_P(TimedWait, ResumesAfterTheExpectedNumberOfFrames) {
    runtime.GetClock().SetTimeScale(GetParam().timeScale);
    Probe& host = Spawn("Host");
    Step();
    std::vector<int64_t> frames;
    int64_t startFrame = 0;
    host.On(Call::Update, [&](Probe& self) {
        self.On(Call::Update, nullptr);
        startFrame = Frame();
        self.StartTask(ResumeFrames(runtime, frames, GetParam().wait, 2));
    });
    // The task starts in the first of these frames. With 9 frames a wait, it ends in the 19th of
    // 20, which leaves one to spare.
    Step(2 * static_cast<int>(GetParam().framesLater) + 2);
    // Zero would mean that the hook never ran and no task was started.
    ASSERT_GT(startFrame, 0);
    EXPECT_THAT(frames,
                ElementsAre(startFrame + GetParam().framesLater, startFrame + 2 * GetParam().framesLater));
}

// A frame lasts 1/60 s, so 0.15 s takes 9 frames. At half speed each frame adds only 1/120 s of
// game time, which makes 18. Real time ignores the scale, so 0.05 s still ends after 3 frames
// while game time stands still. Even a wait of zero seconds takes one frame.
INSTANTIATE_TEST_SUITE_P(
    Tasks, TimedWait,
    ::testing::Values(TimedWaitCase{"NextFrame", NextFrame(), 1.0f, 1},
                      TimedWaitCase{"NineFramesOf150ms", WaitForSeconds(0.15f), 1.0f, 9},
                      TimedWaitCase{"ZeroSecondsStillDefers", WaitForSeconds(0.0f), 1.0f, 1},
                      TimedWaitCase{"GameTimeHalfSpeed", WaitForSeconds(0.15f), 0.5f, 18},
                      TimedWaitCase{"RealTimeIgnoresScale", WaitForRealSeconds(0.15f), 0.5f, 9},
                      TimedWaitCase{"RealTimeWhileStopped", WaitForRealSeconds(0.05f), 0.0f, 3}),
    CaseName());

TEST_F(EngineTest, PhysicsStepWaitResumesRightAfterEachFixedStep) {
    // The count of frames without a step at the end rests on this value.
    ASSERT_FLOAT_EQ(runtime.GetClock().FixedDeltaTime(), 0.02f);
    Probe& host = Spawn("Host");
    // A hundred waits are more than twelve frames can use up, so "task done" does not get into the
    // lists.
    host.StartTask(Steps(log, "task", WaitForPhysicsStep(), 100));
    log.Take();

    int framesWithoutStep = 0;
    for (int frame = 0; frame < 12; ++frame) {
        // The expected list is built from the steps the frame really took, so the test does not
        // depend on which frames go without one.
        const int64_t stepsBefore = runtime.PhysicsStepCount();
        Step();
        const int64_t steps = runtime.PhysicsStepCount() - stepsBefore;
        std::vector<std::string> expected;
        for (int64_t i = 0; i < steps; ++i) {
            if (frame > 0) { // FixedUpdate waits for Start, in the first frame
                expected.push_back("Host.FixedUpdate");
            }
            // The task comes directly after the FixedUpdate of its step, and again for a further
            // step in the same frame.
            expected.push_back("task");
        }
        if (frame == 0) {
            expected.push_back("Host.Start");
        }
        expected.insert(expected.end(), {"Host.Update", "Host.LateUpdate"});
        EXPECT_EQ(log.Take(), expected) << "frame " << Frame();
        framesWithoutStep += steps == 0 ? 1 : 0;
    }
    // Twelve frames last 0.2 s, which holds ten steps of 0.02 s, so two frames are left without
    // one.
    EXPECT_GE(framesWithoutStep, 2); // at 60 frames/s and 50 steps/s, one frame in six has none
}

TEST_F(TaskTest, EndOfFrameWaitResumesAfterLateUpdateOfTheSameFrame) {
    Probe& host = Spawn("Host");
    Step();
    host.On(Call::Update, [&](Probe& self) {
        self.On(Call::Update, nullptr);
        // Zero steps: this task is over before StartTask returns, so its "done" comes ahead of the
        // other task's first entry.
        self.StartTask(Steps(log, "task", NextFrame(), 0));
        self.StartTask(Steps(log, "end", WaitForEndOfFrame(), 2));
    });
    log.Take();
    Step();
    // The wait begun in Update ends in this same frame, after LateUpdate. The second wait begins
    // at that point and lasts until the end of the next frame.
    EXPECT_THAT(log.Take(), ElementsAre("Host.Update", "task done", "end", "Host.LateUpdate", "end"));
    Step();
    EXPECT_THAT(log.Take(), ElementsAre("Host.Update", "Host.LateUpdate", "end done"));
}

// What ends a task from outside its body.
struct EndCase {
    const char* name;
    void (*end)(Runtime& runtime, GameObject& owner);
    // Whether the task is already over when end returns, or only once the current or next frame
    // has finished.
    bool atOnce;
};

class TaskEnding : public FrameTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TaskEnding, TaskEndsWhenItsObjectOrAnAncestorGoes) {
    GameObject& parent = runtime.CreateObject("Parent");
    Probe& host = SpawnChild(parent, "Host");
    host.StartTask(CountFrames(log, "count"));
    Step(2);
    // One entry from StartTask itself and one from each of the two frames.
    ASSERT_EQ(log.Count("count"), 3u);

    GetParam().end(runtime, host.Object());
    EXPECT_EQ(log.Count("count ended"), GetParam().atOnce ? 1u : 0u);
    Step();
    EXPECT_EQ(log.Count("count ended"), 1u);
    // Deferred destruction leaves the task one more step, hence the fourth entry.
    EXPECT_EQ(log.Count("count"), GetParam().atOnce ? 3u : 4u);
    Step(3);
    EXPECT_EQ(log.Count("count"), GetParam().atOnce ? 3u : 4u);
    EXPECT_EQ(runtime.Tasks().RunningTaskCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, TaskEnding,
    ::testing::Values(
        EndCase{"OwnObjectDeactivated", [](Runtime&, GameObject& owner) { owner.SetActive(false); }, true},
        EndCase{"ParentDeactivated", [](Runtime&, GameObject& owner) { owner.Parent()->SetActive(false); },
                true},
        EndCase{"OwnObjectDestroyedNow", [](Runtime& rt, GameObject& owner) { rt.DestroyImmediate(owner); },
                true},
        EndCase{"ParentDestroyedNow",
                [](Runtime& rt, GameObject& owner) { rt.DestroyImmediate(*owner.Parent()); }, true},
        EndCase{"MovedUnderAnInactiveParent",
                [](Runtime& rt, GameObject& owner) {
                    GameObject& off = rt.CreateObject("Off");
                    off.SetActive(false);
                    // The object's own flag stays on; being inactive through its new parent is
                    // enough to end the task.
                    owner.SetParent(&off);
                },
                true},
        // Destroyed at the end of the next frame, after the task took that frame's step.
        EndCase{"OwnObjectDestroyedAtEndOfFrame", [](Runtime& rt, GameObject& owner) { rt.Destroy(owner); },
                false}),
    CaseName());

TEST_F(TaskTest, TaskOnAnInactiveObjectIsNotStarted) {
    Probe& host = Spawn("Host");
    host.Object().SetActive(false);
    ExpectedErrors said;
    // Calling the coroutine only creates the task. Its body does not run before StartTask accepts
    // it, so a refused task leaves no entry, not even that of its first step.
    host.StartTask(Steps(log, "task", NextFrame(), 1));
    EXPECT_EQ(said.Take(), "velmora: warning: a frame task of Engine::Testing::Probe was not started: its "
                           "object is not active\n");
    EXPECT_EQ(log.Count("task"), 0u);
    EXPECT_EQ(runtime.Tasks().RunningTaskCount(), 0u);
}

// Switches its own object off (or destroys it) in the middle of a step, then goes on.
Task SwitchOffOwnObject(Runtime& runtime, Probe& self, CallLog& log, bool destroy, bool waitFirst) {
    if (waitFirst) {
        // With the wait, the switch happens in a step resumed by the runtime; without it, inside
        // the StartTask call.
        co_await NextFrame();
    }
    log.Add(self.Label() + " before");
    if (destroy) {
        runtime.DestroyImmediate(self.Object());
    } else {
        self.Object().SetActive(false);
    }
    log.Add(self.Label() + " after");
    // The task ends at this wait, because its object is no longer active.
    co_await NextFrame();
    log.Add(self.Label() + " never");
}

// Starts a second task of the same object, which switches the object off while this one
// is still inside its step: this frame must outlive the step.
Task StartInnerSwitchOff(Runtime& runtime, Probe& self, Probe& other, CallLog& log, bool destroy) {
    // Declared before flag, because locals are destroyed in reverse order and the destructor of
    // flag still writes here.
    bool frameDestroyed = false;
    const DestroyFlag flag{&frameDestroyed};
    co_await NextFrame();
    // The inner task runs its first step inside this call, so the object is switched off while the
    // outer task is still in the middle of its own step.
    other.StartTask(SwitchOffOwnObject(runtime, self, log, destroy, false));
    log.Add(frameDestroyed ? "outer destroyed while running" : "outer after");
    co_await NextFrame();
    log.Add("outer never");
}

class TaskSwitchingOffItsObject : public FrameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TaskSwitchingOffItsObject, FinishesItsStepThenEnds) {
    Probe& host = Spawn("Host");
    host.StartTask(SwitchOffOwnObject(runtime, host, log, GetParam(), true));
    log.Take();
    Step();
    // OnDisable, and OnDestroy when destroying, run inside the task's step. "Host after" must
    // follow them, since the step is finished before the task ends.
    std::vector<std::string> expected{"Host.Start", "Host.Update", "Host before", "Host.OnDisable"};
    if (GetParam()) {
        expected.push_back("Host.OnDestroy");
    }
    expected.push_back("Host after");
    EXPECT_EQ(log.Take(), expected);
    Step(2);
    EXPECT_EQ(log.Count("Host never"), 0u);
    EXPECT_EQ(runtime.Tasks().RunningTaskCount(), 0u);
}

TEST_P(TaskSwitchingOffItsObject, OuterTaskOfTheSameObjectFinishesItsStepThenEnds) {
    Probe& host = Spawn("Host");
    // A second component on the same object, with its own label to keep its entries apart. It
    // hosts the inner task, so the two tasks share only the object.
    Probe& sibling = host.Object().AddComponent<Probe>(log, "Sibling");
    host.StartTask(StartInnerSwitchOff(runtime, host, sibling, log, GetParam()));
    Step();
    EXPECT_EQ(log.Count("Host after"), 1u);
    EXPECT_EQ(log.Count("outer after"), 1u);
    // The coroutine frame has to be kept until the running step has returned, even though its task
    // is already due to end.
    EXPECT_EQ(log.Count("outer destroyed while running"), 0u);
    Step(2);
    EXPECT_EQ(log.Count("outer never"), 0u);
    EXPECT_EQ(log.Count("Host never"), 0u);
    EXPECT_EQ(runtime.Tasks().RunningTaskCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tasks, TaskSwitchingOffItsObject, ::testing::Bool(),
                         [](const auto& testCase) { return testCase.param ? "Destroyed" : "Deactivated"; });

TEST_F(TaskTest, StartingATaskNeverCancelsAnother) {
    Probe& host = Spawn("Host");
    host.StartTask(CountFrames(log, "first"));
    Step(2);
    host.StartTask(CountFrames(log, "second"));
    Step(3);
    // One entry at the start and one a frame: 1 + 2 + 3 for the first task, 1 + 3 for the second.
    EXPECT_EQ(log.Count("first"), 6u);
    EXPECT_EQ(log.Count("second"), 4u);
    EXPECT_EQ(runtime.Tasks().RunningTaskCount(), 2u);
}

TEST_F(TaskTest, DisablingTheComponentDoesNotStopItsTasks) {
    Probe& host = Spawn("Host");
    host.StartTask(CountFrames(log, "count"));
    host.SetEnabled(false);
    Step(3);
    // Tasks depend on the object being active, not on the component being enabled, so the count
    // goes on through all three frames.
    EXPECT_EQ(log.Count("count"), 4u);
    EXPECT_EQ(log.Count("count ended"), 0u);
}

Task ThrowAfterOneFrame(void (*raise)()) {
    co_await NextFrame();
    // Raised after a wait, so the exception leaves a step resumed by the runtime and not the
    // StartTask call.
    raise();
}

struct ThrowCase {
    const char* name;
    void (*raise)();
    const char* reported;
};

class TaskThrowing : public FrameTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(TaskThrowing, ExceptionIsReportedAndEndsOnlyThatTask) {
    Probe& host = Spawn("Host");
    host.StartTask(CountFrames(log, "count"));
    host.StartTask(ThrowAfterOneFrame(GetParam().raise));
    ExpectedErrors said;
    Step(3);
    const std::string errors = said.Take();
    EXPECT_THAT(errors, HasSubstr("Probe"));
    EXPECT_THAT(errors, HasSubstr(GetParam().reported));
    // The other task of the same host keeps its step in each of the three frames, and the last
    // check shows that the frames themselves ran on as well.
    EXPECT_EQ(log.Count("count"), 4u);
    EXPECT_EQ(runtime.Tasks().RunningTaskCount(), 1u);
    EXPECT_EQ(log.Count("Host.Update"), 3u);
}

// A std::exception is reported with its own message; an int has none and gets the fixed text.
INSTANTIATE_TEST_SUITE_P(Tasks, TaskThrowing,
                         ::testing::Values(ThrowCase{"StdException",
                                                     [] { throw std::runtime_error("the wall fell"); },
                                                     "the wall fell"},
                                           ThrowCase{"AnythingElse", [] { throw 42; }, "unknown exception"}),
                         CaseName());

TEST_F(TaskTest, SteadyStateTasksReusePooledFrames) {
    Probe& host = Spawn("Host");
    // The hook stays in place, so each frame starts two new tasks while older ones end.
    host.On(Call::Update, [&](Probe& self) {
        self.StartTask(Steps(log, "short", NextFrame(), 1));
        self.StartTask(Steps(log, "timed", WaitForSeconds(0.05f), 2));
    });
    // The longer task has two waits of 3 frames each and is over after 6 frames. After ten, as
    // many tasks end in a frame as are started, and the pool has all the frames it needs.
    Step(10);
    const TaskFramePool::Counts warm = TaskFramePool::GetCounts();
    Step(100);
    const TaskFramePool::Counts later = TaskFramePool::GetCounts();
    EXPECT_EQ(later.fromHeap, warm.fromHeap);
    // Two tasks in each of 100 frames make 200 coroutine frames, all of which must come from the
    // pool.
    EXPECT_GE(later.reused, warm.reused + 200);
    EXPECT_EQ(later.inUse, warm.inUse);
}

} // namespace
} // namespace Engine::Testing
