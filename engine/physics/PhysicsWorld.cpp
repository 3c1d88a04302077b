/*
 * Keeps registered colliders in Bullet in one of two forms, a static object or the rigid body of a
 * Rigidbody on the same object, and switches between them as components come and go. Bind and
 * Unbind set and clear both ends of that pairing together. Placements flow in through
 * ReadPlacement, which caches them on the collider, and ShapeTransform, which turns the cache into
 * a Bullet transform; so the cache must be read before a shape is sized or placed. WriteBack
 * carries simulated motion the other way and refreshes the same cache.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace Engine {
namespace {

const btVector3 Still(0.0f, 0.0f, 0.0f);

// Contact manifolds and collision algorithms Bullet keeps ready in its pools. Its default of
// 4096 each holds some 4 MiB for the whole run; a level's busiest moment (the last walls
// bursting) has about 350 pairs touching. Past the pool Bullet takes each from the heap.
constexpr int PooledContacts = 1024;

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = PooledContacts;
    info.m_defaultMaxCollisionAlgorithmPoolSize = PooledContacts;
    return info;
}

// Changes the one flag and keeps the others, which Bullet partly sets itself, such as the static
// flag that follows from a zero mass.
void SetFlag(btCollisionObject& object, int flag, bool on) {
    const int flags = object.getCollisionFlags();
    object.setCollisionFlags(on ? flags | flag : flags & ~flag);
}

} // namespace

// Bullet's memory is recycled before the first Bullet object is made.
PhysicsWorld::PhysicsWorld()
    : configuration((RecycleBulletMemory(), std::make_unique<btDefaultCollisionConfiguration>(PoolSizes()))),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                         configuration.get())),
      query(*dynamics, *broadphase), syncedEpoch(GameObject::TransformEpoch()) {
    dynamics->setGravity(ToBullet(Gravity));
    // Static colliders keep their broadphase boxes up to date themselves (Place); the step
    // only refreshes the boxes of bodies that move.
    dynamics->setForceUpdateAllAabbs(false);
}

// Builds the full Bullet world all the same, so steps and queries need no special case; only the
// two Add methods look at takesMembers.
PhysicsWorld::PhysicsWorld(NothingJoins) : PhysicsWorld() {
    takesMembers = false;
}

// Components may outlive the world, so both lists are walked to clear their pointers to it. Bodies
// go first: Unbind needs the Bullet world, and afterwards no collider points to a body. Colliders
// that were bound have no static object in the world, which RemoveStatic accepts.
PhysicsWorld::~PhysicsWorld() {
    Physics::slot.Forget(*this);
    for (Rigidbody* rigidbody : bodies) {
        if (rigidbody->collider != nullptr) {
            Unbind(*rigidbody);
        }
        rigidbody->world = nullptr;
    }
    for (Collider* collider : colliders) {
        RemoveStatic(*collider);
        collider->world = nullptr;
    }
}

void PhysicsWorld::FixedStep(float seconds) {
    SyncPlacements();
    // With zero as the substep limit Bullet takes seconds itself as the step. With a limit of 1
    // and its default step of 1/60 s, a call for 0.02 s would simulate only 1/60 s and carry the
    // rest over.
    dynamics->stepSimulation(seconds, 0);
    WriteBack();
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                                std::vector<Collider*>& results) {
    SyncPlacements();
    return query.Sphere(center, radius, layerMask, results);
}

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                             uint32_t layerMask, std::vector<Collider*>& results) {
    SyncPlacements();
    return query.Box(center, halfExtents, rotation, layerMask, results);
}

// --- membership ---

template <class Member>
void PhysicsWorld::Register(std::vector<Member*>& list, Member& member) {
    member.world = this;
    member.worldSlot = list.size();
    list.push_back(&member);
}

// Removes in constant time by moving the last member into the gap: taking A out of [A, B, C]
// leaves [C, B], with C's slot now 0. The order of the list is therefore not kept, and the member
// must be in this very list. Removing the last member just assigns it to itself first.
template <class Member>
void PhysicsWorld::Unregister(std::vector<Member*>& list, Member& member) {
    Member* last = list.back();
    list[member.worldSlot] = last;
    last->worldSlot = member.worldSlot;
    list.pop_back();
    member.world = nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
    if (!takesMembers) {
        return;
    }
    Register(colliders, collider);
    // A shape kept from an earlier membership is reused, but sized again below, since the scale
    // may have changed meanwhile. The absolute value makes a mirrored scale of -2 size the shape
    // like 2.
    if (!collider.bulletShape) {
        collider.bulletShape = collider.CreateShape();
    }
    ReadPlacement(collider);
    collider.SizeShape(*collider.bulletShape, glm::abs(collider.placement.scale));
    // The collider and the body of an object may be enabled in either order: whichever comes
    // second finds the other, here or in Add(Rigidbody&).
    if (Rigidbody* waiting = WaitingBody(collider)) {
        Bind(*waiting, collider);
    } else {
        AddStatic(collider);
    }
}

void PhysicsWorld::Remove(Collider& collider) {
    // The body stays registered without a collider and out of the simulation, where WaitingBody
    // can find it for the next collider added to its object.
    if (collider.body != nullptr) {
        Unbind(*collider.body);
    } else {
        RemoveStatic(collider);
    }
    Unregister(colliders, collider);
}

void PhysicsWorld::Refresh(Collider& collider) {
    ReadPlacement(collider);
    Place(collider, true);
    SetFlag(BulletObject(collider), btCollisionObject::CF_NO_CONTACT_RESPONSE, collider.isTrigger);
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
    if (!takesMembers) {
        return;
    }
    Register(bodies, rigidbody);
    if (Collider* free = FreeCollider(rigidbody)) {
        Bind(rigidbody, *free);
    }
}

// The collider outlasts its body in the world: it turns static at its cached placement, which
// WriteBack has kept in line with the simulated motion.
void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    if (Collider* collider = rigidbody.collider) {
        Unbind(rigidbody);
        AddStatic(*collider);
    }
    Unregister(bodies, rigidbody);
}

// An unbound body needs nothing here, as Bind ends in Join, which reads the settings. A bound one
// is taken out and added again because Bullet chooses its broadphase groups only when adding.
void PhysicsWorld::Reconfigure(Rigidbody& rigidbody) {
    if (rigidbody.collider == nullptr) {
        return;
    }
    btRigidBody& body = *rigidbody.body;
    dynamics->removeRigidBody(&body);
    // Levels the two transforms, so that Bullet does not read a leftover gap between them as
    // motion of a kinematic body.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    Join(rigidbody);
}

// Gives the first body in component order that is registered here and has no collider yet, so a
// body moves one collider at most. FreeCollider is the mirror image.
Rigidbody* PhysicsWorld::WaitingBody(const Collider& collider) const {
    for (const auto& component : collider.Object().Components()) {
        auto* rigidbody = dynamic_cast<Rigidbody*>(component.get());
        if (rigidbody != nullptr && rigidbody->world == this && rigidbody->collider == nullptr) {
            return rigidbody;
        }
    }
    return nullptr;
}

Collider* PhysicsWorld::FreeCollider(const Rigidbody& rigidbody) const {
    for (const auto& component : rigidbody.Object().Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider != nullptr && collider->world == this && collider->body == nullptr) {
            return collider;
        }
    }
    return nullptr;
}

// --- Bullet objects ---

btCollisionObject& PhysicsWorld::BulletObject(Collider& collider) {
    return collider.body != nullptr ? static_cast<btCollisionObject&>(*collider.body->body)
                                    : *collider.staticObject;
}

btTransform PhysicsWorld::ShapeTransform(const Collider& collider) {
    return ToBullet(collider.ShapeOrigin(collider.placement), collider.placement.rotation);
}

// The user pointer is how the overlap queries get from a Bullet object back to its collider.
// Shape, flags and transform are set on every call, since they may have changed while the object
// was out of the world.
void PhysicsWorld::AddStatic(Collider& collider) {
    if (!collider.staticObject) {
        collider.staticObject = std::make_unique<btCollisionObject>();
        collider.staticObject->setUserPointer(&collider);
    }
    btCollisionObject& object = *collider.staticObject;
    object.setCollisionShape(collider.bulletShape.get());
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (collider.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object.setWorldTransform(ShapeTransform(collider));
    // Static objects never pair with each other.
    dynamics->addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Not simulated: the step leaves its broadphase box alone.
    object.setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::RemoveStatic(Collider& collider) {
    // Bullet gives an object a broadphase handle while it is in the world and clears it on
    // removal, so this does nothing for a collider that was never static or is bound to a body.
    if (collider.staticObject && collider.staticObject->getBroadphaseHandle() != nullptr) {
        dynamics->removeCollisionObject(collider.staticObject.get());
    }
}

void PhysicsWorld::Bind(Rigidbody& rigidbody, Collider& collider) {
    // The static object leaves first, or queries would find the collider twice.
    RemoveStatic(collider);
    if (!rigidbody.body) {
        // There is no motion state, as WriteBack reads the transform directly, and the inertia is
        // left at zero until Join calls UpdateMass.
        rigidbody.body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(rigidbody.mass, nullptr, collider.bulletShape.get()));
    }
    btRigidBody& body = *rigidbody.body;
    body.setCollisionShape(collider.bulletShape.get());
    body.setUserPointer(&collider);
    rigidbody.collider = &collider;
    collider.body = &rigidbody;
    const btTransform at = ShapeTransform(collider);
    body.setWorldTransform(at);
    body.setInterpolationWorldTransform(at);
    // The Bullet body may be left over from an earlier binding, so its old velocities and forces
    // are dropped and it starts at rest.
    body.setLinearVelocity(Still);
    body.setAngularVelocity(Still);
    body.clearForces();
    Join(rigidbody);
}

// Needs a bound body. The collider is left in Bullet in neither form: a caller that keeps it in
// the world must call AddStatic, as Remove(Rigidbody&) does. The Bullet body is kept for the next
// Bind.
void PhysicsWorld::Unbind(Rigidbody& rigidbody) {
    btRigidBody& body = *rigidbody.body;
    dynamics->removeRigidBody(&body);
    body.setUserPointer(nullptr);
    body.setCollisionShape(nullptr);
    rigidbody.collider->body = nullptr;
    rigidbody.collider = nullptr;
}

void PhysicsWorld::Join(Rigidbody& rigidbody) {
    btRigidBody& body = *rigidbody.body;
    SetFlag(body, btCollisionObject::CF_KINEMATIC_OBJECT, rigidbody.isKinematic);
    SetFlag(body, btCollisionObject::CF_NO_CONTACT_RESPONSE, rigidbody.collider->isTrigger);
    // Must precede setGravity, which turns the acceleration into a force using the mass.
    UpdateMass(rigidbody);
    const int gravityOff = BT_DISABLE_WORLD_GRAVITY;
    // Without this flag addRigidBody would give a dynamic body the world's gravity again.
    body.setFlags(rigidbody.useGravity ? body.getFlags() & ~gravityOff : body.getFlags() | gravityOff);
    body.setGravity(rigidbody.useGravity ? dynamics->getGravity() : Still);
    // Bullet picks the broadphase groups (dynamic, or static and kinematic) as it adds.
    dynamics->addRigidBody(&body);
    if (rigidbody.isKinematic) {
        body.setActivationState(DISABLE_DEACTIVATION);
    } else {
        // Forced, because the plain setter does not leave DISABLE_DEACTIVATION, which a body that
        // was kinematic still carries.
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
}

void PhysicsWorld::UpdateMass(Rigidbody& rigidbody) {
    btRigidBody& body = *rigidbody.body;
    // Bullet's kinematic bodies have no mass: contacts do not move them.
    if (rigidbody.isKinematic) {
        body.setMassProps(0.0f, Still);
    } else {
        btVector3 inertia;
        body.getCollisionShape()->calculateLocalInertia(rigidbody.mass, inertia);
        body.setMassProps(rigidbody.mass, inertia);
    }
    body.updateInertiaTensor();
}

// --- placements ---

void PhysicsWorld::Place(Collider& collider, bool resize) {
    Rigidbody* rigidbody = collider.body;
    const bool dynamic = rigidbody != nullptr && !rigidbody->isKinematic;
    if (resize) {
        collider.SizeShape(*collider.bulletShape, glm::abs(collider.placement.scale));
        // The inertia depends on the shape's size, so it is computed again; a kinematic body has
        // none.
        if (dynamic) {
            UpdateMass(*rigidbody);
        }
    }
    const btTransform at = ShapeTransform(collider);
    btCollisionObject& object = BulletObject(collider);
    // A kinematic body keeps its last stepped transform for interpolation: Bullet derives
    // its velocity from the move. A dynamic body moved by the game is put there outright.
    object.setWorldTransform(at);
    if (dynamic) {
        rigidbody->body->setInterpolationWorldTransform(at);
        rigidbody->body->activate(true);
    }
    // The step does not refresh resting objects, so without this queries would look for the
    // collider in its old box.
    dynamics->updateSingleAabb(&object);
}

void PhysicsWorld::SyncPlacements() {
    const uint64_t epoch = GameObject::TransformEpoch();
    if (epoch == syncedEpoch) {
        return;
    }
    syncedEpoch = epoch;
    for (Collider* collider : colliders) {
        // Skips objects that have not moved since their own last read. The comparison below also
        // drops those that ended where they were, so a body is not woken for nothing.
        if (!collider->Object().MovedSince(collider->placementEpoch)) {
            continue;
        }
        const Placement before = collider->placement;
        ReadPlacement(*collider);
        if (collider->placement != before) {
            Place(*collider, collider->placement.scale != before.scale);
        }
    }
}

PhysicsWorld::Counts PhysicsWorld::LiveCounts() const {
    Counts counts{static_cast<int>(colliders.size()), 0, 0};
    for (const Rigidbody* rigidbody : bodies) {
        if (rigidbody->collider == nullptr) {
            continue;
        }
        ++counts.bodies;
        counts.awakeBodies += rigidbody->isKinematic || !rigidbody->body->isActive() ? 0 : 1;
    }
    return counts;
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rigidbody : bodies) {
        Collider* collider = rigidbody->collider;
        // Sleeping bodies are skipped too: their objects already hold the resting placement.
        if (collider == nullptr || rigidbody->isKinematic || !rigidbody->body->isActive()) {
            continue;
        }
        const btTransform& at = rigidbody->body->getWorldTransform();
        const Quaternion rotation = FromBullet(at.getRotation());
        GameObject& object = rigidbody->Object();
        // Bullet's origin is the shape's centre, so the scaled and turned offset is taken off:
        // unrotated, with a center of (0, 1, 0) and a scale of 2, an origin at height 5 puts the
        // object at 3.
        object.SetPosition(FromBullet(at.getOrigin()) -
                           rotation * (collider->center * collider->placement.scale));
        object.SetRotation(rotation);
        // What the object reads back now, so that the next look does not take it for a move.
        ReadPlacement(*collider);
    }
}

void PhysicsWorld::ReadPlacement(Collider& collider) {
    collider.placement = WorldPlacement(collider.Object());
    collider.placementEpoch = GameObject::TransformEpoch();
}

} // namespace Engine
