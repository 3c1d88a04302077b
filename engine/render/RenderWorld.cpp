/*
 * Keeps one list per kind of drawable, with shared templates doing the work for all three. Each
 * member stores its world and its index in that world's list, so it can leave without a search.
 * Both sides must change together, or a later removal would overwrite the wrong entry.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

RenderWorld::~RenderWorld() {
    slot.Forget(*this);
    LetGo(meshRenderers);
    LetGo(sprites);
    LetGo(particleSystems);
}

RenderWorld& RenderWorld::Empty() {
    static RenderWorld empty{NothingJoins{}};
    return empty;
}

void RenderWorld::AddEnabledIn(const Scene& scene) {
    if (!scene.IsRunning()) {
        return;
    }
    AddEnabled(scene, meshRenderers);
    AddEnabled(scene, sprites);
    AddEnabled(scene, particleSystems);
}

template <class Shown>
void RenderWorld::Register(std::vector<Shown*>& list, Shown& member) {
    Drawable<Shown>& drawable = member;
    // A member already in a world stays there, as it has room for one index only; this also makes
    // adding it twice harmless.
    if (!takesMembers || drawable.world != nullptr) {
        return;
    }
    drawable.world = this;
    drawable.worldSlot = list.size();
    list.push_back(&member);
}

template <class Shown>
void RenderWorld::Unregister(std::vector<Shown*>& list, Drawable<Shown>& member) {
    // The last member fills the gap and takes over its index: removing A from A, B, C leaves C, B
    // with C at 0. The member must be in this list. If it is itself the last, both writes change
    // nothing and the pop removes it.
    Drawable<Shown>& last = *list.back();
    list[member.worldSlot] = list.back();
    last.worldSlot = member.worldSlot;
    list.pop_back();
    member.world = nullptr;
}

void RenderWorld::Add(MeshRenderer& renderer) {
    Register(meshRenderers, renderer);
}

void RenderWorld::Add(SpriteRenderer& sprite) {
    Register(sprites, sprite);
}

void RenderWorld::Add(ParticleSystem& system) {
    Register(particleSystems, system);
}

void RenderWorld::Remove(Drawable<MeshRenderer>& renderer) {
    Unregister(meshRenderers, renderer);
}

void RenderWorld::Remove(Drawable<SpriteRenderer>& sprite) {
    Unregister(sprites, sprite);
}

void RenderWorld::Remove(Drawable<ParticleSystem>& system) {
    Unregister(particleSystems, system);
}

template <class Shown>
void RenderWorld::AddEnabled(const Scene& scene, std::vector<Shown*>& list) {
    std::vector<Shown*> found;
    for (const auto& root : scene.RootObjects()) {
        root->GetComponentsInChildren(found);
        for (Shown* member : found) {
            if (member->Enabled()) {
                Register(list, *member);
            }
        }
    }
}

template <class Shown>
void RenderWorld::LetGo(std::vector<Shown*>& list) {
    for (Shown* member : list) {
        Drawable<Shown>& drawable = *member;
        // Members may outlive the world, so none may keep a pointer to it.
        drawable.world = nullptr;
    }
}

} // namespace Engine
