#pragma once

#include "engine/math/Math.h"
#include "engine/render/MeshIds.h"

#include <cstdint>

namespace Engine {

class DrawList;
class Material;
class MeshRenderer;
class ParticleSystem;
class RenderWorld;
class SpriteRenderer;

// Turns the renderers of a RenderWorld into the copies of a frame's DrawList: each mesh
// renderer's mesh stretched over its bounds, sprites as quads, particles as their mesh and
// their trails as thin boxes. The first mesh renderer of a "Gradient" material is the
// background and those of "Invisible" ones are not drawn. Reads only what the renderers
// and their materials and meshes have worked out beforehand: no names, no scene.
class FrameGather {
public:
    FrameGather();

    void Gather(const RenderWorld& world, DrawList& drawList);

    // The background of the last gather: null when there is none.
    const Material* Background() const { return background; }
    // Its "_TopColor" and "_BottomColor", read again only when they were set since the last
    // gather; black without a background.
    const Color& BackgroundTop() const { return backgroundTop; }
    const Color& BackgroundBottom() const { return backgroundBottom; }

private:
    void AddMeshRenderer(const MeshRenderer& renderer, DrawList& drawList);
    void AddSprite(const SpriteRenderer& sprite, DrawList& drawList) const;
    void AddParticles(const ParticleSystem& system, DrawList& drawList) const;
    void FollowBackground();

    MeshId quadMesh;
    MeshId cubeMesh;
    const Material* background = nullptr;
    // What the background colours were read from.
    const Material* readMaterial = nullptr;
    uint64_t readVersion = 0;
    Color backgroundTop = Colors::Black;
    Color backgroundBottom = Colors::Black;
};

} // namespace Engine
