/*
 * Converts vectors, rotations and placements between the engine's math types and Bullet's,
 * component by component.
 */
#pragma once

#include "engine/math/Math.h"

#include <LinearMath/btTransform.h>

namespace Engine {

inline btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// The engine's quaternion is built with w first, Bullet's with w last.
inline Quaternion FromBullet(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

} // namespace Engine
