#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/input/PointerState.h"

namespace Engine {

// A source of the primary pointer and the screen size: a device backend (mouse and touch
// of a window) or a scripted one. The frame loop polls it before the per-frame steps; the
// game reads it through Input once the host has installed it with Input::Use. It uninstalls
// itself when destroyed.
class InputBackend : public FrameSystem {
public:
    InputBackend(const InputBackend&) = delete;
    InputBackend& operator=(const InputBackend&) = delete;
    ~InputBackend() override;

    const PointerState& Pointer() const { return pointerState; }
    // The screen's size in pixels.
    const Vector2& ScreenSize() const { return screenSize; }

    // Begins the pointer's frame, then has the backend read the events since the last poll.
    void PollInput() final;

    // For a window that changes size: the host reports the drawing surface's size in pixels.
    void Resize(const Vector2& screen) { screenSize = screen; }

protected:
    explicit InputBackend(const Vector2& screen) : screenSize(screen) {}

    // Hands every pointer event since the last poll to pointer, in the order they happened:
    // Apply for this frame's, ApplyUnseen first for any that happened before input was watched.
    virtual void ReadEvents(PointerState& pointer) = 0;

private:
    PointerState pointerState;
    Vector2 screenSize;
};

} // namespace Engine
