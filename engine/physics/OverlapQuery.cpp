#include "engine/physics/OverlapQuery.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/ShapeFitting.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

namespace Engine {
namespace {

// Every collision object in the world carries its Collider as user pointer.
class Collector final : public btCollisionWorld::ContactResultCallback {
public:
    Collector(const btCollisionObject& probeObject, uint32_t mask, std::vector<Collider*>& found)
        : probe(probeObject), layerMask(mask), results(found) {}

    // Replaces Bullet's group filter: the layer of the collider's object decides, as it is now.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* collider = static_cast<const Collider*>(object->getUserPointer());
        return collider != nullptr && LayerMask::Contains(layerMask, collider->Object().Layer());
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
        if (point.getDistance() > OverlapQuery::TouchTolerance) {
            return 0.0f;
        }
        const btCollisionObject* other =
            first->getCollisionObject() == &probe ? second->getCollisionObject() : first->getCollisionObject();
        auto* collider = static_cast<Collider*>(other->getUserPointer());
        // Bullet reports the points of one object together: a repeat can only be the last one.
        if (results.empty() || results.back() != collider) {
            results.push_back(collider);
        }
        return 0.0f;
    }

private:
    const btCollisionObject& probe;
    uint32_t layerMask;
    std::vector<Collider*>& results;
};

} // namespace

OverlapQuery::OverlapQuery()
    : sphere(std::make_unique<btSphereShape>(1.0f)), box(std::make_unique<btBoxShape>(btVector3(1.0f, 1.0f, 1.0f))),
      probe(std::make_unique<btCollisionObject>()) {}

OverlapQuery::~OverlapQuery() = default;

int OverlapQuery::Sphere(btCollisionWorld& world, const Vector3& center, float radius, uint32_t layerMask,
                         std::vector<Collider*>& results) {
    FitSphere(*sphere, radius);
    probe->setCollisionShape(sphere.get());
    probe->setWorldTransform(ToBullet(center, IdentityRotation));
    return Run(world, layerMask, results);
}

int OverlapQuery::Box(btCollisionWorld& world, const Vector3& center, const Vector3& halfExtents,
                      const Quaternion& rotation, uint32_t layerMask, std::vector<Collider*>& results) {
    FitBox(*box, glm::abs(halfExtents));
    probe->setCollisionShape(box.get());
    probe->setWorldTransform(ToBullet(center, rotation));
    return Run(world, layerMask, results);
}

int OverlapQuery::Run(btCollisionWorld& world, uint32_t layerMask, std::vector<Collider*>& results) {
    results.clear();
    if (layerMask != LayerMask::Nothing) {
        Collector collector(*probe, layerMask, results);
        world.contactTest(probe.get(), collector);
    }
    return static_cast<int>(results.size());
}

} // namespace Engine
