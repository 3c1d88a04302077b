#pragma once

#include "engine/ui/FontSet.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Rect2.h"

#include <cstdint>
#include <unordered_map>

namespace Engine {

// A glyph as the atlas holds it, in pixels of its raster size.
struct CachedGlyph {
    float advance = 0.0f;
    Vector2 offset{0.0f, 0.0f}; // from the pen on the baseline to the bitmap's lower-left corner
    Vector2 size{0.0f, 0.0f};   // (0, 0) for a glyph with nothing to draw (a space)
    // Atlas texture coordinates at the bitmap's lower-left (min) and upper-right (max) corners.
    Rect2 uv;
};

// The screens' fonts and the glyphs rasterised so far. Each glyph, metric and kerning pair is
// asked of its font once per raster size and then read from here, so that drawing text whose
// glyphs are cached takes nothing from the heap. When the atlas fills up it is emptied and
// filled again with what is asked for next (Refills tells that earlier glyph places are stale).
//
// A frame rasterises at most FrameRasterBudget, counted as the square of each new glyph's raster
// size: past it a glyph not yet cached reads as an empty one that takes no room, and comes in a
// later frame. A label of thousands of large distinct glyphs thus fills in over several frames
// and never holds the frame rate down, even where they cannot all share the atlas at once.
class GlyphCache {
public:
    static constexpr int LargestRasterSize = 1024;
    // Four atlases' worth of texels: a screen's text at the usual sizes in one frame, about 26
    // glyphs at a raster size of 400.
    static constexpr int64_t FrameRasterBudget = int64_t{4} << 20;

    explicit GlyphCache(FontSet faces, int atlasSide = 1024);

    // The size text of screenPixels is rasterised at: rounded up to a step of a few pixels, so
    // that a size that is animated reuses a handful of rasters; the quads are scaled from there.
    static int RasterSize(float screenPixels);

    // Starts a frame's raster budget afresh.
    void BeginFrame() { frameRasterCost = 0; }

    CachedGlyph Glyph(FontRole role, char32_t codepoint, int rasterSize);
    FontMetrics Metrics(FontRole role, int rasterSize);
    float Kerning(FontRole role, char32_t left, char32_t right, int rasterSize);

    const GlyphAtlas& Atlas() const { return atlas; }
    uint64_t Refills() const { return refills; }

private:
    CachedGlyph Rasterise(FontRole role, char32_t codepoint, int rasterSize);

    FontSet fonts;
    GlyphAtlas atlas;
    std::unordered_map<uint64_t, CachedGlyph> glyphs;
    std::unordered_map<uint64_t, FontMetrics> metrics;
    std::unordered_map<uint64_t, float> kerning;
    uint64_t refills = 0;
    int64_t frameRasterCost = 0;
};

} // namespace Engine
