/*
 * Drives GlyphCache through a FakeFont whose counters show which requests reach the font and which
 * are answered from memory. The cache tests compare these counters, the atlas places and the
 * refill count with sums that follow from the fake's simple shapes. In the budget tests BeginFrame
 * opens a new raster budget, and a glyph asked for past it comes back without a width. The last
 * tests cover the rounding to raster steps and the error for a role that has no face.
 */
#include "engine/ui/GlyphCache.h"

#include "tests/engine/ui/FakeFont.h"
#include "tools/allocation/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Engine {
namespace {

using Testing::FakeFont;

class GlyphCacheTest : public ::testing::Test {
protected:
    // The raw pointer is taken before the face moves into the set, so a test can read the counters
    // while the cache owns the face. It is valid only as long as that cache lives.
    static GlyphCache MakeCache(FakeFont*& font, int atlasSide) {
        auto owned = std::make_unique<FakeFont>();
        font = owned.get();
        FontSet fonts;
        fonts.Set(FontRole::Label, std::move(owned));
        return GlyphCache(std::move(fonts), atlasSide);
    }

    FakeFont* font = nullptr;
};

TEST_F(GlyphCacheTest, RasterisesEachGlyphOncePerRasterSize) {
    GlyphCache cache = MakeCache(font, 256);
    cache.Glyph(FontRole::Label, 'a', 32);
    cache.Glyph(FontRole::Label, 'a', 32);
    EXPECT_EQ(font->rendered, 1);
    // A new size and a new character are each a new glyph, so the count goes from 1 to 3.
    cache.Glyph(FontRole::Label, 'a', 48);
    cache.Glyph(FontRole::Label, 'b', 32);
    EXPECT_EQ(font->rendered, 3);
    cache.Metrics(FontRole::Label, 32);
    cache.Metrics(FontRole::Label, 32);
    cache.Kerning(FontRole::Label, 'A', 'V', 32);
    EXPECT_FLOAT_EQ(cache.Kerning(FontRole::Label, 'A', 'V', 32), -3.2f);
    EXPECT_EQ(font->metricsAsked, 1);
    EXPECT_EQ(font->kerningAsked, 1);
}

TEST_F(GlyphCacheTest, TexturePlacesMapTheBitmapsCornersToTheQuads) {
    GlyphCache cache = MakeCache(font, 256);
    const CachedGlyph glyph = cache.Glyph(FontRole::Label, 'a', 32); // 8 × 16 at (1, 1)
    EXPECT_EQ(glyph.size, (Vector2{8.0f, 16.0f}));
    EXPECT_FLOAT_EQ(glyph.advance, 16.0f);
    EXPECT_FLOAT_EQ(glyph.uv.min.x, 1.0f / 256.0f);
    // The quad's lower left corner takes uv.min and texture rows count downwards, so min.y holds
    // the larger row, 1 + 16 = 17.
    EXPECT_FLOAT_EQ(glyph.uv.min.y, 17.0f / 256.0f); // the bottom row
    EXPECT_FLOAT_EQ(glyph.uv.max.x, 9.0f / 256.0f);
    EXPECT_FLOAT_EQ(glyph.uv.max.y, 1.0f / 256.0f); // the top row
    // Row 1, column 1 of an atlas 256 wide is texel 1 × 256 + 1; the fake fills a bitmap with its
    // character's low byte.
    EXPECT_EQ(cache.Atlas().Texels()[257], 'a');
}

TEST_F(GlyphCacheTest, ASpaceTakesNoRoomInTheAtlas) {
    GlyphCache cache = MakeCache(font, 256);
    const uint64_t revision = cache.Atlas().Revision();
    EXPECT_EQ(cache.Glyph(FontRole::Label, ' ', 32).size, (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(cache.Atlas().Revision(), revision);
}

TEST_F(GlyphCacheTest, AFullAtlasIsRefilledWithWhatIsAskedForNext) {
    GlyphCache cache = MakeCache(font, 40); // room for four 8 × 16 glyphs on a shelf, two shelves
    // With a pixel between glyphs, four take 1 + 4 × 9 = 37 of the 40 across and two shelves 1 + 2
    // × 17 = 35 of the 40 down, so these eight fit and a ninth does not.
    for (char32_t c = 'a'; c < 'a' + 8; ++c) {
        cache.Glyph(FontRole::Label, c, 32);
    }
    EXPECT_EQ(cache.Refills(), 0u);
    const CachedGlyph ninth = cache.Glyph(FontRole::Label, 'z', 32);
    EXPECT_EQ(cache.Refills(), 1u);
    EXPECT_FLOAT_EQ(ninth.uv.min.x, 1.0f / 40.0f); // the first place again
    cache.Glyph(FontRole::Label, 'a', 32);         // forgotten: drawn again
    EXPECT_EQ(font->rendered, 10);
}

// A label of many large distinct glyphs: one frame rasterises no more than its budget.
TEST_F(GlyphCacheTest, AFrameRasterisesAtMostItsBudget) {
    GlyphCache cache = MakeCache(font, 1024);
    constexpr int raster = 400;
    // A glyph is charged the square of its raster size, here 160000, not the area of its bitmap.
    constexpr int64_t perFrame = GlyphCache::FrameRasterBudget / (int64_t{raster} * raster);
    cache.BeginFrame();
    for (char32_t c = 0x4E00; c < 0x4E00 + 12000; ++c) {
        cache.Glyph(FontRole::Label, c, raster);
    }
    EXPECT_EQ(font->rendered, perFrame);
    cache.BeginFrame();
    // The loop's last character came after the budget was spent, so it is not cached yet and has
    // to be rasterised now.
    const CachedGlyph next = cache.Glyph(FontRole::Label, 0x4E00 + 11999, raster);
    EXPECT_EQ(font->rendered, perFrame + 1) << "a new frame rasterises again";
    EXPECT_FLOAT_EQ(next.advance, 200.0f);
    // Even a glyph above the whole budget is drawn, as a frame's first.
    cache.BeginFrame();
    EXPECT_EQ(cache.Glyph(FontRole::Label, 'q', GlyphCache::LargestRasterSize).advance, 512.0f);
}

// The glyphs past one frame's budget come in later frames; once all are in, a frame rasterises
// nothing and takes nothing from the heap.
TEST_F(GlyphCacheTest, ALabelPastTheBudgetCompletesOverLaterFramesThenAllocatesNothing) {
    GlyphCache cache = MakeCache(font, 2048); // room for 200 glyphs of 100 × 200
    constexpr int raster = 400;
    constexpr char32_t first = 0x4E00;
    constexpr int count = 100;
    auto drawnInAFrame = [&] {
        cache.BeginFrame();
        int drawn = 0;
        for (char32_t c = first; c < first + count; ++c) {
            // A glyph put off to a later frame has zero width, which tells it from one that is
            // drawn.
            drawn += cache.Glyph(FontRole::Label, c, raster).size.x > 0.0f ? 1 : 0;
        }
        return drawn;
    };
    std::vector<int> drawn;
    for (int frame = 0; frame < 5; ++frame) {
        drawn.push_back(drawnInAFrame());
    }
    // The budget takes 26 of these glyphs a frame, so the fourth frame adds the last 100 - 78 =
    // 22.
    EXPECT_EQ(drawn, (std::vector<int>{26, 52, 78, 100, 100}));
    EXPECT_EQ(font->rendered, count) << "each glyph rasterised once";
    EXPECT_EQ(cache.Refills(), 0u);
    // Read after the vector has grown, so that only the frame itself is counted.
    const uint64_t before = Velmora::Tools::AllocationCount();
    EXPECT_EQ(drawnInAFrame(), count);
    EXPECT_EQ(Velmora::Tools::AllocationCount() - before, 0u);
}

struct RasterCase {
    const char* name;
    float screenPixels;
    int raster;
};

class RasterSizes : public ::testing::TestWithParam<RasterCase> {};

// Sizes go up, not to the nearest step: 24.1 becomes 28. The ends are held at 4 and 1024.
TEST_P(RasterSizes, RoundUpToAStep) {
    EXPECT_EQ(GlyphCache::RasterSize(GetParam().screenPixels), GetParam().raster);
}

INSTANTIATE_TEST_SUITE_P(Steps, RasterSizes,
                         ::testing::Values(RasterCase{"NothingIsTheSmallest", 0.0f, 4},
                                           RasterCase{"OnAStep", 24.0f, 24},
                                           RasterCase{"JustPastAStep", 24.1f, 28},
                                           RasterCase{"BetweenSteps", 26.5f, 28},
                                           RasterCase{"HugeIsTheLargest", 5000.0f, 1024}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(FontSet, ARoleWithoutAFaceIsAnError) {
    const FontSet fonts;
    EXPECT_THROW(fonts.Face(FontRole::Icon), FontError);
}

} // namespace
} // namespace Engine
