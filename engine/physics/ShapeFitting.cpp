#include "engine/physics/ShapeFitting.h"

#include "engine/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace Engine {
namespace {

constexpr float MinimumExtent = 1e-4f;
// Bullet's usual margin; thin shapes get a smaller one so that it stays inside them.
constexpr float DefaultMargin = 0.04f;

btVector3 Clamped(const btVector3& extents) {
    return {std::max(extents.x(), MinimumExtent), std::max(extents.y(), MinimumExtent),
            std::max(extents.z(), MinimumExtent)};
}

btVector3 AlongAxis(int axis, float along, float across) {
    btVector3 extents(across, across, across);
    extents[axis] = along;
    return extents;
}

// Boxes and cylinders keep their outer size through margin changes; the unit shape scaled by
// the extents is the sized shape.
template <class Shape>
void FitWithMargin(Shape& shape, const btVector3& halfExtents) {
    const btVector3 extents = Clamped(halfExtents);
    shape.setMargin(std::min(DefaultMargin, 0.1f * extents[extents.minAxis()]));
    shape.setLocalScaling(extents);
}

} // namespace

void FitBox(btBoxShape& shape, const Vector3& halfExtents) {
    FitWithMargin(shape, ToBullet(halfExtents));
}

void FitSphere(btSphereShape& shape, float radius) {
    shape.setUnscaledRadius(std::max(radius, MinimumExtent));
}

void FitCylinder(btCylinderShape& shape, float radius, float halfHeight) {
    FitWithMargin(shape, AlongAxis(shape.getUpAxis(), halfHeight, radius));
}

void FitCapsule(btCapsuleShape& shape, float radius, float halfHeight) {
    // A capsule is all margin: scaling the unit capsule sets radius and half height directly.
    shape.setLocalScaling(Clamped(AlongAxis(shape.getUpAxis(), halfHeight, radius)));
}

} // namespace Engine
