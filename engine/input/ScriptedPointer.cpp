/*
 * Keeps timed events sorted by frame and, at each poll, drains those due by the clock's current
 * frame into the pointer state.
 */
#include "engine/input/ScriptedPointer.h"

#include "engine/core/Clock.h"

#include <algorithm>

namespace Engine {

ScriptedPointer::ScriptedPointer(const Clock& frameClock, const Vector2& screen)
    : InputBackend(screen), clock(frameClock), scriptScreen(screen) {}

ScriptedPointer::ScriptedPointer(const Clock& frameClock, const PointerScript& script)
    : ScriptedPointer(frameClock, script.screenSize) {
    for (const TimedPointerEvent& timed : script.events) {
        Queue(timed);
    }
}

void ScriptedPointer::Queue(int64_t frame, PointerAction action, const Vector2& position) {
    Queue({frame, {action, position}});
}

void ScriptedPointer::Queue(const TimedPointerEvent& timed) {
    // upper_bound finds the place behind equal frames: with 1, 3, 3, 5 queued, a new 3 goes just
    // before the 5.
    const auto after =
        std::upper_bound(pending.begin(), pending.end(), timed.frame,
                         [](int64_t frame, const TimedPointerEvent& queued) { return frame < queued.frame; });
    pending.insert(after, timed);
}

void ScriptedPointer::ReadEvents(PointerState& pointer) {
    const int64_t now = clock.FrameCount();
    // A script made for a width of 1080 and played at 540 has a stretch of 0.5, so x 300 becomes
    // 150.
    const Vector2 stretch = ScreenSize() / scriptScreen;
    while (!pending.empty() && pending.front().frame <= now) {
        PointerEvent event = pending.front().event;
        event.position *= stretch;
        if (pending.front().frame < now) {
            pointer.ApplyUnseen(event);
        } else {
            pointer.Apply(event);
        }
        pending.pop_front();
    }
}

} // namespace Engine
