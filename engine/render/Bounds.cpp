#include "engine/render/Bounds.h"

#include <cmath>

namespace Engine {

Bounds Bounds::Transformed(const Matrix4& transform) const {
    const Vector3 newCenter = Vector3(transform * Vector4(center, 1.0f));
    const Vector3 extents = Extents();
    // Each world axis gathers the absolute contributions of the three local axes.
    Vector3 newExtents{0.0f};
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 column = Vector3(transform[axis]);
        newExtents += glm::abs(column) * extents[axis];
    }
    return {newCenter, newExtents * 2.0f};
}

} // namespace Engine
