/*
 * Turns a shape's settings into scaled radius and half height.
 */
#include "engine/physics/AxialShape.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AxialShape::Scaled AxialShape::ScaledBy(const Vector3& absScale) const {
    const int along = static_cast<int>(axis);
    // For Y (1) these are indices 2 and 0: scale (2, 3, 1) gives 2.
    const float across = std::max(absScale[(along + 1) % 3], absScale[(along + 2) % 3]);
    return {std::abs(radius) * across, std::abs(height) * absScale[along] * 0.5f};
}

} // namespace Engine
