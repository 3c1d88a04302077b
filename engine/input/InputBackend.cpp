/*
 * Starts each poll by ending the last frame's edges, and uninstalls a backend only if it is the
 * current one.
 */
#include "engine/input/InputBackend.h"

#include "engine/input/Input.h"

namespace Engine {

InputBackend::~InputBackend() {
    if (Input::Backend() == this) {
        Input::Use(nullptr);
    }
}

void InputBackend::PollInput() {
    pointerState.BeginFrame();
    ReadEvents(pointerState);
}

} // namespace Engine
