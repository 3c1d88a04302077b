#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <cstddef>
#include <memory>

class btRigidBody;

namespace Engine {

class Collider;
class PhysicsWorld;

// Makes its object's collider a rigid body of the current physics world. It needs a
// collider on the same object and uses the shape of the first one enabled there (until then
// it waits); its centre of mass is that collider's centre.
//
// A dynamic body is moved by gravity, forces and contacts with colliders and other bodies,
// and its object is moved after each physics step. A kinematic body follows its object and
// pushes dynamic bodies out of its way. A body (re)joins the world at rest: enabling it,
// or switching it between kinematic and dynamic, clears its velocity.
// Copies (template instances) copy the settings only.
class Rigidbody : public Behaviour<Rigidbody> {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float Mass() const { return mass; }
    // Kilograms; values below a gram are raised to a gram.
    void SetMass(float value);
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);

    // Metres per second; zero while the body is not in a world.
    Vector3 Velocity() const;
    // A dynamic body in a world that has come to rest and been put to sleep by the physics
    // engine (it costs nothing until something touches or pushes it). Kinematic bodies and
    // bodies not in a world never sleep.
    bool IsSleeping() const;

    // A force in newtons acting on the centre of mass during the next physics step only.
    // Kinematic bodies and bodies not in a world ignore it.
    void AddForce(const Vector3& force);
    // An explosion's push for the next physics step, as a force (see ExplosionForce): it
    // falls off linearly from explosionForce at distance 0 to nothing at explosionRadius,
    // measured from explosionPosition to the closest point of the body's collider; it points
    // from the explosion centre lowered by upwardsModifier to the body's centre of mass.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f);

    // The collider whose shape the body uses, if any.
    Collider* AttachedCollider() const { return collider; }

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;

    // Kept by the world while registered.
    PhysicsWorld* world = nullptr;
    size_t worldSlot = 0;
    Collider* collider = nullptr;
    std::unique_ptr<btRigidBody> body; // made on first use, in the world while collider is set
};

} // namespace Engine
