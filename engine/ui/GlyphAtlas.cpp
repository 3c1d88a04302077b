/*
 * Packs bitmaps left to right on a shelf and opens a new shelf below when the row is full. Space
 * is never given back singly: Clear restarts the packing, and the revision moves on with it.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace Engine {

GlyphAtlas::GlyphAtlas(int atlasSide)
    : side(atlasSide), texels(static_cast<size_t>(atlasSide) * atlasSide, 0) {}

std::optional<AtlasBox> GlyphAtlas::Insert(int width, int height, std::span<const uint8_t> rows, int pitch) {
    // The padding counts on the right as well: a glyph 20 wide placed at 1 moves the pen to 22.
    if (penX + width + Padding > side) {
        shelfTop += shelfHeight + Padding;
        shelfHeight = 0;
        penX = Padding;
    }
    if (penX + width + Padding > side || shelfTop + height + Padding > side) {
        return std::nullopt;
    }
    const AtlasBox box{penX, shelfTop, width, height};
    for (int row = 0; row < height; ++row) {
        // Rows are copied singly because the source's pitch and the atlas's side differ from the
        // glyph's width.
        std::memcpy(&texels[static_cast<size_t>(box.y + row) * side + box.x],
                    rows.data() + static_cast<size_t>(row) * pitch, static_cast<size_t>(width));
    }
    penX += width + Padding;
    shelfHeight = std::max(shelfHeight, height);
    ++revision;
    return box;
}

void GlyphAtlas::Clear() {
    // Zeroing matters for the gaps: old coverage left between new glyphs would be filtered into
    // their edges.
    std::fill(texels.begin(), texels.end(), uint8_t{0});
    shelfTop = Padding;
    shelfHeight = 0;
    penX = Padding;
    ++revision;
}

} // namespace Engine
