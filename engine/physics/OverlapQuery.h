#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

class btBoxShape;
class btCollisionObject;
class btCollisionWorld;
class btSphereShape;

namespace Engine {

class Collider;

// Overlap queries against a Bullet world through one reusable probe object, so that a query
// allocates nothing. A collider counts when it touches or overlaps the probe (Bullet's
// distance at most TouchTolerance); one merely near it does not. Each collider is reported
// once, in the order Bullet finds them, and only when its object's layer is in the mask.
class OverlapQuery {
public:
    static constexpr float TouchTolerance = 1e-4f;

    OverlapQuery();
    OverlapQuery(const OverlapQuery&) = delete;
    OverlapQuery& operator=(const OverlapQuery&) = delete;
    ~OverlapQuery();

    int Sphere(btCollisionWorld& world, const Vector3& center, float radius, uint32_t layerMask,
               std::vector<Collider*>& results);
    int Box(btCollisionWorld& world, const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
            uint32_t layerMask, std::vector<Collider*>& results);

private:
    int Run(btCollisionWorld& world, uint32_t layerMask, std::vector<Collider*>& results);

    std::unique_ptr<btSphereShape> sphere;
    std::unique_ptr<btBoxShape> box;
    std::unique_ptr<btCollisionObject> probe; // never added to the world
};

} // namespace Engine
