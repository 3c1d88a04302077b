#pragma once

#include "engine/math/Math.h"

namespace Engine {

// An axis-aligned box: a centre and a full size on each axis.
struct Bounds {
    Vector3 center = Vec3::Zero;
    Vector3 size = Vec3::Zero;

    Vector3 Extents() const { return size * 0.5f; }
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }

    // The axis-aligned box around this box after the given transform.
    Bounds Transformed(const Matrix4& transform) const;
};

} // namespace Engine
