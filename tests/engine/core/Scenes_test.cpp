/*
 * Checks how scenes replace each other: when the switch happens, what is torn down and woken in
 * which order, and what survives. Loading outside a frame switches before LoadScene returns, while
 * a load requested during a frame waits for its end. Objects marked with DontDestroyOnLoad live in
 * a separate persistent scene and keep their components and tasks.
 */
#include "engine/core/Scene.h"
#include "tests/support/CountingTask.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ExpectedErrors.h"

#include <gmock/gmock.h>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// "Home" holds Home; "Ingame" holds Ingame; both load with a probe on their one object.
class ScenesTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        for (const char* name : {"Home", "Ingame"}) {
            // The lambda keeps a copy of the pointer, since the scene is made long after the loop
            // has ended. The string literal it points to lives as long as the program.
            runtime.Scenes().Register(
                name, [this, name](Scene& scene) { scene.CreateObject(name).AddComponent<Probe>(log); });
        }
        ASSERT_TRUE(runtime.Scenes().LoadScene("Home"));
        // Home has started and its entries are dropped, so tests see only regular frame calls or
        // their own doing.
        Step();
        log.Take();
    }

    Probe& Only(const char* name) {
        GameObject* object = runtime.Scenes().Active().RootObjects()[0].get();
        EXPECT_EQ(object->Name(), name);
        return *object->GetComponent<Probe>();
    }
};

TEST_F(ScenesTest, LoadSceneInAFrameReplacesTheActiveSceneAtItsEnd) {
    Only("Home").On(Call::Update, [&](Probe&) {
        EXPECT_TRUE(runtime.Scenes().LoadScene("Ingame"));
        // The request was accepted, but Home stays active until its LateUpdate is over.
        EXPECT_EQ(runtime.Scenes().Active().Name(), "Home");
    });
    Step();
    EXPECT_EQ(runtime.Scenes().Active().Name(), "Ingame");
    EXPECT_THAT(log.Take(), ElementsAre("Home.Update", "Home.LateUpdate", "Home.OnDisable", "Home.OnDestroy",
                                        "Ingame.Awake", "Ingame.OnEnable"));
    Step();
    EXPECT_THAT(log.Take(), ElementsAre("Ingame.Start", "Ingame.Update", "Ingame.LateUpdate"));
}

TEST_F(ScenesTest, ReloadingTheSameSceneMakesItAfresh) {
    const Ref<Probe> before = Only("Home");
    runtime.Scenes().LoadScene("Home");
    // A Ref turns false once its target is destroyed, so the new Home cannot be mistaken for the
    // old one.
    EXPECT_FALSE(before);
    EXPECT_THAT(log.Take(), ElementsAre("Home.OnDisable", "Home.OnDestroy", "Home.Awake", "Home.OnEnable"));
}

TEST_F(ScenesTest, PersistentObjectsSurviveWithChildrenComponentsAndTasks) {
    Probe& keeper = Spawn("Keeper");
    Probe& keptChild = SpawnChild(keeper.Object(), "KeptChild");
    runtime.DontDestroyOnLoad(keptChild.Object()); // marks its whole top-level hierarchy
    keptChild.StartTask(CountFrames(log, "kept task"));
    Probe& local = Spawn("Local");
    local.StartTask(CountFrames(log, "local task"));
    const Ref<Probe> localRef = local;
    Step();
    log.Take();

    runtime.Scenes().LoadScene("Ingame");
    // A task ends between its object's OnDisable and OnDestroy. Keeper and KeptChild appear
    // nowhere, as the move interrupts nothing for them.
    EXPECT_THAT(log.Take(),
                ElementsAre("Home.OnDisable", "Home.OnDestroy", "Local.OnDisable", "local task ended",
                            "Local.OnDestroy", "Ingame.Awake", "Ingame.OnEnable"));
    EXPECT_FALSE(localRef);
    EXPECT_EQ(keeper.Object().GetScene(), &runtime.Scenes().Persistent());
    EXPECT_EQ(keptChild.Object().GetScene(), &runtime.Scenes().Persistent());
    EXPECT_EQ(runtime.Tasks().RunningTaskCount(), 1u);

    Step(2);
    // The task goes on where it was, with one entry for each of the two frames.
    EXPECT_EQ(log.Count("kept task"), 2u);
    EXPECT_EQ(log.Count("local task"), 0u);
    EXPECT_EQ(log.Count("Keeper.Update"), 2u);
    EXPECT_EQ(log.Count("KeptChild.Update"), 2u);
}

TEST_F(ScenesTest, AsyncLoadReadsDoneOnlyOnceTheSceneHasSwitched) {
    const std::shared_ptr<const SceneLoad> load = runtime.Scenes().LoadSceneAsync("Ingame");
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->SceneName(), "Ingame");
    int frames = 0;
    // The limit keeps a load that never finishes from hanging the test.
    while (!load->IsDone() && frames < 10) {
        EXPECT_EQ(runtime.Scenes().Active().Name(), "Home");
        Step();
        ++frames;
    }
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(runtime.Scenes().Active().Name(), "Ingame");
    EXPECT_GE(frames, 1);
    EXPECT_EQ(log.Count("Ingame.Awake"), 1u);
}

TEST_F(ScenesTest, UnknownSceneNameIsRefused) {
    ExpectedErrors said;
    EXPECT_FALSE(runtime.Scenes().LoadScene("Nowhere"));
    const std::shared_ptr<const SceneLoad> load = runtime.Scenes().LoadSceneAsync("Nowhere");
    EXPECT_THAT(said.Take(), HasSubstr("Nowhere"));
    Step(3);
    // An unknown name still yields a handle, but one that does not become done.
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(runtime.Scenes().Active().Name(), "Home");
    EXPECT_THAT(log.Take(), ElementsAre("Home.Update", "Home.LateUpdate", "Home.Update", "Home.LateUpdate",
                                        "Home.Update", "Home.LateUpdate"));
}

TEST_F(ScenesTest, ObjectsMadeWhileTheOldSceneGoesAreTornDownWithIt) {
    Only("Home").On(Call::OnDisable, [&](Probe&) { Spawn("MadeOnDisable"); });
    Only("Home").On(Call::OnDestroy, [&](Probe&) { Spawn("MadeOnDestroy"); });
    runtime.Scenes().LoadScene("Ingame");
    EXPECT_EQ(runtime.Scenes().Active().Name(), "Ingame");
    // Only Ingame's own object: what the hooks spawned went into the old scene and was destroyed
    // with it, even when it was made as late as OnDestroy.
    EXPECT_EQ(runtime.Scenes().Active().RootObjects().size(), 1u);
    EXPECT_EQ(log.Count("MadeOnDisable.OnDestroy"), 1u);
    EXPECT_EQ(log.Count("MadeOnDestroy.OnDestroy"), 1u);
    log.Take();
    Step();
    EXPECT_THAT(log.Take(), ElementsAre("Ingame.Start", "Ingame.Update", "Ingame.LateUpdate"));
}

} // namespace
} // namespace Engine::Testing
