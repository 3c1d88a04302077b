#pragma once

#include "engine/physics/AxialCollider.h"

namespace Engine {

// A flat-ended cylinder along one object axis (a saw blade is a short one): height is its
// full length. Its scaled size follows AxialShape::ScaledBy.
class CylinderCollider final : public Behaviour<CylinderCollider, AxialCollider> {
public:
    explicit CylinderCollider(float cylinderRadius = 0.5f, float cylinderHeight = 2.0f,
                              ShapeAxis cylinderAxis = ShapeAxis::Y,
                              const Vector3& cylinderCenter = Vec3::Zero);

private:
    std::unique_ptr<btCollisionShape> CreateShape() const override;
    void SizeShape(btCollisionShape& shape, const Vector3& absScale) const override;
    Vector3 ClosestPointInShape(const Vector3& local, const Vector3& absScale) const override;
};

} // namespace Engine
