#pragma once

#include "engine/math/Math.h"

#include <cstdint>

namespace Engine {

enum class ImageShape : uint8_t {
    Solid,   // the whole rectangle
    Rounded, // a rectangle with rounded corners
    Circle,  // the largest disc centred in the rectangle
    Icon,    // a glyph of the icon font, fitted into the rectangle
};

// A filled shape drawn over an element's rectangle.
struct UiImage {
    ImageShape shape = ImageShape::Solid;
    Color tint = Colors::White;
    float cornerRadius = 0.0f; // reference pixels, for Rounded
    char32_t icon = 0;         // the icon font's codepoint (IconCodepoint), for Icon
    // The share shown from the left edge, 0..1: progress and timer bars.
    float fill = 1.0f;
};

} // namespace Engine
