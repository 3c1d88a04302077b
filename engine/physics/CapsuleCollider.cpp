/*
 * Treats a capsule as a straight segment with a radius around it. ScaledSegment derives both from
 * the scaled dimensions, and the Bullet shape and the closest-point test use that same result, so
 * they agree on the size.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/ShapeFitting.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>

namespace Engine {

CapsuleCollider::CapsuleCollider(float capsuleRadius, float capsuleHeight, ShapeAxis capsuleAxis,
                                 const Vector3& capsuleCenter) {
    SetDimensions({capsuleRadius, capsuleHeight, capsuleAxis}, capsuleCenter);
}

CapsuleCollider::Segment CapsuleCollider::ScaledSegment(const Vector3& absScale) const {
    const AxialShape::Scaled scaled = dimensions.ScaledBy(absScale);
    // The caps take one radius off each end: radius 0.5 and height 2 at scale 1 leave 1 - 0.5 =
    // 0.5. A short capsule stops at 0 and becomes a ball.
    return {scaled.radius, std::max(0.0f, scaled.halfHeight - scaled.radius)};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape() const {
    // Radius 1 and a straight part of length 2: half extents 1 on every axis.
    switch (dimensions.axis) {
    case ShapeAxis::X:
        return std::make_unique<btCapsuleShapeX>(1.0f, 2.0f);
    case ShapeAxis::Z:
        return std::make_unique<btCapsuleShapeZ>(1.0f, 2.0f);
    case ShapeAxis::Y:
        break;
    }
    // Bullet's plain capsule runs along Y.
    return std::make_unique<btCapsuleShape>(1.0f, 2.0f);
}

void CapsuleCollider::SizeShape(btCollisionShape& shape, const Vector3& absScale) const {
    const Segment segment = ScaledSegment(absScale);
    FitCapsule(static_cast<btCapsuleShape&>(shape), segment.radius, segment.halfLength);
}

Vector3 CapsuleCollider::ClosestPointInShape(const Vector3& local, const Vector3& absScale) const {
    const Segment segment = ScaledSegment(absScale);
    const int axis = static_cast<int>(dimensions.axis);
    Vector3 onSegment = Vec3::Zero;
    onSegment[axis] = std::clamp(local[axis], -segment.halfLength, segment.halfLength);
    const Vector3 away = local - onSegment;
    const float distance = glm::length(away);
    // With radius and half length 0.5 along Y, (2, 0.2, 0) gives (0.5, 0.2, 0). The division is
    // reached only when distance exceeds the radius, so it is not zero.
    return distance <= segment.radius ? local : onSegment + away * (segment.radius / distance);
}

} // namespace Engine
