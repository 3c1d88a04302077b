#pragma once

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace Velmora::Bench {

// The engine with a physics world stepped by its frame loop and installed for the queries,
// wired the way the game's host wires them.
class PhysicsRuntime {
public:
    PhysicsRuntime() { runtime.AddSystem(physics); }
    PhysicsRuntime(const PhysicsRuntime&) = delete;
    PhysicsRuntime& operator=(const PhysicsRuntime&) = delete;
    ~PhysicsRuntime() {
        runtime.Scenes().UnloadActive();
        runtime.RemoveSystem(physics);
    }

    Engine::Runtime runtime;
    Engine::PhysicsWorld physics;
    Engine::BackendSlot<Engine::PhysicsWorld>::Scope installed = Engine::Physics::Use(physics);
};

} // namespace Velmora::Bench
