#pragma once

#include "engine/core/EngineObject.h"
#include "engine/core/Task.h"

#include <vector>

namespace Engine {

class Component;

void SetCurrentWaitClock(const WaitClock& clock);

// Runs the frame tasks and the delayed calls of every component. The runtime calls its
// phases at fixed points of the frame (docs/architecture.md).
class TaskRunner {
public:
    TaskRunner() = default;
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;
    ~TaskRunner();

    void SetClock(const WaitClock& clock);
    const WaitClock& Clock() const { return clock; }

    // Runs the task's first step now; keeps it if it waits.
    void Start(Component& owner, Task task);
    void Invoke(Component& target, void (Component::*method)(), double dueTime);

    // Phases.
    void ResumeAfterPhysicsStep();
    void ResumeFrameWaits(); // next frame, game seconds, real seconds; and due delayed calls
    void ResumeEndOfFrame();

    // Ends every task the component owns, at once.
    void CancelTasksOf(Component& owner);

    size_t RunningTaskCount() const;
    size_t PendingInvokeCount() const;

private:
    struct Running {
        Task::Handle handle;
        Component* owner = nullptr;
        bool resuming = false;  // inside its step (perhaps starting others): not to be freed now
        bool cancelled = false; // cancelled while resuming; freed when it yields
    };
    struct Delayed {
        Ref<Component> target;
        void (Component::*method)() = nullptr;
        double dueTime = 0.0;
        int64_t sinceFrame = 0;
    };

    bool IsDue(const WaitState& wait, WaitKind phase) const;
    // Resumes one task; returns false when it has ended (and was freed).
    bool Step(size_t index);
    void Free(size_t index);
    void ResumePhase(WaitKind phase);
    void Compact();

    WaitClock clock;
    std::vector<Running> tasks;
    std::vector<Delayed> delayed;
    int iterating = 0; // while > 0, ended tasks are only nulled out, not erased
};

} // namespace Engine
