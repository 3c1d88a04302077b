#pragma once

#include "engine/math/Math.h"

class btBoxShape;
class btCapsuleShape;
class btCylinderShape;
class btSphereShape;

namespace Engine {

// Bullet shapes are made once at unit size (half extents 1) and sized in place from then on,
// so that a collision object keeps its shape and nothing is allocated when an object is
// rescaled. Extents below a tenth of a millimetre are raised to that, as a zero would make
// Bullet's rescaling divide by zero.
void FitBox(btBoxShape& shape, const Vector3& halfExtents);
void FitSphere(btSphereShape& shape, float radius);
void FitCylinder(btCylinderShape& shape, float radius, float halfHeight);
// halfHeight is half the length of the straight part between the two caps.
void FitCapsule(btCapsuleShape& shape, float radius, float halfHeight);

} // namespace Engine
