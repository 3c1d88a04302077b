#pragma once

#include "engine/ui/UiRect.h"

namespace Engine {

// The portrait layout every screen is made for, in reference pixels.
inline constexpr Vector2 ReferenceCanvasSize{1080.0f, 1920.0f};

// The canvas's own placement in a window of window pixels: the reference layout fitted inside
// (the smaller of the two ratios, so nothing is stretched), spread over the whole window so
// that elements anchored to an edge keep to that edge. Its size is then at least the reference
// in both directions, so a layout made for the reference stays on screen in any shape of
// window. A window with no area (minimised) places everything at its origin.
UiPlacement CanvasPlacement(const Vector2& window);

} // namespace Engine
