#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

// A place in the atlas, in texels from its top-left corner.
struct AtlasBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// One square 8-bit coverage bitmap the size of a texture that glyphs are packed into once,
// in shelves (rows as high as their tallest glyph), a texel of space around each so that
// filtering never bleeds a neighbour in. Rows are top first, as the texture takes them.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int side);

    // Copies a bitmap of rows (top first, pitch bytes apart) in; nothing when it does not fit
    // in the space left.
    [[nodiscard]] std::optional<AtlasBox> Insert(int width, int height, std::span<const uint8_t> rows,
                                                 int pitch);
    // Empties it for new glyphs.
    void Clear();

    int Side() const { return side; }
    std::span<const uint8_t> Texels() const { return texels; }
    // Grows with every change, so that the texture is uploaded again only when it changed.
    uint64_t Revision() const { return revision; }

private:
    static constexpr int Padding = 1;

    int side;
    std::vector<uint8_t> texels;
    int shelfTop = Padding;
    int shelfHeight = 0;
    int penX = Padding;
    uint64_t revision = 0;
};

} // namespace Engine
