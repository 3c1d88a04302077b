/*
 * Passes overlap queries on to the installed world; with none installed, the caller's list is
 * emptied and 0 returned, so a vector reused from query to query does not keep colliders found by
 * an earlier one.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

int Physics::OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                           std::vector<Collider*>& results) {
    if (current == nullptr) {
        results.clear();
        return 0;
    }
    return current->OverlapSphere(center, radius, layerMask, results);
}

int Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                        uint32_t layerMask, std::vector<Collider*>& results) {
    if (current == nullptr) {
        results.clear();
        return 0;
    }
    return current->OverlapBox(center, halfExtents, rotation, layerMask, results);
}

} // namespace Engine
