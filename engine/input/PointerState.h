#pragma once

#include "engine/input/PointerEvent.h"

namespace Engine {

// The primary pointer (mouse button 0, or the first finger) as one frame sees it, built from
// the events of that frame. A press and a release within one frame report both Down and Up,
// and Held is then false. A second press while held or a release while not held changes
// nothing but the position.
class PointerState {
public:
    // Went down during this frame.
    bool Down() const { return down; }
    // Is down at the end of this frame's events.
    bool Held() const { return held; }
    // Went up during this frame.
    bool Up() const { return up; }
    // Where the pointer was last seen, in screen pixels; (0, 0) before any event.
    const Vector2& Position() const { return position; }

    // A new frame begins: the last frame's down and up are over; held and position carry on.
    void BeginFrame();
    // An event of this frame.
    void Apply(const PointerEvent& event) { Take(event, true); }
    // An event from before the frames being watched, e.g. a finger already on the screen when
    // input starts: it presses, moves or releases the pointer but reports no down or up.
    // Give these before the frame's own events.
    void ApplyUnseen(const PointerEvent& event) { Take(event, false); }

private:
    void Take(const PointerEvent& event, bool seen);

    Vector2 position{0.0f, 0.0f};
    bool held = false;
    bool down = false;
    bool up = false;
};

} // namespace Engine
