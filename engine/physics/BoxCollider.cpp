/*
 * Keeps a box size and fits a unit Bullet box to it, scaled by the object.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ShapeFitting.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace Engine {

BoxCollider::BoxCollider(const Vector3& boxSize, const Vector3& boxCenter) : size(boxSize) {
    SetCenter(boxCenter);
}

void BoxCollider::SetSize(const Vector3& value) {
    size = value;
    SettingsChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape() const {
    // Half extents of 1 on each axis; SizeShape brings it to the real size.
    return std::make_unique<btBoxShape>(btVector3(1.0f, 1.0f, 1.0f));
}

void BoxCollider::SizeShape(btCollisionShape& shape, const Vector3& absScale) const {
    FitBox(static_cast<btBoxShape&>(shape), HalfExtents(absScale));
}

Vector3 BoxCollider::ClosestPointInShape(const Vector3& local, const Vector3& absScale) const {
    const Vector3 half = HalfExtents(absScale);
    // HalfExtents drops the sign of size, so the lower bound cannot pass the upper.
    return glm::clamp(local, -half, half);
}

} // namespace Engine
