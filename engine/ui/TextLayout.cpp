/*
 * Measures UTF-8 text and places it in its box, taking glyph advances and kerning at a raster size
 * and scaling them to the size on the screen. WalkAdvances sums up a single line; RunLayout uses
 * it to find each line's width, needed for alignment, before walking the line again to place its
 * characters. Quads and carets both come from RunLayout::Walk, so a caret stands exactly where the
 * glyphs' pen does. FittingPixelSize needs only the block's extent and draws nothing.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Calls visit(byte offset after the character, advance up to and with it) for each character
// of a line measured at raster and scaled by scale; returns the line's advance.
template <class Visit>
float WalkAdvances(std::string_view line, FontRole font, int raster, float scale, GlyphCache& glyphs,
                   Visit&& visit) {
    float width = 0.0f;
    char32_t previous = 0;
    for (size_t offset = 0; offset < line.size();) {
        const Utf8Char character = DecodeUtf8(line, offset);
        // Zero stands for the start of the line, where there is no pair to kern.
        if (previous != 0) {
            width += glyphs.Kerning(font, previous, character.codepoint, raster) * scale;
        }
        width += glyphs.Glyph(font, character.codepoint, raster).advance * scale;
        previous = character.codepoint;
        offset += character.length;
        // The offset handed over lies after the character, so it can serve as a prefix length;
        // RunLayout::Walk hands over the one before it.
        visit(offset, width);
    }
    return width;
}

// The factor from raster pixels to screen pixels: if an 18-pixel text came from a 20-pixel raster,
// it would be 0.9.
float RasterScale(float pixelSize) {
    return pixelSize / static_cast<float>(GlyphCache::RasterSize(pixelSize));
}

// A run measured at its raster size and scaled to its screen size.
class RunLayout {
    // Held by reference, so the run must outlive the layout and keep its size: raster, scale and
    // metrics are worked out once, in the constructor.
    const TextRun& run;
    GlyphCache& glyphs;
    int raster;

public:
    RunLayout(const TextRun& textRun, GlyphCache& cache)
        : run(textRun), glyphs(cache), raster(GlyphCache::RasterSize(textRun.pixelSize)),
          scale(RasterScale(textRun.pixelSize)) {
        const FontMetrics face = glyphs.Metrics(run.font, raster);
        ascender = face.ascender * scale;
        descender = face.descender * scale;
        lineHeight = face.lineHeight * scale;
    }

    // Calls visit(byte offset, pen x, baseline, &glyph) for every character, then
    // visit(offset of the line's end, pen x, baseline, nullptr) at the end of each line.
    template <class Visit>
    void Walk(Visit&& visit) {
        float baseline = FirstBaseline();
        for (size_t lineStart = 0;;) {
            // Without a further break find gives npos, which min turns into the text's end. A text
            // ending in a break thus gets a last, empty line, and an empty text still gets one
            // line-end visit.
            const size_t lineEnd = std::min(run.text.find('\n', lineStart), run.text.size());
            const std::string_view line = run.text.substr(lineStart, lineEnd - lineStart);
            float pen = std::round(LineStart(Advance(line)));
            char32_t previous = 0;
            for (size_t offset = 0; offset < line.size();) {
                const Utf8Char character = DecodeUtf8(line, offset);
                pen += previous != 0 ? glyphs.Kerning(run.font, previous, character.codepoint, raster) * scale
                                     : 0.0f;
                const CachedGlyph glyph = glyphs.Glyph(run.font, character.codepoint, raster);
                visit(lineStart + offset, pen, baseline, &glyph);
                pen += glyph.advance * scale;
                previous = character.codepoint;
                offset += character.length;
            }
            visit(lineEnd, pen, baseline, nullptr);
            if (lineEnd == run.text.size()) {
                return;
            }
            lineStart = lineEnd + 1;
            baseline -= lineHeight;
        }
    }

    // The widest line's advance and the height from the first line's ascender to the last
    // one's descender.
    Vector2 Extent() {
        float widest = 0.0f;
        float lines = 0.0f;
        // With <= an empty last line counts too, which keeps the number of lines equal to the one
        // FirstBaseline gets by counting breaks.
        for (size_t lineStart = 0; lineStart <= run.text.size(); ++lines) {
            const size_t lineEnd = std::min(run.text.find('\n', lineStart), run.text.size());
            widest = std::max(widest, Advance(run.text.substr(lineStart, lineEnd - lineStart)));
            lineStart = lineEnd + 1;
        }
        return {widest, (lines - 1.0f) * lineHeight + ascender - descender};
    }

    float ascender = 0.0f;
    float descender = 0.0f;
    float lineHeight = 0.0f;
    float scale = 1.0f;

private:
    float Advance(std::string_view line) {
        return WalkAdvances(line, run.font, raster, scale, glyphs, [](size_t, float) {});
    }

    float LineStart(float advance) const {
        switch (run.horizontal) {
        case HorizontalAlign::Left:
            return run.box.min.x;
        case HorizontalAlign::Center:
            return (run.box.min.x + run.box.max.x - advance) * 0.5f;
        case HorizontalAlign::Right:
            return run.box.max.x - advance;
        }
        return run.box.min.x;
    }

    // The descender is negative for a face reaching below its baseline. With ascender 12,
    // descender -4, line height 18 and two lines in a box from 0 to 100, Middle gives 50 - (12 - 4
    // - 18) / 2 = 55: the block reaches from 67 down to 33, centred on 50.
    float FirstBaseline() const {
        const auto lines = static_cast<float>(std::count(run.text.begin(), run.text.end(), '\n') + 1);
        const float below = (lines - 1.0f) * lineHeight; // first baseline to the last
        float baseline = 0.0f;
        switch (run.vertical) {
        case VerticalAlign::Top:
            baseline = run.box.max.y - ascender;
            break;
        case VerticalAlign::Middle:
            baseline = (run.box.min.y + run.box.max.y) * 0.5f - (ascender + descender - below) * 0.5f;
            break;
        case VerticalAlign::Bottom:
            baseline = run.box.min.y - descender + below;
            break;
        }
        return std::round(baseline);
    }
};

} // namespace

float LineAdvance(std::string_view line, FontRole font, float pixelSize, GlyphCache& glyphs) {
    return WalkAdvances(line, font, GlyphCache::RasterSize(pixelSize), RasterScale(pixelSize), glyphs,
                        [](size_t, float) {});
}

size_t FittingPrefix(std::string_view line, FontRole font, float pixelSize, float width, GlyphCache& glyphs) {
    size_t fitting = 0;
    bool full = false;
    WalkAdvances(line, font, GlyphCache::RasterSize(pixelSize), RasterScale(pixelSize), glyphs,
                 [&fitting, &full, width](size_t end, float advance) {
                     // Once a character overflows, full stays set, so a later negative kerning
                     // cannot let characters back in behind a gap.
                     full = full || advance > width;
                     fitting = full ? fitting : end;
                 });
    return fitting;
}

void AddTextQuads(const TextRun& run, GlyphCache& glyphs, UiDrawList& out) {
    RunLayout layout(run, glyphs);
    layout.Walk([&](size_t /*offset*/, float pen, float baseline, const CachedGlyph* glyph) {
        // Line ends come without a glyph, and blanks have no area to draw.
        if (glyph == nullptr || glyph->size.x <= 0.0f) {
            return;
        }
        UiQuad quad;
        quad.rect.min = Vector2{pen, baseline} + glyph->offset * layout.scale;
        quad.rect.max = quad.rect.min + glyph->size * layout.scale;
        quad.uv = glyph->uv;
        quad.clip = run.clip;
        quad.color = run.color;
        quad.shape = QuadShape::Glyph;
        out.Add(quad);
    });
}

float FittingPixelSize(const TextRun& run, GlyphCache& glyphs) {
    // Glyphs come from whole raster sizes and advances are kept in whole pixels, so a text
    // scaled down can still be a hair too wide: measure again at the new size, a few times.
    if (!(run.pixelSize > 0.0f)) {
        return run.pixelSize;
    }
    const float smallest = std::min(run.pixelSize, 1.0f);
    TextRun fitted = run;
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Built anew in each pass, since a new pixel size may mean another raster with other
        // advances.
        const Vector2 extent = RunLayout(fitted, glyphs).Extent();
        // The lower bounds keep an empty text from dividing by zero.
        const float share = std::min({1.0f, run.box.Width() / std::max(extent.x, 1e-3f),
                                      run.box.Height() / std::max(extent.y, 1e-3f)});
        if (share >= 1.0f) {
            break;
        }
        // A text 125 wide in a box of 100 goes from 20 pixels to 16. A box with negative room
        // gives a negative share, which the lower bound catches.
        fitted.pixelSize = std::max(fitted.pixelSize * share, smallest);
    }
    return fitted.pixelSize;
}

Rect2 CaretRect(const TextRun& run, GlyphCache& glyphs, size_t byteOffset, float width) {
    RunLayout layout(run, glyphs);
    Rect2 caret;
    bool placed = false;
    layout.Walk([&](size_t offset, float pen, float baseline, const CachedGlyph* /*glyph*/) {
        // The first visit at or past byteOffset wins; later ones must not move the caret. In
        // "ab\ncd" offset 2 meets the first line's end and offset 3 the "c". An offset beyond the
        // text is never met and leaves an empty rectangle, so callers clamp it first.
        if (!placed && offset >= byteOffset) {
            caret = {{pen, baseline + layout.descender}, {pen + width, baseline + layout.ascender}};
            placed = true;
        }
    });
    return caret;
}

} // namespace Engine
