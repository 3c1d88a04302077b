#pragma once

#include "engine/math/Math.h"
#include "engine/ui/FontRole.h"

#include <cstdint>
#include <string>

namespace Engine {

enum class HorizontalAlign : uint8_t { Left, Center, Right };
enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

// Text drawn in an element's rectangle. Lines break at '\n' only.
struct UiLabel {
    std::string text;
    FontRole font = FontRole::Label;
    float size = 48.0f; // the font's pixel size in reference pixels
    Color color = Colors::White;
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
};

} // namespace Engine
