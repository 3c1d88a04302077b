#include "engine/physics/Placement.h"

#include "engine/core/GameObject.h"

namespace Engine {
namespace {

// The placement together with the linear part of the local-to-world matrix, which carries
// positions exactly through rotated, non-uniformly scaled parents.
struct Frame {
    glm::mat3 linear;
    Placement placement;
};

Frame WorldFrame(const GameObject& object) {
    const Quaternion& rotation = object.LocalRotation();
    const Vector3& scale = object.LocalScale();
    glm::mat3 local = glm::mat3_cast(rotation);
    local[0] *= scale.x;
    local[1] *= scale.y;
    local[2] *= scale.z;
    const GameObject* parent = object.Parent();
    if (parent == nullptr) {
        return {local, {object.LocalPosition(), rotation, scale}};
    }
    const Frame up = WorldFrame(*parent);
    return {up.linear * local,
            {up.placement.position + up.linear * object.LocalPosition(), up.placement.rotation * rotation,
             up.placement.scale * scale}};
}

} // namespace

Placement WorldPlacement(const GameObject& object) {
    return WorldFrame(object).placement;
}

} // namespace Engine
