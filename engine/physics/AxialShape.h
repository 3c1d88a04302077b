#pragma once

#include "engine/math/Math.h"

#include <cstdint>

namespace Engine {

// The object axis a capsule or cylinder runs along.
enum class ShapeAxis : uint8_t { X = 0, Y = 1, Z = 2 };

// The size of a round shape with an axis (capsule, cylinder): a radius across the axis and
// a full height along it.
struct AxialShape {
    float radius = 0.5f;
    float height = 2.0f;
    ShapeAxis axis = ShapeAxis::Y;

    struct Scaled {
        float radius;
        float halfHeight;
    };
    // In world units for the object's absolute scale: the height grows with the scale along
    // the axis, the radius with the larger of the two scales across it. Never negative.
    Scaled ScaledBy(const Vector3& absScale) const;
};

} // namespace Engine
