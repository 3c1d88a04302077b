#include "game/levelplay/BrickFlight.h"

#include "engine/physics/PhysicsWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <array>

namespace Velmora {
namespace {

using Engine::Vector3;

// Slower landings than this do not bounce: a brick lying on the floor would hop for ever.
constexpr float bounceSpeed = 1.0f;

// The inverse of the brick's inertia about its centre, in world axes.
glm::mat3 InverseInertia(const BrickBody& brick) {
    const Vector3 h2 = brick.halfExtents * brick.halfExtents;
    const Vector3 inertia = brick.mass / 3.0f * Vector3(h2.y + h2.z, h2.x + h2.z, h2.x + h2.y);
    const glm::mat3 turn = glm::mat3_cast(brick.rotation);
    const glm::mat3 inverse(Vector3(1.0f / inertia.x, 0.0f, 0.0f), Vector3(0.0f, 1.0f / inertia.y, 0.0f),
                            Vector3(0.0f, 0.0f, 1.0f / inertia.z));
    return turn * inverse * glm::transpose(turn);
}

// How far an impulse along direction, at arm from the centre, changes that point's speed.
float InverseMassAlong(const BrickBody& brick, const glm::mat3& inverseInertia, const Vector3& arm,
                       const Vector3& direction) {
    return 1.0f / brick.mass +
           glm::dot(direction, glm::cross(inverseInertia * glm::cross(arm, direction), arm));
}

void ApplyImpulse(BrickBody& brick, const glm::mat3& inverseInertia, const Vector3& arm,
                  const Vector3& impulse) {
    brick.velocity += impulse / brick.mass;
    brick.spin += inverseInertia * glm::cross(arm, impulse);
}

// The corners below the floor push the brick back up and rub along it: the brick is lifted
// out by the deepest, then each takes an impulse that stops it sinking (bouncing a hard
// landing) and one of friction against its sliding. True when the brick touches the floor.
bool Land(BrickBody& brick, float floorTop, const BrickFlightSettings& settings) {
    if (brick.position.y - glm::length(brick.halfExtents) > floorTop) {
        return false; // no corner reaches that far down
    }
    const glm::mat3 turn = glm::mat3_cast(brick.rotation);
    std::array<Vector3, 8> arms;
    size_t touching = 0;
    float deepest = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign((corner & 1) != 0 ? 1.0f : -1.0f, (corner & 2) != 0 ? 1.0f : -1.0f,
                           (corner & 4) != 0 ? 1.0f : -1.0f);
        const Vector3 arm = turn * (brick.halfExtents * sign);
        const float depth = floorTop - (brick.position.y + arm.y);
        if (depth > 0.0f) {
            arms[touching++] = arm;
            deepest = std::max(deepest, depth);
        }
    }
    if (touching == 0) {
        return false;
    }
    brick.position.y += deepest;
    const glm::mat3 inverseInertia = InverseInertia(brick);
    for (size_t i = 0; i < touching; ++i) {
        const Vector3& arm = arms[i];
        const Vector3 pointVelocity = brick.velocity + glm::cross(brick.spin, arm);
        if (pointVelocity.y >= 0.0f) {
            continue;
        }
        const float bounce = -pointVelocity.y > bounceSpeed ? settings.restitution : 0.0f;
        const float normal = -(1.0f + bounce) * pointVelocity.y /
                             InverseMassAlong(brick, inverseInertia, arm, Engine::Vec3::Up);
        ApplyImpulse(brick, inverseInertia, arm, Engine::Vec3::Up * normal);

        Vector3 sliding = brick.velocity + glm::cross(brick.spin, arm);
        sliding.y = 0.0f;
        const float slidingSpeed = glm::length(sliding);
        if (slidingSpeed > 1e-6f) {
            const Vector3 along = sliding / slidingSpeed;
            const float stop = slidingSpeed / InverseMassAlong(brick, inverseInertia, arm, along);
            ApplyImpulse(brick, inverseInertia, arm, -along * std::min(stop, settings.friction * normal));
        }
    }
    return true;
}

} // namespace

void Push(BrickBody& brick, const Vector3& force, const Vector3& at, float seconds,
          const BrickFlightSettings& settings) {
    brick.resting = false;
    brick.stillSeconds = 0.0f;
    const Vector3 impulse = force * seconds;
    brick.velocity += impulse / brick.mass;
    brick.spin += settings.spinShare * (InverseInertia(brick) * glm::cross(at - brick.position, impulse));
}

void Fly(BrickBody& brick, std::optional<float> floorTop, float seconds,
         const BrickFlightSettings& settings) {
    if (brick.resting) {
        return;
    }
    brick.velocity += Engine::PhysicsWorld::Gravity * seconds;
    const float kept = std::max(0.0f, 1.0f - settings.damping * seconds);
    brick.velocity *= kept;
    brick.spin *= kept;
    brick.position += brick.velocity * seconds;
    // A step turns a brick a few degrees: the first-order turn, brought back to a unit by a
    // Newton step, whose error the next step takes off again.
    const Engine::Quaternion turning(0.0f, brick.spin.x, brick.spin.y, brick.spin.z);
    const Engine::Quaternion turned = brick.rotation + (turning * brick.rotation) * (0.5f * seconds);
    brick.rotation = turned * (0.5f * (3.0f - glm::dot(turned, turned)));

    const bool onFloor = floorTop.has_value() && Land(brick, *floorTop, settings);
    const bool slow =
        glm::length(brick.velocity) < settings.restSpeed && glm::length(brick.spin) < settings.restSpeed;
    brick.stillSeconds = onFloor && slow ? brick.stillSeconds + seconds : 0.0f;
    if (brick.stillSeconds >= settings.restSeconds) {
        brick.resting = true;
        brick.velocity = Engine::Vec3::Zero;
        brick.spin = Engine::Vec3::Zero;
    }
}

} // namespace Velmora
