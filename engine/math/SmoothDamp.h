#pragma once

#include "engine/math/Math.h"

#include <limits>

namespace Engine {

// Moves current towards target like a critically damped spring that takes about smoothTime
// seconds to get there, without overshooting a still target. velocity is the spring's
// running velocity: keep it between calls (start it at zero). maxSpeed limits how far
// behind the target current may lag, and so the speed. A step of zero deltaTime changes
// neither the value nor the velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());

// The same along the straight line to target; maxSpeed limits the length of the lag.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());

} // namespace Engine
