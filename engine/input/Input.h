#pragma once

#include "engine/input/PointerState.h"
#include "engine/math/Math.h"

namespace Engine {

class InputBackend;

// The game's door to the input of the current frame. There is one pointer: the mouse's
// button 0 and the first finger on a touch screen are the same. Positions are in screen
// pixels with the origin at the bottom-left and y up. Without an installed backend the
// pointer is never down and the screen has the default size.
class Input {
public:
    // A portrait phone screen, for runs without a device.
    static constexpr Vector2 DefaultScreenSize{1080.0f, 1920.0f};

    // Installs the backend the reads go to (nullptr: none).
    static void Use(const InputBackend* backend) { current = backend; }
    static const InputBackend* Backend() { return current; }

    static const PointerState& Pointer();
    // The pointer went down during this frame.
    static bool PointerDown() { return Pointer().Down(); }
    // The pointer is down (also in the frame it went down).
    static bool PointerHeld() { return Pointer().Held(); }
    // The pointer went up during this frame.
    static bool PointerUp() { return Pointer().Up(); }
    static Vector2 PointerPosition() { return Pointer().Position(); }
    // The screen's size in pixels.
    static Vector2 ScreenSize();

private:
    static inline const InputBackend* current = nullptr;
};

} // namespace Engine
