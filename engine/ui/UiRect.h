#pragma once

#include "engine/math/Math.h"
#include "engine/ui/Rect2.h"

namespace Engine {

// Where an element sits in its parent, in the units of the parent (reference pixels of the
// 1080 × 1920 portrait layout at the canvas).
struct UiRect {
    // Corners of the anchored span, 0..1 of the parent's rectangle.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The point of its own rectangle (0..1) that the anchored position places; scaling is about it.
    Vector2 pivot{0.5f, 0.5f};
    // The pivot's offset from the anchors' reference point (the span's point at the pivot).
    Vector2 anchoredPosition{0.0f, 0.0f};
    // The size when the anchors meet; with anchors apart, what is added to the anchored span.
    Vector2 size{100.0f, 100.0f};
    // Scales the element and everything in it about the pivot.
    Vector2 scale{1.0f, 1.0f};
};

// An element's place on the screen. Its children lay out in its unscaled size, then take its
// scale.
struct UiPlacement {
    Vector2 origin{0.0f, 0.0f}; // screen position of the rectangle's lower-left corner
    Vector2 size{0.0f, 0.0f};   // in its own units
    Vector2 scale{1.0f, 1.0f};  // screen pixels per unit of its own

    // The screen point of a point of its rectangle given as 0..1 of it.
    Vector2 PointAt(const Vector2& fraction) const { return origin + size * fraction * scale; }
    Rect2 ScreenRect() const;
};

// The placement of an element with rect inside parent.
UiPlacement Place(const UiPlacement& parent, const UiRect& rect);

} // namespace Engine
