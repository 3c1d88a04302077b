/*
 * Makes the Awake, OnEnable, OnDisable and OnDestroy calls as objects wake, change activity or go
 * away. Entry points first ask whether the object is live, then handle its own components before
 * walking down to its children. The calls run user code that may switch, destroy or extend the
 * same tree, so state is written before a call and read again after it. A component's awoken and
 * enabledCalled flags record which calls it has had, and the walks use them to skip calls already
 * made. Exceptions stop in Guarded, so one failing component doesn't end a walk.
 */
#include "engine/core/Lifecycle.h"

#include "engine/content/ContentError.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <exception>
#include <string>

namespace Engine {
namespace {

// Calls visit on each child in order while tolerating a visit that removes the child
// (a destroy inside a lifecycle call): the next child then takes its index.
template <class Visit>
void ForEachChild(std::vector<std::unique_ptr<GameObject>>& list, Visit&& visit) {
    // An index and a freshly read size, not iterators: a visit may append children and make the
    // vector reallocate. With A, B, C, a visit that removes A leaves i at 0, where B now stands.
    for (size_t i = 0; i < list.size();) {
        GameObject* child = list[i].get();
        visit(*child);
        if (i < list.size() && list[i].get() == child) {
            ++i;
        }
    }
}

// Asked again between calls, because an Awake or OnEnable may have switched the object off or torn
// it down.
bool CanWake(const GameObject& object) {
    return object.ActiveInHierarchy() && !object.IsTornDown();
}

// "<what> of <type> on '<object>' failed"
std::string Failed(const Component& component, const char* what) {
    return std::string(what) + " of " + component.TypeName() + " on '" + component.Object().Name() +
           "' failed";
}

// Runs call, reporting (not propagating) whatever it throws; unusable content goes to the
// runtime, which ends the run.
template <class Invoke>
void Guarded(const Component& component, const char* what, Invoke&& call) {
    try {
        call();
    } catch (const ContentError& error) {
        // This handler must stay ahead of the general ones, which would only log the error and let
        // the run go on.
        Lifecycle::ReportContentFailure(component, error);
    } catch (const std::exception& e) {
        ReportError(Failed(component, what) + ": " + e.what());
    } catch (...) {
        ReportError(Failed(component, what));
    }
}

} // namespace

void Lifecycle::ReportContentFailure(const Component& component, const ContentError& error) {
    // Without an owner or a scene there is no runtime to tell, and the error goes no further.
    if (Scene* scene = component.owner != nullptr ? component.owner->scene : nullptr) {
        scene->GetRuntime().ReportContentFailure(error);
    }
}

bool Lifecycle::IsLive(const GameObject& object) {
    return object.scene != nullptr && object.scene->running && !object.tornDown;
}

void Lifecycle::Call(Component& component, void (Component::*method)(), const char* what) {
    Guarded(component, what, [&] { (component.*method)(); });
}

void Lifecycle::CallPause(Component& component, bool paused) {
    Guarded(component, "OnApplicationPause", [&] { component.OnApplicationPause(paused); });
}

void Lifecycle::Enable(Component& component) {
    // Flag and lists are set before OnEnable runs. If OnEnable disables its own component,
    // OnEnabledChanged then finds enabledCalled true and Disable takes the component off the
    // ticking list again.
    component.enabledCalled = true;
    Runtime& runtime = component.owner->scene->GetRuntime();
    runtime.AddTicking(component);
    if (!component.started) {
        runtime.QueueStart(component);
    }
    Call(component, &Component::OnEnable, "OnEnable");
}

void Lifecycle::Disable(Component& component) {
    // Cleared before OnDisable, so a nested change made by that call doesn't disable the component
    // twice. A Start still queued stays queued; RunStarts sorts it out.
    component.enabledCalled = false;
    component.owner->scene->GetRuntime().RemoveTicking(component);
    Call(component, &Component::OnDisable, "OnDisable");
}

void Lifecycle::OnAttached(Component& component) {
    GameObject& object = *component.owner;
    // On an inactive or non-live object the component stays unawoken, and WakeComponents makes up
    // for it when the object comes alive.
    if (!IsLive(object) || !object.activeInHierarchy) {
        return;
    }
    component.awoken = true;
    Call(component, &Component::Awake, "Awake");
    // Awake may have disabled the component, switched the object off or already led to Enable
    // through a nested call.
    if (component.enabled && object.activeInHierarchy && !component.enabledCalled) {
        Enable(component);
    }
}

void Lifecycle::OnEnabledChanged(Component& component) {
    GameObject& object = *component.owner;
    if (!IsLive(object) || !object.activeInHierarchy || !component.awoken) {
        return;
    }
    // Compares the wanted state with the calls made so far, so setting the same value twice makes
    // no second call.
    if (component.enabled && !component.enabledCalled) {
        Enable(component);
    } else if (!component.enabled && component.enabledCalled) {
        Disable(component);
    }
}

void Lifecycle::Wake(GameObject& object) {
    if (!object.activeInHierarchy || !IsLive(object)) {
        return;
    }
    // Parents wake before their children. If a component here switches the object off, the
    // children are left for the next activation.
    WakeComponents(object);
    if (CanWake(object)) {
        ForEachChild(object.children, [](GameObject& child) { Wake(child); });
    }
}

void Lifecycle::WakeScene(Scene& scene) {
    ForEachChild(scene.roots, [](GameObject& root) { Wake(root); });
}

void Lifecycle::TearDownScene(Scene& scene) {
    ForEachChild(scene.roots, [](GameObject& root) { TearDown(root); });
}

void Lifecycle::WakeComponents(GameObject& object) {
    // Components added by these calls wake themselves as they are attached.
    const size_t count = object.components.size();
    for (size_t i = 0; i < count && CanWake(object); ++i) {
        Component& component = *object.components[i];
        // Awake runs once, even for a disabled component; a later reactivation gets only OnEnable.
        if (!component.awoken) {
            component.awoken = true;
            Call(component, &Component::Awake, "Awake");
        }
        if (component.enabled && !component.enabledCalled && CanWake(object)) {
            Enable(component);
        }
    }
}

void Lifecycle::Deactivate(GameObject& object) {
    Runtime& runtime = object.scene->GetRuntime();
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& component = *object.components[i];
        if (component.enabledCalled) {
            Disable(component);
        }
        // Tasks are cancelled for disabled components too. Disabling a component alone, through
        // Disable, leaves its tasks running.
        runtime.Tasks().CancelTasksOf(component);
    }
}

void Lifecycle::Refresh(GameObject& object) {
    const bool shouldBeActive =
        object.activeSelf && (object.parent == nullptr || object.parent->activeInHierarchy);
    // An unchanged object ends the walk, as the state below depends on it alone and not on
    // anything higher up.
    if (shouldBeActive == object.activeInHierarchy) {
        return;
    }
    object.activeInHierarchy = shouldBeActive;
    const bool live = IsLive(object);
    if (shouldBeActive) {
        // Outside a running scene only the flags are passed down and no call is made.
        if (!live) {
            for (auto& child : object.children) {
                Refresh(*child);
            }
            return;
        }
        WakeComponents(object);
    } else if (live) {
        Deactivate(object);
    }
    // A call above may have torn the object down, and TearDown covers the children itself.
    if (object.tornDown) {
        return;
    }
    // The calls above may have switched the object again; children follow its state now.
    ForEachChild(object.children, [](GameObject& child) { Refresh(child); });
}

// Changes only the scene pointers; moving the object between root lists is the caller's work.
void Lifecycle::SetScene(GameObject& object, Scene* scene) {
    object.scene = scene;
    for (auto& child : object.children) {
        SetScene(*child, scene);
    }
}

void Lifecycle::Destroy(GameObject& object) {
    for (auto& component : object.components) {
        // A component that never had Awake gets no OnDestroy.
        if (component->awoken) {
            Call(*component, &Component::OnDestroy, "OnDestroy");
        }
    }
    for (size_t i = 0; i < object.children.size(); ++i) {
        Destroy(*object.children[i]);
    }
}

void Lifecycle::MarkTornDown(GameObject& object) {
    object.tornDown = true;
    for (auto& child : object.children) {
        MarkTornDown(*child);
    }
}

void Lifecycle::Unregister(GameObject& object) {
    for (auto& component : object.components) {
        component->Unregister();
    }
    for (auto& child : object.children) {
        Unregister(*child);
    }
    object.Unregister();
}

void Lifecycle::TearDown(GameObject& object) {
    if (object.tornDown) {
        return;
    }
    // Must be read before the tree is marked, because IsLive is false for a torn down object.
    const bool live = IsLive(object);
    // From here on nothing new starts on the tree: no task, no delayed call, no Awake.
    MarkTornDown(object);
    if (live) {
        // Depth first: every active object below gets its OnDisable calls.
        struct Walk {
            static void Run(GameObject& node) {
                // Nothing below an inactive object is active, so the whole branch can be skipped
                // here. Destroy still visits it for OnDestroy.
                if (!node.activeInHierarchy) {
                    return;
                }
                Deactivate(node);
                ForEachChild(node.children, [](GameObject& child) { Run(child); });
            }
        };
        Walk::Run(object);
        Destroy(object);
    }
    // Comes last, so that Refs to the tree still resolve during its OnDisable and OnDestroy calls.
    Unregister(object);
}

} // namespace Engine
