/*
 * Holds a collider's settings, ties it to a physics world and answers where its shape lies.
 * Enabling adds it to the current world, disabling or destroying removes it from the one it is in,
 * and a changed setting makes that world refresh it. The position queries also work outside a
 * world.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace Engine {

Collider::Collider() = default;

Collider::Collider(const Collider& other)
    : Component(other), center(other.center), isTrigger(other.isTrigger) {}

Collider::~Collider() {
    if (world != nullptr) {
        world->Remove(*this);
    }
}

void Collider::SetCenter(const Vector3& value) {
    center = value;
    SettingsChanged();
}

void Collider::SetIsTrigger(bool value) {
    isTrigger = value;
    SettingsChanged();
}

// The centre is scaled, turned, then moved: centre (1,0,0) at scale 2 and position (5,0,0),
// unrotated, gives (7,0,0).
Vector3 Collider::ShapeOrigin(const Placement& at) const {
    return at.position + at.rotation * (center * at.scale);
}

Placement Collider::CurrentPlacement() const {
    // The world's copy is the object's placement as long as nothing above it moved since.
    return world != nullptr && !Object().MovedSince(placementEpoch) ? placement : WorldPlacement(Object());
}

Vector3 Collider::WorldCenter() const {
    return ShapeOrigin(CurrentPlacement());
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    const Placement at = CurrentPlacement();
    const Vector3 origin = ShapeOrigin(at);
    // Position and rotation are taken out but not scale: local stays in world units, so the shape
    // is given the scale separately.
    const Vector3 local = glm::inverse(at.rotation) * (point - origin);
    return origin + at.rotation * ClosestPointInShape(local, glm::abs(at.scale));
}

void Collider::OnEnable() {
    Physics::Current().Add(*this);
}

void Collider::OnDisable() {
    if (world != nullptr) {
        world->Remove(*this);
    }
}

void Collider::SettingsChanged() {
    if (world != nullptr) {
        world->Refresh(*this);
    }
}

} // namespace Engine
