#pragma once

#include "engine/math/Math.h"

#include <optional>

namespace Velmora {

// How freed bricks fly, land and come to rest, from the content (ingame.json).
struct BrickFlightSettings {
    // Share of its landing speed a brick bounces back with, and the track's sliding friction.
    float restitution = 0.2f;
    float friction = 0.6f;
    // Share of the explosion's turning push (its force acting on the brick's near face) that
    // spins the brick; the rest would spin it faster than bricks are seen to tumble.
    float spinShare = 0.25f;
    // Share of its speed and spin a brick loses per second.
    float damping = 0.1f;
    // A brick on the floor that moves slower than this (units and radians per second) for
    // restSeconds comes to rest and is no longer moved.
    float restSpeed = 0.3f;
    float restSeconds = 0.3f;
};

template <class Visitor>
void Visit(BrickFlightSettings& settings, Visitor& visit) {
    visit("restitution", settings.restitution);
    visit("friction", settings.friction);
    visit("spinShare", settings.spinShare);
    visit("damping", settings.damping);
    visit("restSpeed", settings.restSpeed);
    visit("restSeconds", settings.restSeconds);
}

// One freed brick in flight: a solid box under gravity that lands on the floor below it,
// bounces, slides and tumbles there, and comes to rest. Bricks pass through one another: a
// burst wall's bricks fly apart, and leaving their few touches out keeps a flying wall as
// cheap as a few dozen boxes' arithmetic.
struct BrickBody {
    Engine::Vector3 position{0.0f};
    Engine::Quaternion rotation = Engine::IdentityRotation;
    Engine::Vector3 halfExtents{0.5f};
    float mass = 1.0f;
    Engine::Vector3 velocity{0.0f};
    Engine::Vector3 spin{0.0f}; // angular velocity, radians per second about the world axes
    float stillSeconds = 0.0f;  // how long it has lain slower than the rest speed
    bool resting = false;
};

// A force acting at a point of the brick for seconds: its whole linear push, and spinShare of
// its turn about the centre.
void Push(BrickBody& brick, const Engine::Vector3& force, const Engine::Vector3& at, float seconds,
          const BrickFlightSettings& settings);

// One step of seconds under gravity; floorTop is the height of the floor under the brick, if
// there is one. A brick on the floor slow for long enough comes to rest (and stays so).
void Fly(BrickBody& brick, std::optional<float> floorTop, float seconds, const BrickFlightSettings& settings);

} // namespace Velmora
