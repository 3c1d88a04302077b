#pragma once

#include "engine/core/BackendSlot.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Collider;
class PhysicsWorld;

// The game's door to the current physics world. Until the host installs one, an empty world
// answers that no component joins, so the queries find nothing.
class Physics {
public:
    // Installs the world that components join when enabled and that the queries ask. The
    // world uninstalls itself when destroyed.
    [[nodiscard]] static BackendSlot<PhysicsWorld>::Scope Use(PhysicsWorld& world) { return slot.Use(world); }
    static PhysicsWorld& Current() { return slot.Current(); }

    // Clears results and fills it with the colliders touching or overlapping the sphere whose
    // object's layer is in layerMask, each once, in the order the physics engine reports
    // them; returns their number. Sees every placement made so far, also this frame.
    static int OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                             std::vector<Collider*>& results);
    // The same for a box of the given half extents, turned by rotation.
    static int OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                          uint32_t layerMask, std::vector<Collider*>& results);

private:
    friend class PhysicsWorld;

    static PhysicsWorld& Empty();

    static inline constinit BackendSlot<PhysicsWorld> slot{&Empty};
};

} // namespace Engine
