#pragma once

#include "engine/core/BackendSlot.h"

#include <cstddef>
#include <span>
#include <vector>

namespace Engine {

template <class Shown>
class Drawable;
class MeshRenderer;
class ParticleSystem;
class Scene;
class SpriteRenderer;

// The renderers a frame may draw: the mesh renderers, sprites and particle systems that are
// enabled on active objects. They join the world current when they are enabled and leave it
// when disabled or destroyed, so drawing a frame walks no scene. The renderer backend makes
// one and installs it (Use); until then an empty world answers that no renderer joins, so a
// run that draws nothing keeps no lists. The world may go before or after its members, it lets go of the
// remaining ones when destroyed. The order of each list is the order they joined, but for a
// member that left: the last one takes its place.
class RenderWorld {
public:
    // Installs the world that renderers join when enabled.
    [[nodiscard]] static BackendSlot<RenderWorld>::Scope Use(RenderWorld& world) { return slot.Use(world); }
    static RenderWorld& Current() { return slot.Current(); }

    RenderWorld() = default;
    // A world that no renderer joins.
    struct NothingJoins {};
    explicit RenderWorld(NothingJoins) : takesMembers(false) {}
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;
    ~RenderWorld();

    // Adds the renderers enabled on active objects of a running scene that woke before this
    // world was installed and are in no world yet.
    void AddEnabledIn(const Scene& scene);

    std::span<MeshRenderer* const> MeshRenderers() const { return meshRenderers; }
    std::span<SpriteRenderer* const> Sprites() const { return sprites; }
    std::span<ParticleSystem* const> ParticleSystems() const { return particleSystems; }

private:
    template <class Shown>
    friend class Drawable;

    void Add(MeshRenderer& renderer);
    void Add(SpriteRenderer& sprite);
    void Add(ParticleSystem& system);
    void Remove(Drawable<MeshRenderer>& renderer);
    void Remove(Drawable<SpriteRenderer>& sprite);
    void Remove(Drawable<ParticleSystem>& system);

    template <class Shown>
    void Register(std::vector<Shown*>& list, Shown& member);
    template <class Shown>
    void Unregister(std::vector<Shown*>& list, Drawable<Shown>& member);
    template <class Shown>
    void AddEnabled(const Scene& scene, std::vector<Shown*>& list);
    template <class Shown>
    static void LetGo(std::vector<Shown*>& list);

    static RenderWorld& Empty();

    static inline constinit BackendSlot<RenderWorld> slot{&Empty};

    std::vector<MeshRenderer*> meshRenderers;
    std::vector<SpriteRenderer*> sprites;
    std::vector<ParticleSystem*> particleSystems;
    bool takesMembers = true;
};

} // namespace Engine
