/*
 * Routes coroutine frames through the pool and stamps each suspending task's promise with the
 * shared clock, against which the runner later measures whether the wait is over.
 */
#include "engine/core/Task.h"

#include "engine/core/TaskFramePool.h"

namespace Engine {
namespace {
WaitClock waitClock;
} // namespace

void* Task::promise_type::operator new(std::size_t size) {
    return TaskFramePool::Allocate(size);
}

void Task::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    TaskFramePool::Free(frame, size);
}

const WaitClock& CurrentWaitClock() {
    return waitClock;
}

void SetCurrentWaitClock(const WaitClock& clock) {
    waitClock = clock;
}

void detail::WaitAwaiter::await_suspend(Task::Handle handle) const noexcept {
    WaitState& wait = handle.promise().wait;
    wait.kind = kind;
    wait.sinceFrame = waitClock.frame;
    wait.sinceStep = waitClock.physicsSteps;
    wait.beganAtEndOfFrame = waitClock.atEndOfFrame;
    if (kind == WaitKind::GameSeconds) {
        // The deadline is absolute: at game time 2.0, a wait of 0.5 is due at 2.5.
        wait.until = waitClock.gameTime + seconds;
    } else if (kind == WaitKind::RealSeconds) {
        wait.until = waitClock.realTime + seconds;
    }
}

} // namespace Engine
