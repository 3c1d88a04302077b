#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {

// A generation-checked identity. A slot is reused after its object is gone, with a new
// generation, so a stale id never matches the newcomer.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
};

// Base of everything a Ref can point at: scene objects and components. Registers itself
// in the live-object table for its whole lifetime.
class EngineObject {
public:
    EngineObject();
    EngineObject(const EngineObject&);
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject();

    ObjectId Id() const { return objectId; }

    // Inline: every Ref checks it on every use.
    static bool IsAlive(ObjectId id) {
        return id.index < liveGenerations.size() && liveGenerations[id.index] == id.generation;
    }

protected:
    // Called when the object is torn down ahead of its memory being freed, so that every
    // Ref to it reads as null from that moment on.
    void Unregister();

private:
    static ObjectId Acquire();

    // The live-object table, one generation a slot: odd while an object holds the slot (its
    // id's generation), even while the slot is free. Main thread only, like every scene
    // operation.
    static inline std::vector<uint32_t> liveGenerations;
    static inline std::vector<uint32_t> freeSlots;

    ObjectId objectId;
};

class RefBase;

// While a hierarchy is being copied, every Ref copied is noted here; afterwards the ones
// that point into the original hierarchy are turned to the matching copies.
class CloneRemap {
public:
    CloneRemap();
    ~CloneRemap();
    CloneRemap(const CloneRemap&) = delete;
    CloneRemap& operator=(const CloneRemap&) = delete;

    void Map(const EngineObject* original, EngineObject* copy) { copies[original] = copy; }
    EngineObject* CopyOf(const EngineObject* original) const;
    // Rewrites the noted Refs; ends the noting.
    void Apply();

    static CloneRemap* Active() { return active; }
    void Note(RefBase* ref) { noted.insert(ref); }
    void Forget(RefBase* ref) { noted.erase(ref); }

private:
    // Copies are made on the main thread only, like every scene operation.
    static inline CloneRemap* active = nullptr;
    CloneRemap* previous = nullptr;
    std::unordered_map<const EngineObject*, EngineObject*> copies;
    std::unordered_set<RefBase*> noted;
};

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(EngineObject* object) : target(object), id(object ? object->Id() : ObjectId{}) {}
    RefBase(const RefBase& other) : target(other.target), id(other.id) {
        if (CloneRemap* remap = CloneRemap::Active()) {
            remap->Note(this);
        }
    }
    RefBase& operator=(const RefBase& other) {
        target = other.target;
        id = other.id;
        return *this;
    }
    ~RefBase() {
        if (CloneRemap* remap = CloneRemap::Active()) {
            remap->Forget(this);
        }
    }

    bool IsAlive() const { return target != nullptr && EngineObject::IsAlive(id); }

protected:
    EngineObject* Target() const { return IsAlive() ? target : nullptr; }

private:
    friend class CloneRemap;
    EngineObject* target = nullptr;
    ObjectId id;
};

// A checked reference to a scene object or a component: reads as null once the target has
// been destroyed. Copying a template turns references inside it to the copy.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(object) {}
    Ref(T& object) : RefBase(&object) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : RefBase(other.Get()) {}

    T* Get() const { return static_cast<T*>(Target()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
};

} // namespace Engine
