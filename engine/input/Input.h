#pragma once

#include "engine/core/BackendSlot.h"
#include "engine/input/PointerState.h"
#include "engine/math/Math.h"

namespace Engine {

class InputBackend;

// The game's door to the input of the current frame. There is one pointer: the mouse's
// button 0 and the first finger on a touch screen are the same. Positions are in screen
// pixels with the origin at the bottom-left and y up. Until the host installs a backend, an
// idle pointer answers: never down, on a screen of the default size.
class Input {
public:
    // A portrait phone screen, for runs without a device.
    static constexpr Vector2 DefaultScreenSize{1080.0f, 1920.0f};

    // Installs the backend the reads go to.
    [[nodiscard]] static BackendSlot<const InputBackend>::Scope Use(const InputBackend& backend) {
        return slot.Use(backend);
    }
    static const InputBackend& Current() { return slot.Current(); }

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
    friend class InputBackend;

    static const InputBackend& Idle();

    static inline constinit BackendSlot<const InputBackend> slot{&Idle};
};

} // namespace Engine
