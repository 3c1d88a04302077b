/*
 * Steps a runtime frame by frame and compares the lifecycle calls that components get with an
 * exact expected order. Probe components write entries such as "A.Update" into the shared log;
 * Take hands over what has gathered and empties it, so a test drops the entries of its setup with
 * one Take and compares the next. Calls caused by creating, activating or enabling show up at
 * once, while Start, Update and LateUpdate need a Step. The parameterised tests at the end make
 * one call throw on A and check that B still gets its own.
 */
#include "engine/core/Scene.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectedErrors.h"

#include <gmock/gmock.h>

#include <functional>

namespace Engine::Testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

class LifecycleTest : public FrameTest {
protected:
    // Runs appear once, inside A's Update of the second frame, and checks what B gets.
    void ExpectWokenAtOnceAndStartedNextFrame(const std::function<void()>& appear) {
        Probe& a = Spawn("A");
        // A gets its Start over with here, so the frame under test shows only A's regular calls
        // beside those of B.
        Step();
        // The hook refers to this local and to appear, so frames that run A's Update belong inside
        // this helper, not after it.
        bool appeared = false;
        a.On(Call::Update, [&](Probe&) {
            // std::exchange gives back the old value: false in the first Update, true in later
            // ones. Without it the last Step would make B appear a second time.
            if (!std::exchange(appeared, true)) {
                appear();
            }
        });
        log.Take();
        Step();
        // B wakes in the middle of A's Update, but gets neither Update nor LateUpdate in this
        // frame because it has not started yet.
        EXPECT_THAT(log.Take(), ElementsAre("A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"));
        Step();
        // Starts come before the first Update of the frame, so B has started before A updates.
        EXPECT_THAT(log.Take(),
                    ElementsAre("B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
    }
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtCreationStartBeforeTheFirstUpdate) {
    Spawn("A");
    EXPECT_THAT(log.Take(), ElementsAre("A.Awake", "A.OnEnable"));
    Step();
    EXPECT_THAT(log.Take(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
    Step();
    EXPECT_THAT(log.Take(), ElementsAre("A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, FixedUpdateRunsBeforeUpdateOnceStarted) {
    // With the fixed step as long as a frame, the second frame must contain exactly one
    // FixedUpdate. The first has none, because A has not started when the physics steps are taken.
    runtime.GetClock().SetFixedDeltaTime(FrameSeconds); // one step a frame
    Spawn("A");
    log.Take();
    Step();
    EXPECT_THAT(log.Take(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
    Step();
    EXPECT_THAT(log.Take(), ElementsAre("A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

// Wake calls are held back until the registered function has returned. They then run depth first,
// Awake and OnEnable of one object together, before LoadScene returns.
TEST_F(LifecycleTest, AssembledSceneWakesInHierarchyOrderAfterAssembly) {
    std::vector<std::string> seenWhileAssembling;
    runtime.Scenes().Register("Level", [&](Scene& scene) {
        GameObject& root = scene.CreateObject("Root");
        root.AddComponent<Probe>(log);
        GameObject& child = root.CreateChild("Child");
        child.AddComponent<Probe>(log);
        child.CreateChild("Grandchild").AddComponent<Probe>(log);
        GameObject& off = scene.CreateObject("Off");
        off.AddComponent<Probe>(log);
        // Switching the object off after its component was added is early enough here: nothing
        // wakes during assembly, so Off stays silent in all the lists below.
        off.SetActive(false);
        scene.CreateObject("Second").AddComponent<Probe>(log);
        // Copies the log from inside the function; a look after LoadScene could not tell calls
        // made during assembly from those made after it.
        seenWhileAssembling = log.Entries();
    });
    ASSERT_TRUE(runtime.Scenes().LoadScene("Level"));
    EXPECT_THAT(seenWhileAssembling, IsEmpty());
    EXPECT_THAT(log.Take(),
                ElementsAre("Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable",
                            "Grandchild.Awake", "Grandchild.OnEnable", "Second.Awake", "Second.OnEnable"));
    Step();
    // A frame makes whole passes over the components: first the Starts, then the Updates, then the
    // LateUpdates, each in the order of waking.
    EXPECT_THAT(log.Take(),
                ElementsAre("Root.Start", "Child.Start", "Grandchild.Start", "Second.Start", "Root.Update",
                            "Child.Update", "Grandchild.Update", "Second.Update", "Root.LateUpdate",
                            "Child.LateUpdate", "Grandchild.LateUpdate", "Second.LateUpdate"));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsInTheNextFrame) {
    ExpectWokenAtOnceAndStartedNextFrame([&] { Spawn("B"); });
}

TEST_F(LifecycleTest, ObjectSwitchedOnDuringUpdateStartsInTheNextFrame) {
    GameObject& b = runtime.CreateObject("B");
    // The object goes inactive before it gets its component, so B does not wake until the helper
    // switches it on.
    b.SetActive(false);
    b.AddComponent<Probe>(log);
    ExpectWokenAtOnceAndStartedNextFrame([&] { b.SetActive(true); });
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsActiveDescendantsOnly) {
    GameObject& parent = Spawn("Parent").Object();
    GameObject& child = SpawnChild(parent, "Child").Object();
    SpawnChild(child, "Grandchild");
    GameObject& off = SpawnChild(parent, "Off").Object();
    // Off and Disabled have had their OnDisable by now. Their own flags are off, so neither a
    // change of the parent nor the frames below may reach them.
    off.SetActive(false);
    SpawnChild(parent, "Disabled").SetEnabled(false);
    // Takes care of the Starts, so that the frame after reactivation can show that no second Start
    // comes.
    Step();
    log.Take();

    parent.SetActive(false);
    EXPECT_THAT(log.Take(), ElementsAre("Parent.OnDisable", "Child.OnDisable", "Grandchild.OnDisable"));
    EXPECT_FALSE(child.ActiveInHierarchy());
    // Only the state derived from the ancestors changed. The child's own flag is still on, which
    // is why it comes back when the parent does.
    EXPECT_TRUE(child.ActiveSelf());
    Step();
    EXPECT_THAT(log.Take(), IsEmpty());

    parent.SetActive(true);
    EXPECT_THAT(log.Take(), ElementsAre("Parent.OnEnable", "Child.OnEnable", "Grandchild.OnEnable"));
    Step();
    EXPECT_THAT(log.Take(), ElementsAre("Parent.Update", "Child.Update", "Grandchild.Update",
                                        "Parent.LateUpdate", "Child.LateUpdate", "Grandchild.LateUpdate"));
}

// Covers both ways of being inactive: Child through its parent, Own through its own flag. Awake is
// put off until the object is active in the hierarchy, however many frames pass before that.
TEST_F(LifecycleTest, ComponentOnAnInactiveObjectAwakesWhenItFirstBecomesActive) {
    GameObject& parent = runtime.CreateObject("Parent");
    parent.SetActive(false);
    GameObject& child = SpawnChild(parent, "Child").Object();
    GameObject& own = runtime.CreateObject("Own");
    own.SetActive(false);
    own.AddComponent<Probe>(log);
    Step(3);
    EXPECT_THAT(log.Take(), IsEmpty());

    own.SetActive(true);
    EXPECT_THAT(log.Take(), ElementsAre("Own.Awake", "Own.OnEnable"));
    parent.SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());
    EXPECT_THAT(log.Take(), ElementsAre("Child.Awake", "Child.OnEnable"));
    Step();
    // Parent was created before Own, yet Own leads each pass: the order follows waking, not the
    // place of the roots.
    EXPECT_THAT(log.Take(), ElementsAre("Own.Start", "Child.Start", "Own.Update", "Child.Update",
                                        "Own.LateUpdate", "Child.LateUpdate"));

    own.SetActive(false);
    own.SetActive(true);
    Step();
    // The log was emptied before the toggle, so these counts cover only the second activation:
    // Awake and Start come once in a component's life.
    EXPECT_EQ(log.Count("Own.Awake"), 0u);
    EXPECT_EQ(log.Count("Own.Start"), 0u);
}

TEST_F(LifecycleTest, SetEnabledTogglesOnDisableAndOnEnableWithoutASecondAwakeOrStart) {
    Probe& a = Spawn("A");
    Step();
    log.Take();

    // The call comes from inside SetEnabled, without waiting for a frame.
    a.SetEnabled(false);
    EXPECT_THAT(log.Take(), ElementsAre("A.OnDisable"));
    EXPECT_FALSE(a.IsActiveAndEnabled());
    Step();
    EXPECT_THAT(log.Take(), IsEmpty());

    a.SetEnabled(true);
    EXPECT_THAT(log.Take(), ElementsAre("A.OnEnable"));
    Step();
    EXPECT_THAT(log.Take(), ElementsAre("A.Update", "A.LateUpdate"));
}

// Awake and OnEnable have already run when the component is disabled. The frame passes without a
// Start, which stays owed until the first frame that finds the component enabled.
TEST_F(LifecycleTest, ComponentDisabledBeforeItsFirstFrameStartsWhenEnabledAgain) {
    Probe& a = Spawn("A");
    a.SetEnabled(false);
    Step();
    EXPECT_THAT(log.Take(), ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable"));

    a.SetEnabled(true);
    Step();
    EXPECT_THAT(log.Take(), ElementsAre("A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
}

TEST_F(LifecycleTest, DisabledComponentOnAnActiveObjectAwakesButIsNotEnabled) {
    GameObject& object = runtime.CreateObject("A");
    object.SetActive(false);
    // The object is inactive, so neither AddComponent nor SetEnabled makes a call yet. On
    // activation, Awake needs only an active object, whereas OnEnable and Start also need an
    // enabled component.
    object.AddComponent<Probe>(log).SetEnabled(false);
    object.SetActive(true);
    Step();
    EXPECT_THAT(log.Take(), ElementsAre("A.Awake"));
}

TEST_F(LifecycleTest, ApplicationPauseReachesEnabledComponentsPersistentOnesFirst) {
    Spawn("Enabled");
    Spawn("Disabled").SetEnabled(false);
    Probe& inactive = Spawn("Inactive");
    inactive.Object().SetActive(false);
    // Spawned last but told first, since persistent objects are served ahead of those in the
    // active scene.
    Probe& persistent = Spawn("Persistent");
    runtime.DontDestroyOnLoad(persistent.Object());
    Step();
    log.Take();

    runtime.SetApplicationPaused(true);
    EXPECT_THAT(log.Take(), ElementsAre("Persistent.Pause", "Enabled.Pause"));
    // Setting the state it already has tells nobody; only a change does.
    runtime.SetApplicationPaused(true);
    EXPECT_THAT(log.Take(), IsEmpty());
    runtime.SetApplicationPaused(false);
    EXPECT_THAT(log.Take(), ElementsAre("Persistent.Resume", "Enabled.Resume"));
}

struct ThrowingCallCase {
    // Also completes the expected log entry, so it must be the word Probe writes for the call, as
    // in "B.Pause".
    const char* name;
    Call call;
    void (*make)(Runtime& runtime); // makes the call happen to A, then to B
};

class ThrowingLifecycleCall : public FrameTest, public ::testing::WithParamInterface<ThrowingCallCase> {};

TEST_P(ThrowingLifecycleCall, IsReportedAndTheNextComponentStillGetsItsCall) {
    GameObject& a = runtime.CreateObject("A");
    GameObject& b = runtime.CreateObject("B");
    for (GameObject* object : {&a, &b}) {
        // Both objects stay off while they are set up. Otherwise Awake and OnEnable would run, and
        // throw, before make is called and before said exists.
        object->SetActive(false);
        // Both components get the same hook and the label decides, so A fails and B shows whether
        // the pass went on. An int is thrown, which has no what(), so the handling must not depend
        // on std::exception.
        object->AddComponent<Probe>(log).On(GetParam().call, [](Probe& self) {
            if (self.Label() == "A") {
                throw 1;
            }
        });
    }
    const std::string expected = std::string("B.") + GetParam().name;
    ExpectedErrors said;
    GetParam().make(runtime);
    EXPECT_THAT(said.Take(), AllOf(StartsWith("velmora: error: "), HasSubstr("on 'A' failed")));
    // Exactly one: B must neither be skipped after A's failure nor be called twice.
    EXPECT_EQ(log.Count(expected), 1u) << ::testing::PrintToString(log.Entries());
}

// Wakes the roots in order, A before B, and runs one frame. That alone brings about Awake,
// OnEnable, Start, Update and LateUpdate.
void SwitchOnAndStep(Runtime& runtime) {
    for (const auto& root : runtime.Scenes().Active().RootObjects()) {
        root->SetActive(true);
    }
    runtime.Step(1.0f / 60.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, ThrowingLifecycleCall,
    ::testing::Values(ThrowingCallCase{"Awake", Call::Awake, SwitchOnAndStep},
                      ThrowingCallCase{"OnEnable", Call::OnEnable, SwitchOnAndStep},
                      ThrowingCallCase{"Start", Call::Start, SwitchOnAndStep},
                      ThrowingCallCase{"Update", Call::Update, SwitchOnAndStep},
                      ThrowingCallCase{"LateUpdate", Call::LateUpdate, SwitchOnAndStep},
                      ThrowingCallCase{"OnDisable", Call::OnDisable,
                                       [](Runtime& runtime) {
                                           // OnDisable is only sent to components that were
                                           // enabled before, so they are switched on first.
                                           SwitchOnAndStep(runtime);
                                           for (const auto& root : runtime.Scenes().Active().RootObjects()) {
                                               root->SetActive(false);
                                           }
                                       }},
                      ThrowingCallCase{"Pause", Call::Pause,
                                       [](Runtime& runtime) {
                                           // A pause reaches enabled components only, so the
                                           // objects must be on by then.
                                           SwitchOnAndStep(runtime);
                                           runtime.SetApplicationPaused(true);
                                       }}),
    CaseName());

} // namespace
} // namespace Engine::Testing
