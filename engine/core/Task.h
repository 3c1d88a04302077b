#pragma once

#include "engine/core/LibraryCompat.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace Engine {

// What a suspended frame task is waiting for.
enum class WaitKind : uint8_t {
    None,        // runnable (only before its first step)
    NextFrame,   // resumed in the task phase of the next frame
    GameSeconds, // resumed in the task phase once game time has passed
    RealSeconds, // resumed in the task phase once real time has passed
    PhysicsStep, // resumed right after the next fixed physics step
    EndOfFrame,  // resumed after drawing, at the end of this frame
};

struct WaitState {
    WaitKind kind = WaitKind::None;
    int64_t sinceFrame = 0; // frame in which the wait began
    int64_t sinceStep = 0;  // physics steps taken when the wait began
    double until = 0.0;     // for the timed waits
    bool beganAtEndOfFrame = false;
};

// A frame task: a coroutine run by the engine across frames. It is lazy until handed to
// Component::StartTask, which runs its first step at once. Move-only; frees its frame when
// it ends, when it is cancelled, or when an unstarted Task is dropped. Its frame comes from
// a pool, so starting a task in steady state does not touch the heap. A Task left unused
// never runs, hence nodiscard.
class [[nodiscard]] Task {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;

        Task get_return_object() { return Task(CoroutineHandle<promise_type>::from_promise(*this)); }
        SuspendAlways initial_suspend() noexcept { return {}; }
        SuspendAlways final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // The task ends; its runner reports the error.
        void unhandled_exception() noexcept { error = std::current_exception(); }

        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = CoroutineHandle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    // Hands the coroutine over to its runner.
    [[nodiscard]] Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Task(Handle h) : handle(h) {}
    void Reset() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }
    Handle handle;
};

// The clock values a wait is measured against; filled by the task runner.
struct WaitClock {
    int64_t frame = 0;
    int64_t physicsSteps = 0;
    double gameTime = 0.0;
    double realTime = 0.0;
    bool atEndOfFrame = false;
};
// The runner's current clock, read by the awaitables when a task suspends.
const WaitClock& CurrentWaitClock();

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};
} // namespace detail

// co_await NextFrame(); — resumes in the next frame.
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0.0};
}
// co_await WaitForSeconds(s); — resumes once s seconds of game time have passed (never in
// the frame it began).
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
    return {WaitKind::GameSeconds, seconds};
}
// co_await WaitForRealSeconds(s); — the same in unscaled real time.
inline detail::WaitAwaiter WaitForRealSeconds(float seconds) {
    return {WaitKind::RealSeconds, seconds};
}
// co_await WaitForPhysicsStep(); — resumes right after the next fixed physics step.
inline detail::WaitAwaiter WaitForPhysicsStep() {
    return {WaitKind::PhysicsStep, 0.0};
}
// co_await WaitForEndOfFrame(); — resumes after this frame has been drawn.
inline detail::WaitAwaiter WaitForEndOfFrame() {
    return {WaitKind::EndOfFrame, 0.0};
}

} // namespace Engine
