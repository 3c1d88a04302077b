#include "engine/math/Math.h"

#include <cmath>

namespace Engine {
namespace {

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod can return 360 - epsilon that rounds to 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

Quaternion EulerDegrees(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, Vec3::Right);
    const Quaternion qy = glm::angleAxis(r.y, Vec3::Up);
    const Quaternion qz = glm::angleAxis(r.z, Vec3::Forward);
    return qy * qx * qz;
}

Vector3 ToEulerDegrees(const Quaternion& rotation) {
    const Quaternion q = glm::normalize(rotation);
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its entries.
    const glm::mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[column][row].
    const float sinX = -m[2][1];
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        x = std::asin(Clamp(sinX, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: z and y turn about the same axis; put it all in y.
        x = sinX > 0.0f ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

} // namespace Engine
