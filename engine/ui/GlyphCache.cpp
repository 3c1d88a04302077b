/*
 * Looks up glyphs, metrics and kerning by a packed key and goes to the font only on a miss. Glyph
 * charges a miss to the frame's budget, then Rasterise copies the bitmap into the atlas.
 * BeginFrame has to run every frame, or a spent budget keeps new glyphs out.
 */
#include "engine/ui/GlyphCache.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr int RasterStep = 4;

// Role, raster size (below 2^11) and up to two codepoints (21 bits each) in one key.
uint64_t Key(FontRole role, int rasterSize, char32_t first, char32_t second = 0) {
    // The size fills bits 42 to 52, so 2048 would spill into the role.
    return (static_cast<uint64_t>(role) << 53u) | (static_cast<uint64_t>(rasterSize) << 42u) |
           (static_cast<uint64_t>(first & 0x1FFFFFu) << 21u) | static_cast<uint64_t>(second & 0x1FFFFFu);
}

} // namespace

GlyphCache::GlyphCache(FontSet faces, int atlasSide) : fonts(std::move(faces)), atlas(atlasSide) {}

int GlyphCache::RasterSize(float screenPixels) {
    // 33 pixels make 8.25 steps, rounded up to 9, so 36; 0 or less gives 4.
    const float steps = std::ceil(std::max(screenPixels, 1.0f) / static_cast<float>(RasterStep));
    return std::min(static_cast<int>(steps) * RasterStep, LargestRasterSize);
}

CachedGlyph GlyphCache::Glyph(FontRole role, char32_t codepoint, int rasterSize) {
    const uint64_t key = Key(role, rasterSize, codepoint);
    if (const auto found = glyphs.find(key); found != glyphs.end()) {
        return found->second;
    }
    // A frame's first glyph is always drawn, so that every glyph comes in the end.
    const int64_t cost = int64_t{rasterSize} * rasterSize;
    if (frameRasterCost > 0 && frameRasterCost + cost > FrameRasterBudget) {
        // Not stored in the map, so a later frame asks for the glyph again.
        return CachedGlyph{};
    }
    frameRasterCost += cost;
    const CachedGlyph glyph = Rasterise(role, codepoint, rasterSize);
    glyphs.emplace(key, glyph);
    return glyph;
}

CachedGlyph GlyphCache::Rasterise(FontRole role, char32_t codepoint, int rasterSize) {
    const GlyphBitmap bitmap = fonts.Face(role).Render(codepoint, rasterSize);
    CachedGlyph glyph{bitmap.advance, bitmap.offset, {0.0f, 0.0f}, {}};
    if (bitmap.width == 0 || bitmap.height == 0) {
        return glyph;
    }
    auto box = atlas.Insert(bitmap.width, bitmap.height, bitmap.pixels, bitmap.pitch);
    if (!box) {
        // Atlas and glyph map are emptied together, as the stored uv would point at other glyphs'
        // texels. Metrics and kerning hold no atlas places and stay.
        atlas.Clear();
        glyphs.clear();
        ++refills;
        box = atlas.Insert(bitmap.width, bitmap.height, bitmap.pixels, bitmap.pitch);
        if (!box) {
            return glyph; // larger than the whole atlas: it takes its room but shows nothing
        }
    }
    const auto side = static_cast<float>(atlas.Side());
    glyph.size = {static_cast<float>(box->width), static_cast<float>(box->height)};
    // Rows run top first, so the lower edge has the larger v: a box at y = 1, 30 high, in a side
    // of 1024 gives min.y = 31/1024 and max.y = 1/1024.
    glyph.uv.min = {static_cast<float>(box->x) / side, static_cast<float>(box->y + box->height) / side};
    glyph.uv.max = {static_cast<float>(box->x + box->width) / side, static_cast<float>(box->y) / side};
    return glyph;
}

FontMetrics GlyphCache::Metrics(FontRole role, int rasterSize) {
    const uint64_t key = Key(role, rasterSize, 0);
    if (const auto found = metrics.find(key); found != metrics.end()) {
        return found->second;
    }
    return metrics.emplace(key, fonts.Face(role).Metrics(rasterSize)).first->second;
}

float GlyphCache::Kerning(FontRole role, char32_t left, char32_t right, int rasterSize) {
    const uint64_t key = Key(role, rasterSize, left, right);
    if (const auto found = kerning.find(key); found != kerning.end()) {
        return found->second;
    }
    return kerning.emplace(key, fonts.Face(role).Kerning(left, right, rasterSize)).first->second;
}

} // namespace Engine
