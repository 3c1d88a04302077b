/*
 * Tests the atlas that packs glyph bitmaps into one square texture: where boxes land, how rows are
 * copied, and what happens when room runs out. The revision number tells whether the texels have
 * changed, so it must stay put on a refused insert.
 */
#include "engine/ui/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

TEST(GlyphAtlas, PacksGlyphsInShelvesWithATexelBetween) {
    // A border texel, then four texels and a gap for each glyph, give x = 1, 6 and 11; a fourth at
    // 16 would lie outside.
    GlyphAtlas atlas(16);
    const std::vector<uint8_t> glyph(4 * 3, 7);
    const auto first = atlas.Insert(4, 3, glyph, 4);
    const auto second = atlas.Insert(4, 3, glyph, 4);
    const auto third = atlas.Insert(4, 3, glyph, 4);
    const auto fourth = atlas.Insert(4, 3, glyph, 4); // no room left on the first shelf
    ASSERT_TRUE(first && second && third && fourth);
    EXPECT_EQ(first->x, 1);
    EXPECT_EQ(second->x, 6);
    EXPECT_EQ(third->x, 11);
    EXPECT_EQ(fourth->x, 1);
    EXPECT_EQ(fourth->y, first->y + 3 + 1);
}

TEST(GlyphAtlas, CopiesTheRowsAtTheirPitch) {
    GlyphAtlas atlas(8);
    // Two rows of two texels, four bytes apart.
    const std::vector<uint8_t> rows{1, 2, 99, 99, 3, 4, 99, 99};
    const auto box = atlas.Insert(2, 2, rows, 4);
    ASSERT_TRUE(box);
    const auto texel = [&](int x, int y) {
        return atlas.Texels()[static_cast<size_t>(y * 8 + x)];
    };
    EXPECT_EQ(texel(box->x, box->y), 1);
    EXPECT_EQ(texel(box->x + 1, box->y), 2);
    EXPECT_EQ(texel(box->x, box->y + 1), 3);
    EXPECT_EQ(texel(box->x + 1, box->y + 1), 4);
    // The gap stays empty; copying by pitch instead of width would put a 99 here.
    EXPECT_EQ(texel(box->x + 2, box->y), 0);
}

TEST(GlyphAtlas, RefusesWhatNoLongerFitsAndTakesGlyphsAgainOnceCleared) {
    // Six texels plus a border on both sides fill the side of 8, so one glyph takes the whole
    // atlas.
    GlyphAtlas atlas(8);
    const std::vector<uint8_t> glyph(6 * 6, 1);
    ASSERT_TRUE(atlas.Insert(6, 6, glyph, 6));
    const uint64_t revision = atlas.Revision();
    EXPECT_FALSE(atlas.Insert(6, 6, glyph, 6));
    EXPECT_EQ(atlas.Revision(), revision);
    atlas.Clear();
    EXPECT_GT(atlas.Revision(), revision);
    // Index 9 is (1, 1) at a side of 8, the first glyph's corner.
    EXPECT_EQ(atlas.Texels()[9], 0);
    EXPECT_TRUE(atlas.Insert(6, 6, glyph, 6));
}

} // namespace
} // namespace Engine
