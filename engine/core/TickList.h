#pragma once

#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// The enabled components that still take per-frame calls, in the order they were enabled.
// Removing one vacates its slot, so that a pass over the list is never disturbed; the list is
// compacted after a pass, or outside passes once half of it is vacant. So removing n
// components costs O(n) in all, whatever else the list holds.
class TickList {
public:
    // Appends a component that wants per-frame calls; nothing when it is in already.
    void Add(Component& component);
    void Remove(Component& component);

    // Calls call(component) for each started component in the list that wants `which`, in
    // list order. Components added meanwhile wait for the next pass; passes may nest.
    template <class Call>
    void Pass(uint8_t which, Call&& call);

    // The slots, vacant ones included.
    std::size_t SlotCount() const { return slots.size(); }

private:
    void Compact();

    std::vector<Component*> slots;
    std::size_t vacant = 0;
    int passes = 0; // passes under way
    bool dirty = false;
};

template <class Call>
void TickList::Pass(uint8_t which, Call&& call) {
    ++passes;
    const std::size_t count = slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = slots[i];
        if (component == nullptr || !component->started || (component->callbacks & which) == 0) {
            continue;
        }
        call(*component);
        // One that dropped out of its last per-frame call leaves at the compaction.
        if ((component->callbacks & WantsAllTicks) == 0 && slots[i] == component) {
            dirty = true;
        }
    }
    --passes;
    if (passes == 0) {
        Compact();
    }
}

} // namespace Engine
