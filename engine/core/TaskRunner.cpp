/*
 * Resumes component coroutines and delayed method calls at fixed points of a frame. Start runs a
 * task up to its first wait and keeps it in a list; a phase then steps the entries whose wait,
 * stored in the coroutine's promise, is met by the clock last given to SetClock, so the clock must
 * be set before a phase runs. An ended task leaves an empty entry behind, which Compact removes
 * once no step is in progress.
 */
#include "engine/core/TaskRunner.h"

#include "engine/content/ContentError.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace Engine {
namespace {

// Timed waits compare accumulated float frame times; this keeps 9 frames of 1/60 s equal
// to 0.15 s instead of one frame more.
constexpr double timeTolerance = 1e-5;

// Rethrows the stored error so that the catch clauses can sort it by type: unusable content goes
// to Lifecycle, anything else to ReportError.
void Report(const Component* owner, const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const ContentError& unusable) {
        if (owner != nullptr) {
            Lifecycle::ReportContentFailure(*owner, unusable);
        }
    } catch (const std::exception& e) {
        ReportError("a frame task of " + (owner ? owner->TypeName() : "?") + " on '" +
                    (owner ? owner->Object().Name() : "?") + "' failed: " + e.what());
    } catch (...) {
        ReportError("a frame task of " + (owner ? owner->TypeName() : "?") +
                    " failed with an unknown exception");
    }
}

} // namespace

TaskRunner::~TaskRunner() {
    for (Running& task : tasks) {
        if (task.handle) {
            task.handle.destroy();
        }
    }
}

void TaskRunner::SetClock(const WaitClock& value) {
    clock = value;
    SetCurrentWaitClock(clock);
}

void TaskRunner::Start(Component& owner, Task task) {
    const Task::Handle handle = task.Release();
    if (!handle) {
        return;
    }
    SetCurrentWaitClock(clock);
    ++owner.runningTasks;
    // Listed before its first step, so that CancelTasksOf finds the task even when that step
    // cancels the tasks of its own owner.
    tasks.push_back({handle, &owner});
    // A depth, not a flag: a step may start another task, and the inner Start must not compact the
    // list while outer loops hold indexes into it.
    ++iterating;
    Step(tasks.size() - 1);
    --iterating;
    if (iterating == 0) {
        Compact();
    }
}

bool TaskRunner::Step(size_t index) {
    // Not const: libc++ 13's coroutine handle has no const resume.
    Task::Handle handle = tasks[index].handle;
    tasks[index].resuming = true;
    handle.resume();
    // Resuming may have started tasks (the vector may have moved): index again.
    Running& task = tasks[index];
    task.resuming = false;
    if (handle.done() || task.cancelled) {
        // The error lives in the promise, which Free destroys along with the coroutine frame, so
        // it is reported first.
        if (handle.done() && handle.promise().error) {
            Report(task.owner, handle.promise().error);
        }
        Free(index);
        return false;
    }
    return true;
}

void TaskRunner::Free(size_t index) {
    Running& task = tasks[index];
    // CancelTasksOf has already taken a cancelled task off its owner's count; it must not be
    // subtracted twice.
    if (!task.cancelled && task.owner != nullptr) {
        --task.owner->runningTasks;
    }
    task.handle.destroy();
    task.handle = {};
    task.owner = nullptr;
}

void TaskRunner::CancelTasksOf(Component& owner) {
    if (owner.runningTasks == 0) {
        return;
    }
    for (size_t i = 0; i < tasks.size(); ++i) {
        Running& task = tasks[i];
        if (task.handle && task.owner == &owner && !task.cancelled) {
            if (task.resuming) {
                // It is on the stack right now: free it once it yields.
                task.cancelled = true;
                --owner.runningTasks;
            } else {
                Free(i);
            }
        }
    }
    if (iterating == 0) {
        Compact();
    }
}

bool TaskRunner::IsDue(const WaitState& wait, WaitKind phase) const {
    if (wait.kind != phase && !(phase == WaitKind::NextFrame &&
                                (wait.kind == WaitKind::GameSeconds || wait.kind == WaitKind::RealSeconds))) {
        return false;
    }
    switch (wait.kind) {
    case WaitKind::NextFrame:
        return clock.frame > wait.sinceFrame;
    case WaitKind::GameSeconds:
        // With until at 0.15, a game time of 0.149995 is due, since adding the tolerance gives
        // 0.150005. The frame test holds back even a zero-second wait until a later frame.
        return clock.frame > wait.sinceFrame && clock.gameTime + timeTolerance >= wait.until;
    case WaitKind::RealSeconds:
        return clock.frame > wait.sinceFrame && clock.realTime + timeTolerance >= wait.until;
    case WaitKind::PhysicsStep:
        return clock.physicsSteps > wait.sinceStep;
    case WaitKind::EndOfFrame:
        // A wait begun earlier in frame 10 ends at the close of frame 10. One begun during that
        // closing phase waits for frame 11, or a task looping on this wait could resume again in
        // the same frame.
        return clock.frame > wait.sinceFrame || !wait.beganAtEndOfFrame;
    case WaitKind::None:
        return false;
    }
    return false;
}

void TaskRunner::ResumePhase(WaitKind phase) {
    ++iterating;
    // Tasks started during this loop land beyond count. They have already had their first step in
    // Start and are first considered in a later phase.
    const size_t count = tasks.size();
    for (size_t i = 0; i < count; ++i) {
        if (tasks[i].handle && !tasks[i].cancelled && IsDue(tasks[i].handle.promise().wait, phase)) {
            Step(i);
        }
    }
    --iterating;
    if (iterating == 0) {
        Compact();
    }
}

void TaskRunner::ResumeAfterPhysicsStep() {
    ResumePhase(WaitKind::PhysicsStep);
}

void TaskRunner::ResumeEndOfFrame() {
    ResumePhase(WaitKind::EndOfFrame);
}

void TaskRunner::ResumeFrameWaits() {
    ResumePhase(WaitKind::NextFrame);

    const size_t count = delayed.size();
    for (size_t i = 0; i < count; ++i) {
        Delayed& call = delayed[i];
        if (call.method == nullptr) {
            continue;
        }
        Component* target = call.target.Get();
        if (target == nullptr) {
            call.method = nullptr;
            continue;
        }
        if (clock.frame > call.sinceFrame && clock.gameTime + timeTolerance >= call.dueTime) {
            // The method is cleared before the call is entered, because the call may add delayed
            // calls and move the vector, leaving the reference dangling.
            Lifecycle::Call(*target, std::exchange(call.method, nullptr), "a delayed call");
        }
    }
    std::erase_if(delayed, [](const Delayed& call) { return call.method == nullptr; });
}

void TaskRunner::Invoke(Component& target, void (Component::*method)(), double dueTime) {
    // dueTime is an absolute game time, not a delay. The recorded frame keeps a call that is
    // already due from running before the next frame.
    delayed.push_back({Ref<Component>(target), method, dueTime, clock.frame});
}

void TaskRunner::Compact() {
    std::erase_if(tasks, [](const Running& task) { return !task.handle; });
}

size_t TaskRunner::RunningTaskCount() const {
    return static_cast<size_t>(std::count_if(
        tasks.begin(), tasks.end(), [](const Running& task) { return task.handle && !task.cancelled; }));
}

size_t TaskRunner::PendingInvokeCount() const {
    return static_cast<size_t>(std::count_if(delayed.begin(), delayed.end(), [](const Delayed& call) {
        return call.method != nullptr && call.target.IsAlive();
    }));
}

} // namespace Engine
