#pragma once

#include "engine/physics/AxialShape.h"
#include "engine/physics/Collider.h"

namespace Engine {

// A flat-ended cylinder along one object axis (a saw blade is a short one): height is its
// full length. Its scaled size follows AxialShape::ScaledBy.
class CylinderCollider final : public Behaviour<CylinderCollider, Collider> {
public:
    explicit CylinderCollider(float cylinderRadius = 0.5f, float cylinderHeight = 2.0f,
                              ShapeAxis cylinderAxis = ShapeAxis::Y,
                              const Vector3& cylinderCenter = Vec3::Zero);

    float Radius() const { return dimensions.radius; }
    void SetRadius(float value);
    float Height() const { return dimensions.height; }
    void SetHeight(float value);
    // Chosen when the collider is made: the Bullet shape is built for one axis.
    ShapeAxis Axis() const { return dimensions.axis; }

private:
    std::unique_ptr<btCollisionShape> CreateShape() const override;
    void SizeShape(btCollisionShape& shape, const Vector3& absScale) const override;
    Vector3 ClosestPointInShape(const Vector3& local, const Vector3& absScale) const override;

    AxialShape dimensions;
};

} // namespace Engine
