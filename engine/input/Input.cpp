#include "engine/input/Input.h"

#include "engine/input/IdlePointer.h"

namespace Engine {

const PointerState& Input::Pointer() {
    return Current().Pointer();
}

Vector2 Input::ScreenSize() {
    return Current().ScreenSize();
}

const InputBackend& Input::Idle() {
    static const IdlePointer idle;
    return idle;
}

} // namespace Engine
