/*
 * Throws ContentError from component calls, a task and a scene's assembly, and checks that the
 * runtime catches it and keeps it for the host to ask for. Probes log the calls they get, which
 * shows whether the rest of the frame went on or, after a failed assembly, that nothing was woken
 * at all.
 */
#include "engine/content/ContentError.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Waiting for a frame first makes the error come out when the runtime resumes the task, not while
// it is being started.
Task FailingTask() {
    co_await NextFrame();
    throw ContentError("levels.json", "levels[0]", "task");
}

class ContentFailureTest : public FrameTest {};

// Unusable content found in a frame ends the run: the runtime keeps the first failure for the
// host, whichever call or task threw it, and the other components still get their calls.
TEST_F(ContentFailureTest, AFrameCallOrTaskThatFindsContentUnusableIsKeptForTheHost) {
    struct Case {
        const char* name;
        std::function<void(Probe&)> arm;
    };
    const Case cases[] = {
        {"Start",
         [](Probe& p) {
             p.On(Call::Start, [](Probe&) { throw ContentError("levels.json", "levels[0]", "Start"); });
         }},
        {"Update",
         [](Probe& p) {
             p.On(Call::Update, [](Probe&) { throw ContentError("levels.json", "levels[0]", "Update"); });
         }},
        {"task",
         [](Probe& p) {
             p.StartTask(FailingTask());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A kept failure stays with its runtime, so each case needs a new one, or it would see the
        // error of the case before.
        Runtime fresh;
        fresh.GetClock().SetFixedDeltaTime(0.0f);
        CallLog calls;
        Probe& failing = fresh.CreateObject("Failing").AddComponent<Probe>(calls);
        fresh.CreateObject("Other").AddComponent<Probe>(calls);
        c.arm(failing);
        // Two frames are needed for the task, which throws only after its wait.
        fresh.Step(FrameSeconds);
        fresh.Step(FrameSeconds);
        ASSERT_TRUE(fresh.ContentFailure().has_value());
        EXPECT_EQ(std::string(fresh.ContentFailure()->what()),
                  std::string("levels.json: levels[0]: ") + c.name);
        EXPECT_THAT(calls.Take(), ::testing::Contains("Other.Update"));
        // calls is destroyed before fresh, so the scene with the probes that log to it is unloaded
        // while the log still exists.
        fresh.Scenes().UnloadActive();
    }
}

TEST_F(ContentFailureTest, AFailedAssemblyLeavesTheSceneEmptyAndUnwoken) {
    runtime.Scenes().Register("Level", [&](Scene& scene) {
        scene.CreateObject("Built").AddComponent<Probe>(log);
        // By now one object exists, so the test covers a scene that is half built when its
        // assembly fails.
        throw ContentError("ingame.json", "confettiBursts", "cannot be built");
    });
    // LoadScene still returns true here; the failure shows only in ContentFailure.
    ASSERT_TRUE(runtime.Scenes().LoadScene("Level"));
    ASSERT_TRUE(runtime.ContentFailure().has_value());
    EXPECT_STREQ(runtime.ContentFailure()->what(), "ingame.json: confettiBursts: cannot be built");
    Step();
    EXPECT_THAT(log.Take(), IsEmpty());
    EXPECT_TRUE(runtime.Scenes().Active().RootObjects().empty());
}

} // namespace
} // namespace Engine::Testing
