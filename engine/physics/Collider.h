#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Placement.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class PhysicsWorld;
class Rigidbody;

// A collision shape on a scene object, found by the overlap queries and, unless it is a
// trigger, solid for rigid bodies. It takes part in the current physics world exactly while
// it is enabled and its object is active; it is placed at its object's position and
// rotation, offset by center, and sized by the object's lossy scale. Its layer is its
// object's layer.
//
// The Bullet shape and collision object are made on first use and kept for the collider's
// life, so a pooled piece switched off and on again reuses them. Copies (template
// instances) copy the settings only.
class Collider : public Component {
public:
    Collider(const Collider& other);
    ~Collider() override;

    // Where the shape sits in the object's own coordinates.
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    // A trigger is found by queries but has no contact response: bodies pass through it.
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);

    // The point of the shape (surface or inside) closest to point, in world space: the point
    // itself when it is inside. Uses the object's current placement.
    Vector3 ClosestPoint(const Vector3& point) const;
    // The shape's centre in world space.
    Vector3 WorldCenter() const;
    // The rigid body moving this collider, if any.
    Rigidbody* AttachedRigidbody() const { return body; }

protected:
    Collider();

    void OnEnable() final;
    void OnDisable() final;
    // For the setters of the shapes: a setting changed, the Bullet shape must follow.
    void SettingsChanged();

private:
    friend class PhysicsWorld;

    // The shape's centre in world space for the given placement of the object.
    Vector3 ShapeOrigin(const Placement& at) const;
    // The object's world placement now: the one the world last read while it still holds.
    Placement CurrentPlacement() const;

    // The shape of this kind at unit size; SizeShape fits it to the settings and scale.
    virtual std::unique_ptr<btCollisionShape> CreateShape() const = 0;
    virtual void SizeShape(btCollisionShape& shape, const Vector3& absScale) const = 0;
    // The closest point of the shape to local, both relative to the shape's centre in the
    // object's rotated (but unscaled) frame.
    virtual Vector3 ClosestPointInShape(const Vector3& local, const Vector3& absScale) const = 0;

    Vector3 center = Vec3::Zero;
    bool isTrigger = false;

    // Kept by the world while registered.
    PhysicsWorld* world = nullptr;
    size_t worldSlot = 0;
    Rigidbody* body = nullptr;
    Placement placement;         // the object's placement the Bullet object was last set to
    uint64_t placementEpoch = 0; // the transform epoch at which placement was last read
    std::unique_ptr<btCollisionShape> bulletShape;
    std::unique_ptr<btCollisionObject> staticObject; // in the world while no body moves it
};

} // namespace Engine
