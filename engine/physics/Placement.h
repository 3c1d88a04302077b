#pragma once

#include "engine/math/Math.h"

namespace Engine {

class GameObject;

// Where an object is in the world: position, rotation and lossy scale, read in one walk up
// the hierarchy with the same results as GameObject::Position, Rotation and LossyScale.
struct Placement {
    Vector3 position = Vec3::Zero;
    Quaternion rotation = IdentityRotation;
    Vector3 scale = Vec3::One;

    friend bool operator==(const Placement&, const Placement&) = default;
};

Placement WorldPlacement(const GameObject& object);

} // namespace Engine
