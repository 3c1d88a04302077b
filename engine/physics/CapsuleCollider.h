#pragma once

#include "engine/physics/AxialCollider.h"

namespace Engine {

// A capsule along one object axis: height is the full length, caps included (a height
// below twice the radius gives a ball). Its scaled size follows AxialShape::ScaledBy.
class CapsuleCollider final : public Behaviour<CapsuleCollider, AxialCollider> {
public:
    explicit CapsuleCollider(float capsuleRadius = 0.5f, float capsuleHeight = 2.0f,
                             ShapeAxis capsuleAxis = ShapeAxis::Y, const Vector3& capsuleCenter = Vec3::Zero);

private:
    std::unique_ptr<btCollisionShape> CreateShape() const override;
    void SizeShape(btCollisionShape& shape, const Vector3& absScale) const override;
    Vector3 ClosestPointInShape(const Vector3& local, const Vector3& absScale) const override;

    struct Segment {
        float radius;
        float halfLength; // of the straight part between the caps' centres
    };
    Segment ScaledSegment(const Vector3& absScale) const;
};

} // namespace Engine
