#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderWorld.h"

#include <cstddef>

namespace Engine {

// Base for the components a frame draws (Shown is the component itself): in the current
// RenderWorld exactly while enabled on an active object. Use as
// `class X : public Behaviour<X, Drawable<X>>`.
template <class Shown>
class Drawable : public Component {
protected:
    Drawable() = default;
    // A copy (a template instance) joins a world when it is enabled itself.
    Drawable(const Drawable& other) : Component(other) {}
    ~Drawable() override { Leave(); }

    void OnEnable() final { RenderWorld::Current().Add(static_cast<Shown&>(*this)); }
    void OnDisable() final { Leave(); }

private:
    friend class RenderWorld;

    void Leave() {
        if (world != nullptr) {
            world->Remove(*this);
        }
    }

    // Kept by the world while registered.
    RenderWorld* world = nullptr;
    size_t worldSlot = 0;
};

} // namespace Engine
