#pragma once

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/IngameFixture.h"

#include <string>
#include <vector>

namespace Velmora::Testing {

// Stands in for the player's controls: rolls its object straight ahead at a constant speed.
class ForwardMover : public Engine::Behaviour<ForwardMover> {
public:
    explicit ForwardMover(float unitsPerSecond) : speed(unitsPerSecond) {}

protected:
    void Update() override;

private:
    float speed;
};

// A physics world stepped by the runtime's frame loop and installed for the queries while it
// lives. Declared after the runtime, it goes first.
class InstalledPhysics {
public:
    explicit InstalledPhysics(Engine::Runtime& host);
    ~InstalledPhysics();
    InstalledPhysics(const InstalledPhysics&) = delete;
    InstalledPhysics& operator=(const InstalledPhysics&) = delete;

    // Runs frames of frameSeconds until the given number of physics steps has been taken.
    void StepPhysics(int steps, float frameSeconds);
    const Engine::PhysicsWorld& World() const { return world; }

private:
    Engine::Runtime& runtime;
    Engine::PhysicsWorld world;
    Engine::BackendSlot<Engine::PhysicsWorld>::Scope installed = Engine::Physics::Use(world);
};

// The clips of the sound events, in order.
std::vector<std::string> SoundClips(const std::vector<nlohmann::json>& events);

// The Ingame fixture with physics: the pieces' queries find the player's ball.
class TrackFixture : public IngameFixture {
protected:
    void StepPhysics(int steps = 1) { physics.StepPhysics(steps, FrameSeconds); }
    std::vector<std::string> Sounds() const { return SoundClips(Events("sound")); }

    InstalledPhysics physics{runtime};
};

} // namespace Velmora::Testing
