#include "engine/input/InputBackend.h"

#include "engine/input/Input.h"

namespace Engine {

InputBackend::~InputBackend() {
    Input::slot.Forget(*this);
}

void InputBackend::PollInput() {
    pointerState.BeginFrame();
    ReadEvents(pointerState);
}

} // namespace Engine
