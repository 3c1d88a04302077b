#pragma once

#include "engine/physics/AxialShape.h"
#include "engine/physics/Collider.h"

namespace Engine {

// What the round colliders with an axis (capsule, cylinder) share: their radius, height and
// axis, and resizing their Bullet shape when one of them changes.
class AxialCollider : public Collider {
public:
    float Radius() const { return dimensions.radius; }
    void SetRadius(float value);
    float Height() const { return dimensions.height; }
    void SetHeight(float value);
    // Chosen when the collider is made: the Bullet shape is built for one axis.
    ShapeAxis Axis() const { return dimensions.axis; }

protected:
    void SetDimensions(const AxialShape& shape, const Vector3& shapeCenter);

    AxialShape dimensions;
};

} // namespace Engine
