#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A box of the given full size per axis; in the world its size is scaled per axis by the
// object's lossy scale.
class BoxCollider final : public Behaviour<BoxCollider, Collider> {
public:
    explicit BoxCollider(const Vector3& boxSize = Vec3::One, const Vector3& boxCenter = Vec3::Zero);

    const Vector3& Size() const { return size; }
    void SetSize(const Vector3& value);

private:
    std::unique_ptr<btCollisionShape> CreateShape() const override;
    void SizeShape(btCollisionShape& shape, const Vector3& absScale) const override;
    Vector3 ClosestPointInShape(const Vector3& local, const Vector3& absScale) const override;

    Vector3 HalfExtents(const Vector3& absScale) const { return glm::abs(size) * absScale * 0.5f; }

    Vector3 size;
};

} // namespace Engine
