#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Velmora {

// Circles its object round a point at a height, always looking at the point: the design view's
// slow turn round a tile, so that every side of it comes into view.
class OrbitCamera : public Engine::Behaviour<OrbitCamera> {
public:
    struct Settings {
        Engine::Vector3 center{0.0f};
        float radius = 20.0f;
        float height = 12.0f;
        float degreesPerSecond = 10.0f;
        // Where the turn begins: 0 looks down +z from behind the point, as the game's camera does.
        float startDegrees = 0.0f;
    };

    OrbitCamera() = default;
    explicit OrbitCamera(const Settings& orbit) : settings(orbit), degrees(orbit.startDegrees) {}

protected:
    void Awake() override { Place(); }
    void LateUpdate() override;

private:
    void Place();

    Settings settings{};
    float degrees = 0.0f;
};

} // namespace Velmora
