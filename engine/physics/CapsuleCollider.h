#pragma once

#include "engine/physics/AxialShape.h"
#include "engine/physics/Collider.h"

namespace Engine {

// A capsule along one object axis: height is the full length, caps included (a height
// below twice the radius gives a ball). Its scaled size follows AxialShape::ScaledBy.
class CapsuleCollider final : public Behaviour<CapsuleCollider, Collider> {
public:
    explicit CapsuleCollider(float capsuleRadius = 0.5f, float capsuleHeight = 2.0f,
                             ShapeAxis capsuleAxis = ShapeAxis::Y, const Vector3& capsuleCenter = Vec3::Zero);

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

    struct Segment {
        float radius;
        float halfLength; // of the straight part between the caps' centres
    };
    Segment ScaledSegment(const Vector3& absScale) const;

    AxialShape dimensions;
};

} // namespace Engine
