/*
 * Stores new dimensions and passes each change on through SettingsChanged; SetDimensions leaves
 * that to SetCenter, so shape and centre cause one refresh.
 */
#include "engine/physics/AxialCollider.h"

namespace Engine {

void AxialCollider::SetRadius(float value) {
    dimensions.radius = value;
    SettingsChanged();
}

void AxialCollider::SetHeight(float value) {
    dimensions.height = value;
    SettingsChanged();
}

void AxialCollider::SetDimensions(const AxialShape& shape, const Vector3& shapeCenter) {
    dimensions = shape;
    SetCenter(shapeCenter);
}

} // namespace Engine
