#pragma once

#include "engine/math/Math.h"
#include "engine/ui/FontRole.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

enum class HorizontalAlign : uint8_t { Left, Center, Right };
enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

// A darker copy of a label's text drawn under it, so that light text reads on any background:
// moved by offset (a drop shadow) and, with an outline, repeated on the eight places around
// that one, outline reference pixels away along each axis (best in an opaque colour, which the
// copies do not darken where they overlap). A text whose colour stands apart more from the
// alternative colour takes that one instead: a light outline for dark text.
struct TextShadow {
    Color color{0.0f, 0.0f, 0.0f, 0.45f};
    Vector2 offset{0.0f, -4.0f}; // reference pixels
    float outline = 0.0f;
    std::optional<Color> alternativeColor = std::nullopt;
};

// Text drawn in an element's rectangle. Lines break at '\n' only.
struct UiLabel {
    std::string text;
    FontRole font = FontRole::Label;
    float size = 48.0f; // the font's pixel size in reference pixels
    Color color = Colors::White;
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    std::optional<TextShadow> shadow = std::nullopt;
    // A one-line text wider than the element is cut to fit, with an ellipsis at its end.
    bool ellipsis = false;
    // The text keeps this far inside the element's rectangle on each side (reference pixels).
    Vector2 padding{0.0f, 0.0f};
    // The text is drawn smaller (never larger) where it would not fit the padded rectangle,
    // its shadow with it: a long number in a small circle.
    bool shrinkToFit = false;
};

} // namespace Engine
