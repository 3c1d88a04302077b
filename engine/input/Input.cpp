/*
 * Sends each read to the installed backend, or else to a shared untouched pointer and the default
 * size.
 */
#include "engine/input/Input.h"

#include "engine/input/InputBackend.h"

namespace Engine {

const PointerState& Input::Pointer() {
    static const PointerState idle;
    return current != nullptr ? current->Pointer() : idle;
}

Vector2 Input::ScreenSize() {
    return current != nullptr ? current->ScreenSize() : DefaultScreenSize;
}

} // namespace Engine
