#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"

#include <concepts>

namespace Velmora {

// The registry's hold on one service: a checked handle to the component that provides it,
// so a destroyed service is never handed out. It keeps the component's own type only as a
// cast, which stays right when the registry is copied with its hierarchy.
template <class Service>
class ServiceRef {
public:
    ServiceRef() = default;
    template <class T>
    requires std::derived_from<T, Service> && std::derived_from<T, Engine::Component>
    ServiceRef(Engine::Ref<T> provider)
        : component(provider),
          asService([](Engine::Component& c) -> Service& { return static_cast<T&>(c); }) {}

    // The service, or fallback when there is none or it has gone.
    Service& Or(Service& fallback) const {
        Engine::Component* provider = component.Get();
        return provider != nullptr ? asService(*provider) : fallback;
    }

private:
    Engine::Ref<Engine::Component> component;
    Service& (*asService)(Engine::Component&) = nullptr;
};

} // namespace Velmora
