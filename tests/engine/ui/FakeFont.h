#pragma once

#include "engine/ui/FontFace.h"

#include <cstdint>
#include <vector>

namespace Engine::Testing {

// A font with simple sums: every glyph advances half the pixel size and is a box
// a quarter of it wide and half of it high, standing on the baseline one pixel in; a space
// draws nothing; "AV" kerns by a tenth of the size. It counts what it is asked.
class FakeFont final : public FontFace {
public:
    static constexpr float Ascender = 0.75f;
    static constexpr float Descender = -0.25f;
    static constexpr float LineHeight = 1.25f;

    FontMetrics Metrics(int pixelSize) override {
        ++metricsAsked;
        const auto size = static_cast<float>(pixelSize);
        return {Ascender * size, Descender * size, LineHeight * size};
    }
    bool HasGlyph(char32_t codepoint) const override { return codepoint != 0; }
    float Kerning(char32_t left, char32_t right, int pixelSize) override {
        ++kerningAsked;
        return left == 'A' && right == 'V' ? -0.1f * static_cast<float>(pixelSize) : 0.0f;
    }
    GlyphBitmap Render(char32_t codepoint, int pixelSize) override {
        ++rendered;
        GlyphBitmap glyph;
        glyph.advance = 0.5f * static_cast<float>(pixelSize);
        if (codepoint == ' ') {
            return glyph;
        }
        glyph.width = pixelSize / 4;
        glyph.height = pixelSize / 2;
        glyph.pitch = glyph.width;
        glyph.offset = {1.0f, 0.0f};
        pixels.assign(static_cast<size_t>(glyph.width * glyph.height),
                      static_cast<uint8_t>(codepoint & 0xFFu));
        glyph.pixels = pixels;
        return glyph;
    }

    int rendered = 0;
    int metricsAsked = 0;
    int kerningAsked = 0;

private:
    std::vector<uint8_t> pixels;
};

} // namespace Engine::Testing
