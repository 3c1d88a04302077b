#include "engine/core/TickList.h"

namespace Engine {

void TickList::Add(Component& component) {
    if (component.tickSlot >= 0 || (component.callbacks & WantsAllTicks) == 0) {
        return;
    }
    component.tickSlot = static_cast<int32_t>(slots.size());
    slots.push_back(&component);
}

void TickList::Remove(Component& component) {
    if (component.tickSlot < 0) {
        return;
    }
    slots[static_cast<std::size_t>(component.tickSlot)] = nullptr;
    component.tickSlot = -1;
    ++vacant;
    dirty = true;
    // Compacting after every removal would make tearing a scene down quadratic; one pass over
    // the list for each half of it vacated keeps it linear.
    if (passes == 0 && vacant * 2 > slots.size()) {
        Compact();
    }
}

void TickList::Compact() {
    if (!dirty) {
        return;
    }
    std::size_t kept = 0;
    for (Component* component : slots) {
        if (component == nullptr) {
            continue;
        }
        if ((component->callbacks & WantsAllTicks) == 0) {
            component->tickSlot = -1;
            continue;
        }
        component->tickSlot = static_cast<int32_t>(kept);
        slots[kept++] = component;
    }
    slots.resize(kept);
    vacant = 0;
    dirty = false;
}

} // namespace Engine
