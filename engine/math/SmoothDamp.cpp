#include "engine/math/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// The closed form of a critically damped spring over one step, with e^-x replaced by the
// rational approximation from Game Programming Gems 4 (exact to well under 0.1 % for the
// x of a frame). Works the same on floats and vectors.
struct SpringStep {
    float omega;
    float decay;

    SpringStep(float smoothTime, float deltaTime) : omega(2.0f / std::max(0.0001f, smoothTime)) {
        const float x = omega * deltaTime;
        decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    }

    // Takes the step from a point at offset change from the target; returns the new offset.
    template <class Value>
    Value Advance(const Value& change, Value& velocity, float deltaTime) const {
        const Value pull = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * pull) * decay;
        return (change + pull) * decay;
    }
};

float MaxLag(float smoothTime, float maxSpeed) {
    return maxSpeed * std::max(0.0001f, smoothTime);
}

} // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (deltaTime <= 0.0f) {
        return current;
    }
    const SpringStep step(smoothTime, deltaTime);
    const float maxLag = MaxLag(smoothTime, maxSpeed);
    const float change = Clamp(current - target, -maxLag, maxLag);
    // With a limited lag the spring chases a point that far from current, not the target.
    const float chased = current - change;
    float output = chased + step.Advance(change, velocity, deltaTime);
    // The approximation can step past a still target: land on it and stop there.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    if (deltaTime <= 0.0f) {
        return current;
    }
    const SpringStep step(smoothTime, deltaTime);
    const float maxLag = MaxLag(smoothTime, maxSpeed);
    Vector3 change = current - target;
    const float lagSquared = glm::dot(change, change);
    if (lagSquared > maxLag * maxLag) {
        change *= maxLag / std::sqrt(lagSquared);
    }
    const Vector3 chased = current - change;
    Vector3 output = chased + step.Advance(change, velocity, deltaTime);
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Vec3::Zero;
    }
    return output;
}

} // namespace Engine
