/*
 * The radius is stored unscaled, and one helper applies the object's scale both when the Bullet
 * shape is sized and when a closest point is sought, so the two agree on the ball's extent.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/ShapeFitting.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace Engine {

SphereCollider::SphereCollider(float sphereRadius, const Vector3& sphereCenter) : radius(sphereRadius) {
    SetCenter(sphereCenter);
}

void SphereCollider::SetRadius(float value) {
    radius = value;
    SettingsChanged();
}

float SphereCollider::ScaledRadius(const Vector3& absScale) const {
    // A negative radius counts by its size: -0.5 at scale (1, 3, 2) gives 1.5.
    return std::abs(radius) * std::max({absScale.x, absScale.y, absScale.z});
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape() const {
    return std::make_unique<btSphereShape>(1.0f);
}

void SphereCollider::SizeShape(btCollisionShape& shape, const Vector3& absScale) const {
    FitSphere(static_cast<btSphereShape&>(shape), ScaledRadius(absScale));
}

Vector3 SphereCollider::ClosestPointInShape(const Vector3& local, const Vector3& absScale) const {
    const float scaled = ScaledRadius(absScale);
    const float distance = glm::length(local);
    // A point at the centre has distance 0 and takes the first branch, so the division never meets
    // zero.
    return distance <= scaled ? local : local * (scaled / distance);
}

} // namespace Engine
