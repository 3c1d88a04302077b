#pragma once

#include <memory>

namespace Engine {

class Component;
class ContentError;
class GameObject;
class Scene;

// The engine's internal lifecycle rules, in one place: when Awake, OnEnable, OnDisable and
// OnDestroy fire as objects are activated, attached, re-parented and torn down.
class Lifecycle {
public:
    // Whether the object belongs to a running scene and is not being destroyed (templates,
    // scenes under assembly and destroyed objects get no calls).
    static bool IsLive(const GameObject& object);

    // Recomputes the object's active-in-hierarchy state and that of everything below it,
    // making the calls each change implies.
    static void Refresh(GameObject& object);
    // Makes the calls owed to an active tree that just came alive (a scene that finished
    // assembly, a copy that entered a running scene).
    static void Wake(GameObject& object);
    static void WakeScene(Scene& scene);

    static void OnAttached(Component& component);
    static void OnEnabledChanged(Component& component);

    // OnDisable and OnDestroy for the tree, then every Ref to it reads null. The memory is
    // freed later by the caller.
    static void TearDown(GameObject& object);
    // Tears down every top-level object of the scene, also those made while it goes.
    static void TearDownScene(Scene& scene);

    // Sets the scene of the object and everything below it.
    static void SetScene(GameObject& object, Scene* scene);

    // Calls a lifecycle method, reporting (not propagating) an exception.
    static void Call(Component& component, void (Component::*method)(), const char* what);
    static void CallPause(Component& component, bool paused);
    // Hands content found unusable by the component's call or task to its runtime.
    static void ReportContentFailure(const Component& component, const ContentError& error);

private:
    static void Enable(Component& component);
    static void Disable(Component& component);
    static void WakeComponents(GameObject& object);
    static void Deactivate(GameObject& object);
    static void MarkTornDown(GameObject& object);
    static void Destroy(GameObject& object);
    static void Unregister(GameObject& object);
};

} // namespace Engine
