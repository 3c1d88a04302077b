#include "engine/physics/OverlapQuery.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/ShapeFitting.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

namespace Engine {

// The query box and the object that carries it (never added to the world), and the stack
// of the broadphase walk.
struct OverlapQuery::Probe {
    btBoxShape box{btVector3(1.0f, 1.0f, 1.0f)};
    btCollisionObject object;
    btNodeStack stack;
};

namespace {

// Every collision object in the world carries its Collider as user pointer. The layer its
// object has now decides, instead of Bullet's collision groups.
Collider* OnLayers(const btBroadphaseProxy& proxy, uint32_t layerMask) {
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    auto* collider = static_cast<Collider*>(object->getUserPointer());
    return collider != nullptr && LayerMask::Contains(layerMask, collider->Object().Layer()) ? collider
                                                                                             : nullptr;
}

// Calls test(collider, proxy) for every broadphase leaf on the layers whose box meets the
// walk's box.
template <class Test>
class Leaves final : public btDbvt::ICollide {
public:
    Leaves(uint32_t mask, Test& leafTest) : layerMask(mask), test(leafTest) {}

    void Process(const btDbvtNode* leaf) override {
        auto& proxy = *static_cast<btBroadphaseProxy*>(leaf->data);
        if (Collider* collider = OnLayers(proxy, layerMask)) {
            test(*collider, proxy);
        }
    }

private:
    uint32_t layerMask;
    Test& test;
};

// How far inside the query box's flat faces a shape's box must end for the pair test to be
// left out: rounding must not carry a shape at the edge inside.
constexpr float ContainedSlack = 1e-3f;

// Whether Bullet's pair test finds the two shapes touching or overlapping.
class Touch final : public btCollisionWorld::ContactResultCallback {
public:
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        touched = touched || point.getDistance() <= OverlapQuery::TouchTolerance;
        return 0.0f;
    }

    bool touched = false;
};

} // namespace

OverlapQuery::OverlapQuery(btCollisionWorld& collisionWorld, btDbvtBroadphase& dbvtBroadphase)
    : world(collisionWorld), broadphase(dbvtBroadphase), probe(std::make_unique<Probe>()) {}

OverlapQuery::~OverlapQuery() = default;

template <class Test>
void OverlapQuery::Walk(const Vector3& low, const Vector3& high, uint32_t layerMask, Test& test) {
    if (layerMask == LayerMask::Nothing) {
        return;
    }
    const btDbvtVolume bounds = btDbvtVolume::FromMM(ToBullet(low), ToBullet(high));
    Leaves<Test> leaves(layerMask, test);
    // The broadphase keeps moving and resting proxies in two trees.
    for (const btDbvt& tree : broadphase.m_sets) {
        tree.collideTVNoStackAlloc(tree.m_root, bounds, probe->stack, leaves);
    }
}

int OverlapQuery::Sphere(const Vector3& center, float radius, uint32_t layerMask,
                         std::vector<Collider*>& results) {
    results.clear();
    const float reach = std::max(radius, 0.0f) + TouchTolerance;
    auto touches = [&](Collider& collider, const btBroadphaseProxy&) {
        const Vector3 gap = collider.ClosestPoint(center) - center;
        if (glm::dot(gap, gap) <= reach * reach) {
            results.push_back(&collider);
        }
    };
    Walk(center - Vector3(reach), center + Vector3(reach), layerMask, touches);
    return static_cast<int>(results.size());
}

int OverlapQuery::Box(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                      uint32_t layerMask, std::vector<Collider*>& results) {
    results.clear();
    btCollisionObject& object = probe->object;
    FitBox(probe->box, glm::abs(halfExtents));
    object.setCollisionShape(&probe->box);
    object.setWorldTransform(ToBullet(center, rotation));
    btVector3 low;
    btVector3 high;
    probe->box.getAabb(object.getWorldTransform(), low, high);
    // Within the box less its rounded edges, a shape's box certainly overlaps the query box.
    const btMatrix3x3 toBox = object.getWorldTransform().getBasis().transpose();
    const btMatrix3x3 toBoxAbs = toBox.absolute();
    const btVector3 inner = probe->box.getHalfExtentsWithMargin() -
                            btVector3(1.0f, 1.0f, 1.0f) * (probe->box.getMargin() + ContainedSlack);
    const btVector3 boxCenter = ToBullet(center);
    auto inside = [&](const btCollisionObject& other) {
        btVector3 otherLow;
        btVector3 otherHigh;
        other.getCollisionShape()->getAabb(other.getWorldTransform(), otherLow, otherHigh);
        const btVector3 offset = (toBox * ((otherLow + otherHigh) * 0.5f - boxCenter)).absolute();
        const btVector3 reach = offset + toBoxAbs * ((otherHigh - otherLow) * 0.5f);
        return reach.x() <= inner.x() && reach.y() <= inner.y() && reach.z() <= inner.z();
    };
    auto touches = [&](Collider& collider, const btBroadphaseProxy& proxy) {
        auto* other = static_cast<btCollisionObject*>(proxy.m_clientObject);
        bool touched = inside(*other);
        if (!touched) {
            Touch touch;
            world.contactPairTest(&object, other, touch);
            touched = touch.touched;
        }
        if (touched) {
            results.push_back(&collider);
        }
    };
    Walk(FromBullet(low), FromBullet(high), layerMask, touches);
    return static_cast<int>(results.size());
}

} // namespace Engine
