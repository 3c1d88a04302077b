/*
 * Takes the push's strength from the shape's closest point but its direction from the body's
 * centre.
 */
#include "engine/physics/ExplosionForce.h"

namespace Engine {

Vector3 ExplosionForce(const Explosion& explosion, const Vector3& closestPoint, const Vector3& bodyCenter) {
    float strength = explosion.force;
    if (explosion.radius > 0.0f) {
        const float distance = glm::length(closestPoint - explosion.position);
        if (distance >= explosion.radius) {
            return Vec3::Zero;
        }
        // Force 100 and radius 10 at distance 4 give 100 × 0.6 = 60; the check above keeps the
        // factor positive.
        strength *= 1.0f - distance / explosion.radius;
    }
    const Vector3 from = explosion.position - Vec3::Up * explosion.upwardsModifier;
    const Vector3 away = bodyCenter - from;
    const float length = glm::length(away);
    return strength * (length > 0.0f ? away / length : Vec3::Up);
}

} // namespace Engine
