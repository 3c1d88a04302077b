#pragma once

#include "engine/math/Math.h"

#include <cstdint>

namespace Engine {

enum class PointerAction : uint8_t { Down, Move, Up };

// One change of the primary pointer, at a screen position in pixels (origin bottom-left, y up).
struct PointerEvent {
    PointerAction action = PointerAction::Move;
    Vector2 position{0.0f, 0.0f};

    friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

} // namespace Engine
