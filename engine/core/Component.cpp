/*
 * Hands a component's enabling to Lifecycle and its tasks and delayed calls to the runtime's task
 * runner. The runtime is reached through the owner and its scene, so GetRuntime and Time need a
 * component whose object is in a scene. StartTask and InvokeErased test the owner before going
 * there.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <cxxabi.h>
#include <typeinfo>

namespace Engine {

// Owner, life flags, tick slot and task count keep their defaults, so a copy starts unattached and
// not yet awoken.
Component::Component(const Component& other)
    : EngineObject(other), enabled(other.enabled), callbacks(other.callbacks) {}

Component::~Component() = default;

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    if (owner != nullptr) {
        Lifecycle::OnEnabledChanged(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner != nullptr && owner->ActiveInHierarchy();
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // The demangled buffer is malloc's, so it is copied before being freed; on failure the mangled
    // name serves.
    std::string result = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    return result;
}

Runtime& Component::GetRuntime() const {
    return owner->GetScene()->GetRuntime();
}

const Clock& Component::Time() const {
    return GetRuntime().GetClock();
}

void Component::StartTask(Task task) {
    if (owner == nullptr || !Lifecycle::IsLive(*owner) || !owner->ActiveInHierarchy()) {
        ReportWarning("a frame task of " + TypeName() + " was not started: its object is not active");
        return;
    }
    GetRuntime().Tasks().Start(*this, std::move(task));
}

void Component::InvokeErased(void (Component::*method)(), float delay) {
    if (owner == nullptr || !Lifecycle::IsLive(*owner)) {
        return;
    }
    Runtime& runtime = GetRuntime();
    // The due time is absolute: at game time 12.5, a delay of 0.5 gives 13.0.
    runtime.Tasks().Invoke(*this, method, runtime.GetClock().Time() + static_cast<double>(delay));
}

} // namespace Engine
