#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/math/Math.h"
#include "engine/physics/OverlapQuery.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btTransform;

namespace Engine {

class Collider;
class Rigidbody;

// The physics backend: a Bullet dynamics world holding the enabled colliders and rigid
// bodies. The host makes one, adds it to the runtime (AddSystem) and installs it with
// Physics::Use before scenes wake, since components join the world current when they are
// enabled. The world may go before or after its components: it lets go of the remaining
// ones when it is destroyed.
//
// Colliders follow their objects: before every query and every step, when any placement
// changed since the last look (GameObject::TransformEpoch), every registered collider's
// world placement is compared with the one its Bullet object was given, and only the
// changed ones are moved and their broadphase boxes updated. A query in a still world
// costs no look at all.
class PhysicsWorld final : public FrameSystem {
public:
    static constexpr Vector3 Gravity{0.0f, -9.81f, 0.0f};

    PhysicsWorld();
    // A world with nothing in it that no component joins, the one Physics falls back to.
    struct NothingJoins {};
    explicit PhysicsWorld(NothingJoins);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    // One step of exactly seconds: the colliders are brought to their objects' placements,
    // Bullet steps once (no substeps), then every moving dynamic body's object takes the
    // body's position and rotation.
    void FixedStep(float seconds) override;

    // What the world holds: colliders, rigid bodies in the simulation, and of those the
    // dynamic ones awake (moved by each step).
    struct Counts {
        int colliders = 0;
        int bodies = 0;
        int awakeBodies = 0;
    };
    Counts LiveCounts() const;

    // See Physics::OverlapSphere and Physics::OverlapBox.
    int OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                      std::vector<Collider*>& results);
    int OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                   uint32_t layerMask, std::vector<Collider*>& results);

private:
    friend class Collider;
    friend class Rigidbody;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // The collider's settings changed.
    void Refresh(Collider& collider);
    void Add(Rigidbody& rigidbody);
    void Remove(Rigidbody& rigidbody);
    // The body's mass, kinematic or gravity setting changed.
    void Reconfigure(Rigidbody& rigidbody);

    template <class Member>
    void Register(std::vector<Member*>& list, Member& member);
    template <class Member>
    void Unregister(std::vector<Member*>& list, Member& member);

    // A collider is in Bullet either as its own static object or as its body's rigid body.
    void AddStatic(Collider& collider);
    void RemoveStatic(Collider& collider);
    void Bind(Rigidbody& rigidbody, Collider& collider);
    void Unbind(Rigidbody& rigidbody);
    // Puts a bound body into Bullet with its current settings.
    void Join(Rigidbody& rigidbody);
    void UpdateMass(Rigidbody& rigidbody);
    Rigidbody* WaitingBody(const Collider& collider) const;
    Collider* FreeCollider(const Rigidbody& rigidbody) const;

    // Moves the collider's Bullet object to its cached placement, resizing it first if asked.
    void Place(Collider& collider, bool resize);
    void SyncPlacements();
    // Reads the collider's object's world placement, noting the epoch it was read at.
    static void ReadPlacement(Collider& collider);
    void WriteBack();
    static btCollisionObject& BulletObject(Collider& collider);
    static btTransform ShapeTransform(const Collider& collider);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    OverlapQuery query;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    uint64_t syncedEpoch = 0;
    bool takesMembers = true;
};

} // namespace Engine
