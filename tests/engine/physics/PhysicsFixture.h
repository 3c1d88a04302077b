#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

namespace Engine::Testing {

// A running engine whose frame loop steps an installed physics world. The world goes
// before the runtime, so the scene's components outlive it.
class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() { runtime.AddSystem(world); }
    ~PhysicsTest() override { runtime.RemoveSystem(world); }

    GameObject& Place(std::string name, const Vector3& position) {
        GameObject& object = runtime.CreateObject(std::move(name));
        object.SetPosition(position);
        return object;
    }

    // Runs frames until the given number of physics steps has been taken.
    void StepPhysics(int steps = 1) {
        const int64_t target = runtime.PhysicsStepCount() + steps;
        while (runtime.PhysicsStepCount() < target) {
            Step();
        }
    }

    // The colliders touching a tiny ball at point.
    std::vector<Collider*> At(const Vector3& point, uint32_t layerMask = LayerMask::Everything) {
        std::vector<Collider*> found;
        Physics::OverlapSphere(point, 0.001f, layerMask, found);
        return found;
    }

    PhysicsWorld world;
    BackendSlot<PhysicsWorld>::Scope installed = Physics::Use(world);
};

} // namespace Engine::Testing
