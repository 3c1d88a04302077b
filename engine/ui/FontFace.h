#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <span>
#include <stdexcept>

namespace Engine {

// A font that cannot be found or read; the message names the file.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A face's vertical measures at one pixel size, in pixels from the baseline (y up).
struct FontMetrics {
    float ascender = 0.0f;
    float descender = 0.0f; // below the baseline: negative
    float lineHeight = 0.0f;
};

// One rasterised glyph: 8-bit coverage rows, top row first.
struct GlyphBitmap {
    float advance = 0.0f;       // pixels to the next pen position
    Vector2 offset{0.0f, 0.0f}; // from the pen on the baseline to the bitmap's lower-left corner
    int width = 0;
    int height = 0;
    int pitch = 0; // bytes from one row to the next
    std::span<const uint8_t> pixels;
};

// A font's rasteriser. Sizes are whole pixels (the em's height).
class FontFace {
public:
    virtual ~FontFace() = default;
    virtual FontMetrics Metrics(int pixelSize) = 0;
    virtual bool HasGlyph(char32_t codepoint) const = 0;
    // The pair's kerning in pixels (0 when the font has none).
    virtual float Kerning(char32_t left, char32_t right, int pixelSize) = 0;
    // The glyph's bitmap; its pixels stay valid until the next call on this face. A codepoint
    // the font lacks gives the font's missing-glyph box.
    virtual GlyphBitmap Render(char32_t codepoint, int pixelSize) = 0;
};

} // namespace Engine
