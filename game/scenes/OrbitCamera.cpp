/*
 * Advances one yaw angle by the frame time and works out the whole pose from it, so no error in
 * position builds up from turn to turn.
 */
#include "game/scenes/OrbitCamera.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

#include <cmath>
#include <numbers>

namespace Velmora {

void OrbitCamera::LateUpdate() {
    degrees = std::fmod(degrees + settings.degreesPerSecond * Time().DeltaTime(), 360.0f);
    Place();
}

void OrbitCamera::Place() {
    constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
    // Turning right by `degrees` from +z, as the Euler yaw does.
    const Engine::Vector3 facing{std::sin(degrees * toRadians), 0.0f, std::cos(degrees * toRadians)};
    Object().SetPosition(settings.center - facing * settings.radius + Engine::Vec3::Up * settings.height);
    // Radius 20 and height 12 give atan2(12, 20), about 31 degrees down, which points at the
    // center.
    const float pitch = std::atan2(settings.height, settings.radius) / toRadians;
    Object().SetLocalEulerAngles({pitch, degrees, 0.0f});
}

} // namespace Velmora
