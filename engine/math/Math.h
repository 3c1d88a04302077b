#pragma once

// The vector, quaternion and colour types the game uses. The world is y up with the
// track along +z; seen from behind the ball, +x is to the right.

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// RGBA, four floats 0 … 1.
using Color = glm::vec4;

namespace Vec3 {
inline constexpr Vector3 Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 One{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Right{1.0f, 0.0f, 0.0f};
} // namespace Vec3

namespace Colors {
inline constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
} // namespace Colors

inline constexpr Quaternion IdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

inline float Clamp(float value, float low, float high) {
    return std::clamp(value, low, high);
}
inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Linear blend with the factor limited to 0 … 1; exactly a at 0 and exactly b at 1.
template <class T>
T Lerp(const T& a, const T& b, float t) {
    const float f = Clamp01(t);
    return a * (1.0f - f) + b * f;
}

// Rotation from Euler angles in degrees, applied z first, then x, then y (yaw outermost),
// so that x tilts the forward axis down and y turns it to the right.
Quaternion EulerDegrees(const Vector3& degrees);

// The inverse of EulerDegrees, each angle in [0, 360).
Vector3 ToEulerDegrees(const Quaternion& rotation);

} // namespace Engine
