#pragma once

#include "engine/math/Math.h"

namespace Engine {

struct Explosion {
    float force = 0.0f;
    Vector3 position = Vec3::Zero;
    float radius = 0.0f;
    // How far below position the push seems to come from, which throws bodies upwards.
    float upwardsModifier = 0.0f;
};

// The force an explosion puts on a body whose shape comes closest to it at closestPoint and
// whose centre of mass is at bodyCenter: explosion.force × (1 − distance / radius) for a
// distance (position to closestPoint) within the radius, nothing beyond it; the full force
// whatever the distance when the radius is not positive. It points from the explosion
// position lowered by the upwards modifier to the body's centre, straight up when the two
// coincide.
Vector3 ExplosionForce(const Explosion& explosion, const Vector3& closestPoint, const Vector3& bodyCenter);

} // namespace Engine
