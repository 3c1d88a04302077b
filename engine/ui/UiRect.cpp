/*
 * Places an anchored rectangle within its parent and works out the screen bounds of a placement.
 */
#include "engine/ui/UiRect.h"

#include <glm/common.hpp>

namespace Engine {

Rect2 UiPlacement::ScreenRect() const {
    // A negative scale mirrors the rectangle: its corners still bound it.
    const Vector2 far = origin + size * scale;
    return {glm::min(origin, far), glm::max(origin, far)};
}

UiPlacement Place(const UiPlacement& parent, const UiRect& rect) {
    const Vector2 spanMin = parent.size * rect.anchorMin;
    const Vector2 spanMax = parent.size * rect.anchorMax;
    const Vector2 pivotInParent = spanMin + (spanMax - spanMin) * rect.pivot + rect.anchoredPosition;
    UiPlacement placed;
    placed.size = spanMax - spanMin + rect.size;
    placed.scale = parent.scale * rect.scale;
    // Stepping back by the scaled pivot keeps the pivot still: in an unscaled parent 200 wide at
    // 0, a centred child 100 wide starts at 50, or at 0 with scale 2.
    placed.origin = parent.origin + pivotInParent * parent.scale - placed.size * rect.pivot * placed.scale;
    return placed;
}

} // namespace Engine
