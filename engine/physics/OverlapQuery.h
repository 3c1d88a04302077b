#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionWorld;
class btDbvtBroadphase;

namespace Engine {

class Collider;

// Overlap queries against a Bullet world. Bullet's broadphase finds the colliders whose
// boxes meet the query's; each of them counts when it touches or overlaps the query shape
// (a gap of at most TouchTolerance), not when it is merely near. A sphere is tested
// exactly against Collider::ClosestPoint; a box goes through Bullet's own pair test, whose
// shapes have edges rounded by their collision margin (see ShapeFitting). Each collider is
// reported once, in the order the broadphase finds them, and only when its object's layer
// is in the mask.
//
// Allocates nothing in steady state: the query box, its probe object and the broadphase
// walk's stack are kept from query to query. (Bullet's contactTest walks the tree with a
// stack it allocates whenever the walk gets deep, which is why the walk is done here.)
class OverlapQuery {
public:
    static constexpr float TouchTolerance = 1e-4f;

    OverlapQuery(btCollisionWorld& world, btDbvtBroadphase& broadphase);
    OverlapQuery(const OverlapQuery&) = delete;
    OverlapQuery& operator=(const OverlapQuery&) = delete;
    ~OverlapQuery();

    int Sphere(const Vector3& center, float radius, uint32_t layerMask, std::vector<Collider*>& results);
    int Box(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation, uint32_t layerMask,
            std::vector<Collider*>& results);

private:
    struct Probe;

    template <class Test>
    void Walk(const Vector3& low, const Vector3& high, uint32_t layerMask, Test& test);

    btCollisionWorld& world;
    btDbvtBroadphase& broadphase;
    std::unique_ptr<Probe> probe;
};

} // namespace Engine
