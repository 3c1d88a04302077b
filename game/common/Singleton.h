#pragma once

#include "engine/core/EngineObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Velmora {

// The two kinds of singleton component of the game, applied at creation (Awake).

// Per-scene: an older live instance's object is destroyed at once and the newcomer takes
// its place.
template <class T>
void ClaimSceneInstance(Engine::Ref<T>& instance, T& self, Engine::Runtime& runtime) {
    if (T* older = instance.Get(); older != nullptr && older != &self) {
        runtime.DestroyImmediate(older->Object());
    }
    instance = &self;
}

// Per-scene, at destruction: cleared only if it still holds this instance.
template <class T>
void ReleaseSceneInstance(Engine::Ref<T>& instance, const T& self) {
    if (instance.Get() == &self) {
        instance = nullptr;
    }
}

// App-wide: the first instance wins and survives scene loads; a later copy destroys its
// own object. Returns whether self is the instance.
template <class T>
bool ClaimAppInstance(Engine::Ref<T>& instance, T& self, Engine::Runtime& runtime) {
    if (instance && instance.Get() != &self) {
        runtime.DestroyImmediate(self.Object());
        return false;
    }
    instance = &self;
    runtime.DontDestroyOnLoad(self.Object());
    return true;
}

} // namespace Velmora
