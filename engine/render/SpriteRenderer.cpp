#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"

namespace Engine {

Bounds SpriteRenderer::WorldBounds() const {
    // Zero depth keeps the box flat until the object's matrix places it in the world.
    const Bounds local{Vec3::Zero, Vector3(size, 0.0f)};
    return local.Transformed(Object().LocalToWorldMatrix());
}

} // namespace Engine
