/*
 * Works out a mesh's world bounds on demand, reusing them until the object moves or the mesh
 * changes.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace Engine {

Bounds MeshRenderer::WorldBounds() const {
    if (!mesh) {
        return {Object().Position(), Vec3::Zero};
    }
    // SetMesh nulls kept.mesh, so even a new mesh at a reused address is recomputed.
    if (kept.mesh != mesh.get() || Object().MovedSince(kept.epoch)) {
        kept.bounds = mesh->LocalBounds().Transformed(Object().LocalToWorldMatrix());
        kept.mesh = mesh.get();
        kept.epoch = GameObject::TransformEpoch();
    }
    return kept.bounds;
}

} // namespace Engine
