/*
 * Forwards the static overlap queries to whichever world is current at the call, and supplies the
 * fallback world that takes no members.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

int Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                           std::vector<Collider*>& results) {
    return Current().OverlapSphere(center, radius, layerMask, results);
}

int Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                        uint32_t layerMask, std::vector<Collider*>& results) {
    return Current().OverlapBox(center, halfExtents, rotation, layerMask, results);
}

PhysicsWorld& Physics::Empty() {
    // Being local to the function, its Bullet objects are made on the first call.
    static PhysicsWorld empty{PhysicsWorld::NothingJoins{}};
    return empty;
}

} // namespace Engine
