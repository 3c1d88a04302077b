#pragma once

#include <vector>

namespace Engine {

class Material;
class MeshRenderer;
class ParticleSystem;
class Scene;
class SpriteRenderer;

namespace Gl {

class DrawList;
class Meshes;

// Finds what a frame draws in the scenes: enabled mesh renderers, sprites and particle
// systems on active objects go into the draw list; the first material of the "Gradient"
// shader is the background. Its lists of components are kept from frame to frame.
class SceneGather {
public:
    SceneGather(Meshes& meshCache, DrawList& target) : meshes(meshCache), drawList(target) {}

    // Forgets the background of the last frame.
    void Begin() { background = nullptr; }
    void Gather(const Scene& scene);
    // Null when no scene has one.
    const Material* Background() const { return background; }

private:
    void AddMeshRenderer(const MeshRenderer& renderer);
    void AddSprite(const SpriteRenderer& sprite);
    void AddParticles(const ParticleSystem& system);

    Meshes& meshes;
    DrawList& drawList;
    const Material* background = nullptr;
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<SpriteRenderer*> sprites;
    std::vector<ParticleSystem*> particleSystems;
};

} // namespace Gl
} // namespace Engine
