/*
 * Gives objects their identities from a table of reusable slots, and turns copied references
 * towards copied objects. An object takes a slot when constructed and gives it up through
 * Unregister, at the latest in its destructor. A CloneRemap becomes active on construction and
 * gathers references until Apply rewrites those whose target has a copy.
 */
#include "engine/core/EngineObject.h"

#include <cassert>

namespace Engine {
namespace {

struct Slot {
    // Starts at 1, so a default ObjectId, with generation 0, does not match a fresh slot.
    uint32_t generation = 1;
    bool alive = false;
};

// The live-object table. Main thread only, like every scene operation.
struct LiveTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;

    ObjectId Acquire() {
        uint32_t index = 0;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].alive = true;
        return {index, slots[index].generation};
    }

    void Release(ObjectId id) {
        Slot& slot = slots[id.index];
        // After an early Unregister the destructor releases again; by then the slot is dead or has
        // a newer generation, so nothing happens.
        if (!slot.alive || slot.generation != id.generation) {
            return;
        }
        slot.alive = false;
        // Once {3, 1} is released, slot 3 is next handed out as {3, 2}.
        ++slot.generation;
        freeSlots.push_back(id.index);
    }

    bool IsAlive(ObjectId id) const {
        return id.index < slots.size() && slots[id.index].alive &&
               slots[id.index].generation == id.generation;
    }
};

LiveTable& Table() {
    static LiveTable table;
    return table;
}

} // namespace

EngineObject::EngineObject() : objectId(Table().Acquire()) {}

EngineObject::EngineObject(const EngineObject&) : objectId(Table().Acquire()) {}

EngineObject::~EngineObject() {
    Unregister();
}

void EngineObject::Unregister() {
    Table().Release(objectId);
}

bool EngineObject::IsAlive(ObjectId id) {
    return Table().IsAlive(id);
}

CloneRemap::CloneRemap() : previous(active) {
    active = this;
}

CloneRemap::~CloneRemap() {
    // After Apply the previous remap is already active again and must stay so.
    if (active == this) {
        active = previous;
    }
}

EngineObject* CloneRemap::CopyOf(const EngineObject* original) const {
    const auto found = copies.find(original);
    return found == copies.end() ? nullptr : found->second;
}

void CloneRemap::Apply() {
    assert(active == this);
    active = previous;
    for (RefBase* ref : noted) {
        // A dead reference stays dead, even if its old address now holds an original.
        if (EngineObject* copy = ref->IsAlive() ? CopyOf(ref->target) : nullptr) {
            ref->target = copy;
            ref->id = copy->Id();
        }
    }
    noted.clear();
}

} // namespace Engine
