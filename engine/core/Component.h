#pragma once

#include "engine/core/EngineObject.h"
#include "engine/core/Task.h"

#include <memory>
#include <string>
#include <type_traits>

namespace Engine {

class Clock;
class GameObject;
class Runtime;
class Scene;

// The per-frame calls a component still takes part in. The default implementations clear
// their own bit when first called, so a class that does not override one drops out of that
// list after one call and only what ticks is stepped.
enum CallbackMask : uint8_t {
    WantsUpdate = 1u << 0u,
    WantsLateUpdate = 1u << 1u,
    WantsFixedUpdate = 1u << 2u,
    WantsAllTicks = WantsUpdate | WantsLateUpdate | WantsFixedUpdate,
};

// A behaviour attached to a scene object. The engine calls, in this order over its life:
//   Awake        once, when its object is first active in a running scene
//   OnEnable     each time it becomes enabled and its object active in the hierarchy
//   Start        once, before its first Update, at the start of a frame's update phase
//   FixedUpdate  every fixed physics step, Update every frame, LateUpdate after all Updates
//   OnDisable    each time it stops being enabled and active (also before destruction)
//   OnDestroy    once, when destroyed, if Awake ran
//   OnApplicationPause(true/false) when the app goes to the background and returns.
// docs/architecture.md has the full frame order.
class Component : public EngineObject {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& Object() const { return *owner; }
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // The class name, for messages.
    std::string TypeName() const;
    virtual std::unique_ptr<Component> Clone() const = 0;

    // Starts a frame task owned by this component: its first step runs inside this call.
    // It ends when its body ends or when this component's object is deactivated or destroyed.
    void StartTask(Task task);
    // Calls method on this component after delay seconds of game time (at the earliest in
    // the next frame). Dropped if the component is destroyed first.
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        static_assert(std::is_base_of_v<Component, T>);
        InvokeErased(static_cast<void (Component::*)()>(method), delay);
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { callbacks &= static_cast<uint8_t>(~WantsFixedUpdate); }
    virtual void Update() { callbacks &= static_cast<uint8_t>(~WantsUpdate); }
    virtual void LateUpdate() { callbacks &= static_cast<uint8_t>(~WantsLateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    Runtime& GetRuntime() const;
    const Clock& Time() const;

private:
    friend class GameObject;
    friend class Runtime;
    friend class Lifecycle;
    friend class TaskRunner;
    friend class TickList;
    template <class, class>
    friend class Behaviour;

    void InvokeErased(void (Component::*method)(), float delay);

    GameObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false; // OnEnable ran and OnDisable has not yet
    uint8_t callbacks = WantsAllTicks;
    int32_t tickSlot = -1;    // index in the runtime's tick list while ticking
    int32_t runningTasks = 0; // frame tasks this component owns
};

// Base for concrete components: gives them copying, so that templates can be instanced.
template <class Derived, class Base = Component>
class Behaviour : public Base {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

} // namespace Engine
