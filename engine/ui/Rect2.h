#pragma once

#include "engine/math/Math.h"

namespace Engine {

// An axis-aligned rectangle by its lower-left and upper-right corners; in the UI, screen
// pixels with the origin at the bottom-left and y up, like the pointer's positions.
struct Rect2 {
    Vector2 min{0.0f, 0.0f};
    Vector2 max{0.0f, 0.0f};

    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    // Edges count as inside, so a press on a button's border presses it.
    bool Contains(const Vector2& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    // The overlap of both; an empty rectangle (never inverted) when they do not meet.
    Rect2 Intersect(const Rect2& other) const;

    friend bool operator==(const Rect2&, const Rect2&) = default;
};

} // namespace Engine
