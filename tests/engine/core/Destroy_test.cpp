/*
 * Checks how objects are torn down, either at once with DestroyImmediate or at the end of the
 * frame with Destroy. Probes write each lifecycle call to a shared log, and the tests compare the
 * exact order of entries, taking the log beforehand to drop those from the setup. Refs serve to
 * see whether an object still exists, since they turn null once it is destroyed. Several tests
 * destroy objects from inside their own callbacks, where the teardown meets a frame, a wake-up or
 * another teardown already under way.
 */
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "tests/support/CountingTask.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using DestroyTest = FrameTest;

// Compares addresses without reading through object, so it may be given the address of an object
// that has already been destroyed.
bool IsTopLevel(Runtime& runtime, const GameObject* object) {
    const auto roots = runtime.Scenes().Active().RootObjects();
    return std::any_of(roots.begin(), roots.end(), [&](const auto& root) { return root.get() == object; });
}

TEST_F(DestroyTest, DeferredDestroyHappensAtTheEndOfTheFrame) {
    Probe& a = Spawn("A");
    Probe& b = Spawn("B");
    const Ref<GameObject> bObject = b.Object();
    Step();
    bool aliveAtLateUpdate = false;
    // A updates before B, so B is marked for destruction before its own Update of this frame. It
    // still gets Update and LateUpdate, and goes only after both.
    a.On(Call::Update, [&](Probe&) { runtime.Destroy(*bObject); });
    a.On(Call::LateUpdate, [&](Probe&) { aliveAtLateUpdate = static_cast<bool>(bObject); });
    log.Take();

    Step();
    EXPECT_TRUE(aliveAtLateUpdate);
    EXPECT_THAT(log.Take(), ElementsAre("A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "B.OnDisable",
                                        "B.OnDestroy"));
    EXPECT_FALSE(bObject);
}

TEST_F(DestroyTest, ImmediateDestroyTearsTheWholeTreeDownAtOnce) {
    Probe& parent = Spawn("Parent");
    Probe& child = SpawnChild(parent.Object(), "Child");
    Probe& slept = SpawnChild(parent.Object(), "Slept");
    GameObject& neverObject = child.Object().CreateChild("Never");
    neverObject.SetActive(false);
    Probe& never = neverObject.AddComponent<Probe>(log);
    Step();
    // Slept gets its OnDisable here, and the log is emptied right after. The teardown must not
    // send it a second one.
    slept.Object().SetActive(false);
    log.Take();
    const std::vector<Ref<GameObject>> objects{parent.Object(), child.Object(), slept.Object(),
                                               never.Object()};
    const std::vector<Ref<Probe>> probes{parent, child, slept, never};

    GameObject* const parentObject = &parent.Object();
    runtime.DestroyImmediate(*parentObject);
    // OnDisable goes through the whole tree, parent first, before any OnDestroy. Slept is already
    // disabled and gets only OnDestroy. Never was added under an inactive object and never woke,
    // so it gets neither.
    EXPECT_THAT(log.Take(), ElementsAre("Parent.OnDisable", "Child.OnDisable", "Parent.OnDestroy",
                                        "Child.OnDestroy", "Slept.OnDestroy"));
    for (const auto& object : objects) {
        EXPECT_FALSE(object);
    }
    for (const auto& probe : probes) {
        EXPECT_FALSE(probe);
    }
    EXPECT_FALSE(IsTopLevel(runtime, parentObject));
    Step(2);
    EXPECT_THAT(log.Take(), IsEmpty());
}

TEST_F(DestroyTest, ARefToADestroyedObjectStaysNullWhileItsSlotIsReused) {
    std::vector<Ref<GameObject>> stale;
    for (int round = 0; round < 3; ++round) {
        GameObject& object = runtime.CreateObject("Reused");
        const Ref<GameObject> ref(object);
        // The earlier refs are checked while the new object is alive, because that is when a ref
        // that looked only at the slot would come back to life. Round 0 has none to check, round 1
        // has one and round 2 has two.
        for (const Ref<GameObject>& old : stale) {
            EXPECT_FALSE(old) << "a newcomer in the same slot is not the object destroyed";
        }
        EXPECT_TRUE(ref);
        runtime.DestroyImmediate(object);
        EXPECT_FALSE(ref);
        stale.push_back(ref);
    }
    EXPECT_FALSE(Ref<GameObject>());
}

TEST_F(DestroyTest, DestroyedChildLeavesItsParent) {
    GameObject& parent = runtime.CreateObject("Parent");
    GameObject& first = parent.CreateChild("First");
    parent.CreateChild("Second");
    runtime.DestroyImmediate(first);
    // An assertion that stops the test, so that Child(0) is not read from an empty parent.
    ASSERT_EQ(parent.ChildCount(), 1u);
    EXPECT_EQ(parent.Child(0).Name(), "Second");
    GameObject* const top = &runtime.CreateObject("Top");
    ASSERT_TRUE(IsTopLevel(runtime, top));
    runtime.DestroyImmediate(*top);
    EXPECT_FALSE(IsTopLevel(runtime, top));
}

struct OwnDestroyCase {
    const char* name;
    bool immediate;
};

class DestroyingOwnObjectInUpdate : public FrameTest, public ::testing::WithParamInterface<OwnDestroyCase> {};

TEST_P(DestroyingOwnObjectInUpdate, FinishesTheUpdateSafely) {
    Probe& a = Spawn("A");
    a.Object().AddComponent<Probe>(log, "Sibling");
    Step();
    a.On(Call::Update, [&](Probe& self) {
        if (GetParam().immediate) {
            runtime.DestroyImmediate(self.Object());
        } else {
            runtime.Destroy(self.Object());
        }
        // In the immediate case this runs after the object's OnDestroy, so self and its label must
        // remain usable until the callback returns.
        log.Add(self.Label() + " after");
    });
    log.Take();
    Step();
    if (GetParam().immediate) {
        // The sibling loses its Update, because the object is gone before its turn comes.
        EXPECT_THAT(log.Take(), ElementsAre("A.Update", "A.OnDisable", "Sibling.OnDisable", "A.OnDestroy",
                                            "Sibling.OnDestroy", "A after"));
    } else {
        // The deferred case lets the sibling update and both components late-update before the
        // teardown begins.
        EXPECT_THAT(log.Take(),
                    ElementsAre("A.Update", "A after", "Sibling.Update", "A.LateUpdate", "Sibling.LateUpdate",
                                "A.OnDisable", "Sibling.OnDisable", "A.OnDestroy", "Sibling.OnDestroy"));
    }
    Step(2);
    EXPECT_THAT(log.Take(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Destroy, DestroyingOwnObjectInUpdate,
                         ::testing::Values(OwnDestroyCase{"Immediate", true},
                                           OwnDestroyCase{"AtEndOfFrame", false}),
                         CaseName());

// A copy of a one-of-a-kind object destroying its own object as it wakes; whatever comes
// after it must still wake, and the copy's other components get nothing.
struct WakeDestroyCase {
    const char* name;
    // Brings in "Copy" (made from copyTemplate) followed by "After".
    void (*bringIn)(Runtime& runtime, CallLog& log, const Template& copyTemplate);
};

class DestroyedWhileWaking : public FrameTest, public ::testing::WithParamInterface<WakeDestroyCase> {};

TEST_P(DestroyedWhileWaking, OthersStillWakeAndNothingIsLeftBehind) {
    Template copyTemplate{"Copy"};
    // The handler is set on the template's probe and is carried over to the copy, so self is the
    // copy's probe and the template stays whole.
    copyTemplate.Root().AddComponent<Probe>(log).On(
        Call::Awake, [&](Probe& self) { runtime.DestroyImmediate(self.Object()); });
    copyTemplate.Root().AddComponent<Probe>(log, "Sibling");
    copyTemplate.Root().CreateChild("Child").AddComponent<Probe>(log);

    GetParam().bringIn(runtime, log, copyTemplate);
    // The copy ends in its Awake, before it was enabled, so it gets OnDestroy without OnEnable or
    // OnDisable. Its sibling and child had not woken yet and log nothing.
    EXPECT_THAT(log.Take(), ElementsAre("Copy.Awake", "Copy.OnDestroy", "After.Awake", "After.OnEnable"));
    Step(2);
    // Two frames give one Start, then two pairs of Update and LateUpdate. Any entry from the copy
    // would break the exact match.
    EXPECT_THAT(log.Take(), ElementsAre("After.Start", "After.Update", "After.LateUpdate", "After.Update",
                                        "After.LateUpdate"));
}

INSTANTIATE_TEST_SUITE_P(
    Destroy, DestroyedWhileWaking,
    ::testing::Values(WakeDestroyCase{"SceneLoad",
                                      [](Runtime& runtime, CallLog& log, const Template& copyTemplate) {
                                          runtime.Scenes().Register("Level", [&](Scene&) {
                                              runtime.Instantiate(copyTemplate.Root());
                                              runtime.CreateObject("After").AddComponent<Probe>(log);
                                          });
                                          runtime.Scenes().LoadScene("Level");
                                      }},
                      WakeDestroyCase{"InstantiateThenCreate",
                                      [](Runtime& runtime, CallLog& log, const Template& copyTemplate) {
                                          runtime.Instantiate(copyTemplate.Root());
                                          runtime.CreateObject("After").AddComponent<Probe>(log);
                                      }},
                      WakeDestroyCase{"InstantiateUnderAnInactiveParent",
                                      [](Runtime& runtime, CallLog& log, const Template& copyTemplate) {
                                          GameObject& parent = runtime.CreateObject("Parent");
                                          // With the parent off, neither Copy nor After wakes when
                                          // it is added. Both wake inside SetActive(true), so Copy
                                          // leaves the parent's children while they are being
                                          // switched on, and After must still be reached.
                                          parent.SetActive(false);
                                          runtime.Instantiate(copyTemplate.Root(), &parent);
                                          parent.CreateChild("After").AddComponent<Probe>(log);
                                          parent.SetActive(true);
                                      }}),
    CaseName());

struct LateCallCase {
    const char* name;
    Call during;
};

class WorkStartedWhileBeingDestroyed : public FrameTest,
                                       public ::testing::WithParamInterface<LateCallCase> {};

TEST_P(WorkStartedWhileBeingDestroyed, NeverRunsAfterTheObjectIsGone) {
    Probe& probe = Spawn("A");
    probe.On(GetParam().during, [&](Probe& self) {
        self.StartTask(CountFrames(log, "late task"));
        self.Invoke(&Probe::Ping, 0.0f);
    });
    // The probe has to be awake and running first, so that the teardown goes through both
    // OnDisable and OnDestroy.
    Step();
    ::testing::internal::CaptureStderr();
    // Anything printed to stderr here is captured and discarded, so the test accepts a refusal
    // with or without a message.
    runtime.DestroyImmediate(probe.Object());
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(runtime.Tasks().RunningTaskCount(), 0u);
    // Equal counts allow both outcomes: the task never began (0 and 0), or it began and was ended
    // (1 and 1).
    EXPECT_EQ(log.Count("late task"), log.Count("late task ended"));
    Step(3);
    EXPECT_EQ(log.Count("late task"), log.Count("late task ended"));
    EXPECT_EQ(log.Count("A.Ping"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Destroy, WorkStartedWhileBeingDestroyed,
                         ::testing::Values(LateCallCase{"InOnDisable", Call::OnDisable},
                                           LateCallCase{"InOnDestroy", Call::OnDestroy}),
                         CaseName());

TEST_F(DestroyTest, DestroyingAgainDuringTheTeardownIsIgnored) {
    Probe& parent = Spawn("Parent");
    // The child's OnDisable runs in the middle of its parent's teardown. From there it asks again
    // for the parent, for itself at once, and for itself at the end of the frame.
    SpawnChild(parent.Object(), "Child").On(Call::OnDisable, [&](Probe& self) {
        runtime.DestroyImmediate(*self.Object().Parent());
        runtime.DestroyImmediate(self.Object());
        runtime.Destroy(self.Object());
    });
    runtime.DestroyImmediate(parent.Object());
    EXPECT_EQ(log.Count("Parent.OnDisable"), 1u);
    EXPECT_EQ(log.Count("Child.OnDestroy"), 1u);
    EXPECT_EQ(log.Count("Parent.OnDestroy"), 1u);
    // Reaches the end of a frame, where the deferred request would take effect if it had been
    // kept.
    Step();
    EXPECT_EQ(log.Count("Child.OnDestroy"), 1u);
}

} // namespace
} // namespace Engine::Testing
