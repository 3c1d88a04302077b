#pragma once

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <memory>

namespace Engine {

// Draws a mesh with a material at its object's placement. Meshes and materials are shared
// assets: copies of the renderer (template instances) show the same ones until given others.
class MeshRenderer : public Behaviour<MeshRenderer, Drawable<MeshRenderer>> {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> shownMesh, std::shared_ptr<Material> shownMaterial)
        : mesh(std::move(shownMesh)), material(std::move(shownMaterial)) {}

    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<const Mesh> value) {
        mesh = std::move(value);
        kept.mesh = nullptr;
    }
    const std::shared_ptr<Material>& GetMaterial() const { return material; }
    void SetMaterial(std::shared_ptr<Material> value) { material = std::move(value); }

    // The mesh's bounds in world space (empty at the object's position without a mesh).
    Bounds WorldBounds() const;

private:
    // The world bounds as last worked out, for the mesh and at the transform epoch noted: the
    // balls read theirs every frame while they stand still. A copy works its own out.
    struct KeptBounds {
        KeptBounds() = default;
        KeptBounds(const KeptBounds&) {}
        KeptBounds& operator=(const KeptBounds&) { return *this; }

        Bounds bounds;
        const Mesh* mesh = nullptr;
        uint64_t epoch = 0;
    };

    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
    mutable KeptBounds kept;
};

} // namespace Engine
