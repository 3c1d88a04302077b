/*
 * Computes world bounds afresh on each call from the object's current transform, caching nothing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace Engine {

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) {
        return {Object().Position(), Vec3::Zero};
    }
    return mesh->LocalBounds().Transformed(Object().LocalToWorldMatrix());
}

} // namespace Engine
