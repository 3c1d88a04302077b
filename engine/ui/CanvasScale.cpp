/*
 * Fits the reference layout with one uniform scale: a 540 by 1200 window gives min(0.5, 0.625) =
 * 0.5 and a canvas of 1080 by 2400.
 */
#include "engine/ui/CanvasScale.h"

#include <algorithm>

namespace Engine {

UiPlacement CanvasPlacement(const Vector2& window) {
    // Negating the whole test sends NaN sizes this way too, before anything is divided.
    if (!(window.x > 0.0f && window.y > 0.0f)) {
        return {Vector2{0.0f, 0.0f}, ReferenceCanvasSize, Vector2{0.0f, 0.0f}};
    }
    const float scale = std::min(window.x / ReferenceCanvasSize.x, window.y / ReferenceCanvasSize.y);
    return {Vector2{0.0f, 0.0f}, window / scale, Vector2{scale, scale}};
}

} // namespace Engine
