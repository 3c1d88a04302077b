/*
 * Hands out object identities from a table of reusable slots and redirects references after a
 * hierarchy is copied. For copying, a CloneRemap must be active while Refs are copied and
 * originals are mapped to copies; Apply then rewrites the noted Refs.
 */
#include "engine/core/EngineObject.h"

#include <cassert>

namespace Engine {

ObjectId EngineObject::Acquire() {
    uint32_t index = 0;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(liveGenerations.size());
        liveGenerations.push_back(0);
    }
    // A fresh slot goes from 0 to 1, is 2 once freed, and 3 when reused.
    return {index, ++liveGenerations[index]};
}

EngineObject::EngineObject() : objectId(Acquire()) {}

EngineObject::EngineObject(const EngineObject&) : objectId(Acquire()) {}

EngineObject::~EngineObject() {
    Unregister();
}

void EngineObject::Unregister() {
    // Teardown may have unregistered the object before its destructor runs; a second pass must not
    // list the slot twice.
    if (!IsAlive(objectId)) {
        return;
    }
    ++liveGenerations[objectId.index];
    freeSlots.push_back(objectId.index);
}

CloneRemap::CloneRemap() : previous(active) {
    active = this;
}

CloneRemap::~CloneRemap() {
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
    // Noting stops here, handing back to any enclosing remap.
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
