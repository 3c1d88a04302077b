#pragma once

#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"

namespace Engine {

// A pointer that is never pressed and never moves, for a run that has no device at all: the
// UI still stands between it and the game.
class IdlePointer final : public InputBackend {
public:
    explicit IdlePointer(const Vector2& screen = Input::DefaultScreenSize) : InputBackend(screen) {}

private:
    void ReadEvents(PointerState& /*pointer*/) override {}
};

} // namespace Engine
