#pragma once

#include "engine/content/ContentError.h"
#include "engine/core/Clock.h"
#include "engine/core/EngineObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskRunner.h"
#include "engine/core/TickList.h"
#include "engine/math/Math.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class Component;
class FrameSystem;
class GameObject;
class Scene;

// The engine at run time: the clock, the scenes, the task runner, the platform backends
// and the frame loop that drives them. Step() runs one frame in this order:
//   1. the clock advances;
//   2. due fixed physics steps, at most MaxFixedStepsPerFrame: FixedUpdate, the physics
//      backend, tasks waiting for a step;
//   3. input;
//   4. Start of components that became active since the last update phase;
//   5. Update;
//   6. tasks waiting for a frame or for seconds, then due delayed calls;
//   7. LateUpdate (the camera follows here, after every Update);
//   8. drawing;
//   9. end-of-frame tasks, then the backends' end of frame (screen capture);
//  10. deferred destroys;
//  11. a pending scene load.
class Runtime {
public:
    // The most fixed physics steps one frame catches up (a tenth of a second at the default
    // 50 Hz). A longer frame drops the rest of its backlog: carried over, it would make the
    // next frames run as many steps, each frame slower than the last.
    static constexpr int MaxFixedStepsPerFrame = 5;
    // The longest frame a host passes to Step: as much as one frame's physics catches up at
    // the default step, so no frame drops physics steps, and a windowed stall (a dragged
    // window, a debugger) does not jump the game ahead.
    static constexpr double LongestFrameSeconds = 0.1;

    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    // Runs one frame that lasted realSeconds (the headless host passes its fixed delta). A
    // frame time that is not a finite number of seconds, zero or more, counts as zero.
    void Step(float realSeconds);

    Clock& GetClock() { return clock; }
    const Clock& GetClock() const { return clock; }
    SceneManager& Scenes() { return scenes; }
    TaskRunner& Tasks() { return tasks; }
    int64_t PhysicsStepCount() const { return physicsSteps; }

    // Backends are stepped in the order they were added; the runtime does not own them.
    void AddSystem(FrameSystem& system);
    void RemoveSystem(FrameSystem& system);

    // --- objects ---
    GameObject& CreateObject(std::string name);
    // Copies original (a template or any object) whole into the active scene, or under
    // parent (a parent in a template keeps the copy a template, without calls). References
    // inside the copy that point into original are turned to the copy.
    // An active copy gets its Awake and OnEnable calls before this returns.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation);
    // Destroyed at the end of the frame.
    void Destroy(GameObject& object);
    // Torn down now: OnDisable, OnDestroy, every Ref to it and below it reads null.
    void DestroyImmediate(GameObject& object);
    // Moves the object's whole top-level hierarchy to the persistent scene.
    void DontDestroyOnLoad(GameObject& object);

    // The app went to the background (true) or came back (false).
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return applicationPaused; }

    bool InFrame() const { return inFrame; }

    // Content found unusable inside a frame or a scene's assembly (a lifecycle call, a task or
    // a scene builder threw a ContentError). The first one is kept; the host ends the run.
    void ReportContentFailure(const ContentError& error);
    const std::optional<ContentError>& ContentFailure() const { return contentFailure; }

private:
    friend class Lifecycle;
    friend class SceneManager;

    void AddTicking(Component& component);
    void RemoveTicking(Component& component);
    void QueueStart(Component& component);
    void RunStarts();
    void RunTick(uint8_t which);
    void RunDeferredDestroys();
    void RefreshWaitClock(bool atEndOfFrame);
    void Bury(std::unique_ptr<GameObject> object);
    // Copies original under parent (or at the top of the active scene) without any calls.
    GameObject& AddCopy(const GameObject& original, GameObject* parent);

    Clock clock;
    TaskRunner tasks;
    SceneManager scenes;
    std::vector<FrameSystem*> systems;
    TickList ticking;
    std::vector<Ref<Component>> pendingStarts;
    std::vector<Ref<GameObject>> pendingDestroys;
    std::vector<std::unique_ptr<GameObject>> graveyard; // torn down, freed at a safe point
    double fixedAccumulator = 0.0;
    int64_t physicsSteps = 0;
    bool applicationPaused = false;
    bool inFrame = false;
    std::optional<ContentError> contentFailure;
};

} // namespace Engine
