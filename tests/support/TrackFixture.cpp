/*
 * Moves the test along: a component rolls its object forward, a physics world joins the runtime's
 * systems for as long as its holder lives, and sound clips are picked out of logged events.
 */
#include "tests/support/TrackFixture.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace Velmora::Testing {

void ForwardMover::Update() {
    Object().SetPosition(Object().Position() + Engine::Vec3::Forward * (speed * Time().DeltaTime()));
}

InstalledPhysics::InstalledPhysics(Engine::Runtime& host) : runtime(host) {
    runtime.AddSystem(world);
}

InstalledPhysics::~InstalledPhysics() {
    runtime.RemoveSystem(world);
}

// The target counts on from steps already taken; a frame taking several may overshoot it.
void InstalledPhysics::StepPhysics(int steps, float frameSeconds) {
    const int64_t target = runtime.PhysicsStepCount() + steps;
    while (runtime.PhysicsStepCount() < target) {
        runtime.Step(frameSeconds);
    }
}

std::vector<std::string> SoundClips(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> clips;
    for (const nlohmann::json& event : events) {
        if (event.at("event") == "sound") {
            clips.push_back(event.at("clip").get<std::string>());
        }
    }
    return clips;
}

} // namespace Velmora::Testing
