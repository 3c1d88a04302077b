#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A ball; in the world its radius is scaled by the largest axis of the object's lossy scale.
class SphereCollider final : public Behaviour<SphereCollider, Collider> {
public:
    explicit SphereCollider(float sphereRadius = 0.5f, const Vector3& sphereCenter = Vec3::Zero);

    float Radius() const { return radius; }
    void SetRadius(float value);

private:
    std::unique_ptr<btCollisionShape> CreateShape() const override;
    void SizeShape(btCollisionShape& shape, const Vector3& absScale) const override;
    Vector3 ClosestPointInShape(const Vector3& local, const Vector3& absScale) const override;

    float ScaledRadius(const Vector3& absScale) const;

    float radius;
};

} // namespace Engine
