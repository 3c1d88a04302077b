/*
 * Fits a unit Bullet cylinder to the scaled radius and half height, and finds closest points by
 * limiting the distance across the axis and the position along it separately.
 */
#include "engine/physics/CylinderCollider.h"

#include "engine/physics/ShapeFitting.h"

#include <BulletCollision/CollisionShapes/btCylinderShape.h>

#include <algorithm>

namespace Engine {

CylinderCollider::CylinderCollider(float cylinderRadius, float cylinderHeight, ShapeAxis cylinderAxis,
                                   const Vector3& cylinderCenter) {
    SetDimensions({cylinderRadius, cylinderHeight, cylinderAxis}, cylinderCenter);
}

std::unique_ptr<btCollisionShape> CylinderCollider::CreateShape() const {
    // Half extents of 1, whichever axis is chosen; SizeShape sets the real ones.
    const btVector3 unit(1.0f, 1.0f, 1.0f);
    switch (dimensions.axis) {
    case ShapeAxis::X:
        return std::make_unique<btCylinderShapeX>(unit);
    case ShapeAxis::Z:
        return std::make_unique<btCylinderShapeZ>(unit);
    case ShapeAxis::Y:
        break;
    }
    // Bullet's plain cylinder runs along Y.
    return std::make_unique<btCylinderShape>(unit);
}

void CylinderCollider::SizeShape(btCollisionShape& shape, const Vector3& absScale) const {
    const AxialShape::Scaled scaled = dimensions.ScaledBy(absScale);
    FitCylinder(static_cast<btCylinderShape&>(shape), scaled.radius, scaled.halfHeight);
}

Vector3 CylinderCollider::ClosestPointInShape(const Vector3& local, const Vector3& absScale) const {
    const AxialShape::Scaled scaled = dimensions.ScaledBy(absScale);
    const int axis = static_cast<int>(dimensions.axis);
    Vector3 across = local;
    // Clearing the axis component makes the length below the distance from the axis alone.
    across[axis] = 0.0f;
    const float distance = glm::length(across);
    Vector3 closest = distance > scaled.radius ? across * (scaled.radius / distance) : across;
    // With radius 0.5 and half height 1 along Y, (2, 3, 0) is first pulled in to (0.5, 0, 0) and
    // ends as (0.5, 1, 0).
    closest[axis] = std::clamp(local[axis], -scaled.halfHeight, scaled.halfHeight);
    return closest;
}

} // namespace Engine
