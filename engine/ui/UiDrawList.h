#pragma once

#include "engine/math/Math.h"
#include "engine/ui/Rect2.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

enum class QuadShape : uint8_t {
    Solid,   // the whole rectangle
    Rounded, // rounded corners of cornerRadius
    Circle,  // the disc filling the (square) rectangle
    Glyph,   // coverage from the glyph atlas at uv
};

// One quad of the UI, ready for a pass that draws them all in one instanced call.
struct UiQuad {
    Rect2 rect;                  // screen pixels, origin bottom-left
    Rect2 uv;                    // for Glyph: atlas coordinates at rect.min and at rect.max
    Rect2 clip;                  // the part of the screen the quad may cover
    Color color = Colors::White; // straight alpha, the elements' opacity included
    float cornerRadius = 0.0f;   // pixels, for Rounded
    QuadShape shape = QuadShape::Solid;
};

// The quads of the screens on show, in drawing order (later over earlier). Its capacity is
// kept from frame to frame.
class UiDrawList {
public:
    void Clear() { quads.clear(); }
    // Adds quad unless it is wholly transparent or outside its clip.
    void Add(const UiQuad& quad);
    std::span<const UiQuad> Quads() const { return quads; }

private:
    std::vector<UiQuad> quads;
};

} // namespace Engine
