#pragma once

#include "engine/core/EngineObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Math.h"

#include <cstddef>
#include <vector>

namespace Engine {

// What makes a pooled instance free to be handed out again.
using PoolFreeRule = bool (*)(const GameObject& object);

// Free once it or an ancestor is switched off.
inline bool SwitchedOffInHierarchy(const GameObject& object) {
    return !object.ActiveInHierarchy();
}
// Free once it is switched off itself: an instance riding on a switched-off parent stays busy.
inline bool SwitchedOffItself(const GameObject& object) {
    return !object.ActiveSelf();
}

// How a pool has been used so far.
struct PoolCounts {
    size_t made = 0;   // instances copied from a template
    size_t reused = 0; // requests served by a free instance
    size_t inUse = 0;  // live instances that are not free now
};

// Copies of a component's object, handed out again once free. A request takes the first free
// instance in creation order and copies the template only when none is free, so a steady
// state makes nothing. The instances belong to their scene; the pool only lists them and never
// destroys one.
template <class T>
class ObjectPool {
public:
    explicit ObjectPool(PoolFreeRule freeRule) : isFree(freeRule) {}

    // The first free instance that `fits` accepts, or a new switched-off copy of `original` at
    // `position` when there is none; null when there is none and no original to copy.
    template <class Fits>
    T* Take(Runtime& runtime, const T* original, const Vector3& position, Fits fits) {
        for (const Ref<T>& ref : instances) {
            if (T* instance = ref.Get();
                instance != nullptr && isFree(instance->Object()) && fits(*instance)) {
                ++reused;
                return instance;
            }
        }
        return original != nullptr ? Make(runtime, *original, position) : nullptr;
    }
    T* Take(Runtime& runtime, const T* original, const Vector3& position) {
        return Take(runtime, original, position, [](const T&) { return true; });
    }

    // A new switched-off copy of `original` at `position`, listed last.
    T* Make(Runtime& runtime, const T& original, const Vector3& position) {
        GameObject& copy = runtime.Instantiate(original.Object(), position, IdentityRotation);
        copy.SetActive(false);
        T* instance = copy.GetComponent<T>();
        instances.push_back(instance);
        return instance;
    }

    // Every instance made so far, in creation order; a destroyed one reads null.
    const std::vector<Ref<T>>& Instances() const { return instances; }

    PoolCounts Counts() const {
        PoolCounts counts{instances.size(), reused, 0};
        for (const Ref<T>& ref : instances) {
            const T* instance = ref.Get();
            counts.inUse += instance != nullptr && !isFree(instance->Object()) ? 1 : 0;
        }
        return counts;
    }

private:
    PoolFreeRule isFree;
    std::vector<Ref<T>> instances;
    size_t reused = 0;
};

} // namespace Engine
