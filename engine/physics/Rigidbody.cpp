/*
 * Passes a body's settings, forces and lifetime on to the physics world and its Bullet body. The
 * setters store the value first and then let Reconfigure act on the stored fields. A registered
 * body may still be waiting for a collider, so world guards the calls to the world and collider
 * guards each use of body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ExplosionForce.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace Engine {
namespace {

constexpr float MinimumMass = 0.001f;

} // namespace

Rigidbody::Rigidbody() = default;

// The world's bookkeeping and the Bullet body keep their defaults, so a copy starts unregistered.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other), mass(other.mass), isKinematic(other.isKinematic), useGravity(other.useGravity) {}

Rigidbody::~Rigidbody() {
    if (world != nullptr) {
        world->Remove(*this);
    }
}

void Rigidbody::SetMass(float value) {
    // Bullet takes mass 0 to mean a static body, so SetMass(0) stores 0.001 instead.
    mass = std::max(value, MinimumMass);
    if (world != nullptr) {
        world->Reconfigure(*this);
    }
}

void Rigidbody::SetIsKinematic(bool value) {
    // Without this, setting the same value again would stop a moving body.
    if (isKinematic == value) {
        return;
    }
    isKinematic = value;
    if (world != nullptr) {
        world->Reconfigure(*this);
    }
    if (collider != nullptr) {
        body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    if (world != nullptr) {
        world->Reconfigure(*this);
    }
}

Vector3 Rigidbody::Velocity() const {
    return collider != nullptr ? FromBullet(body->getLinearVelocity()) : Vec3::Zero;
}

bool Rigidbody::IsSleeping() const {
    return collider != nullptr && !isKinematic && !body->isActive();
}

void Rigidbody::AddForce(const Vector3& force) {
    if (collider == nullptr || isKinematic) {
        return;
    }
    body->applyCentralForce(ToBullet(force));
    // Applying a force does not wake a sleeping body in Bullet, and a sleeping body is not moved.
    body->activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier) {
    // AddForce makes the same test, but collider is already needed to work out its argument.
    if (collider == nullptr || isKinematic) {
        return;
    }
    const Explosion explosion{explosionForce, explosionPosition, explosionRadius, upwardsModifier};
    AddForce(ExplosionForce(explosion, collider->ClosestPoint(explosionPosition), collider->WorldCenter()));
}

void Rigidbody::OnEnable() {
    Physics::Current().Add(*this);
}

void Rigidbody::OnDisable() {
    if (world != nullptr) {
        world->Remove(*this);
    }
}

} // namespace Engine
