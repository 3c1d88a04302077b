/*
 * Checks where AddTextQuads puts the glyphs of a TextRun, how FittingPixelSize shrinks a run to
 * its box, and where CaretRect stands. The runs come from one helper with a box from 100 to 300
 * both ways, and y grows upwards, so the top of the box is at 300. Expected places are sums of the
 * fake font's advances and metrics. The glyph cache and the draw list belong to the fixture, so
 * each test starts with both of them empty.
 */
#include "engine/ui/TextLayout.h"

#include "tests/engine/ui/FakeFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::FakeFont;

// Text at 40 pixels of the fake font: glyphs advance 20, are 10 × 20 one pixel right of the
// pen, the ascender is 30, the descender -10 and lines are 50 apart.
class TextLayoutTest : public ::testing::Test {
protected:
    TextLayoutTest() : glyphs(Fonts()) {}

    static FontSet Fonts() {
        FontSet fonts;
        fonts.Set(FontRole::Label, std::make_unique<FakeFont>());
        return fonts;
    }

    // Clears the list first, as AddTextQuads appends to it, and copies the rects out so that the
    // result outlives the next call.
    std::vector<Rect2> QuadsOf(std::string_view text, HorizontalAlign horizontal, VerticalAlign vertical) {
        out.Clear();
        AddTextQuads(Run(text, horizontal, vertical), glyphs, out);
        std::vector<Rect2> rects;
        for (const UiQuad& quad : out.Quads()) {
            rects.push_back(quad.rect);
        }
        return rects;
    }

    // The clip reaches well past the box on each side, so the box alone decides the places.
    static TextRun Run(std::string_view text, HorizontalAlign horizontal, VerticalAlign vertical) {
        TextRun run;
        run.text = text;
        run.pixelSize = 40.0f;
        run.horizontal = horizontal;
        run.vertical = vertical;
        run.box = {{100.0f, 100.0f}, {300.0f, 300.0f}};
        run.clip = {{0.0f, 0.0f}, {1000.0f, 1000.0f}};
        run.color = {1.0f, 0.5f, 0.0f, 0.75f};
        return run;
    }

    // The quad of a fake glyph at 40 pixels: one pixel right of the pen, 10 wide and 20 high,
    // standing on the baseline.
    static Rect2 GlyphAt(float pen, float baseline) {
        return {{pen + 1.0f, baseline}, {pen + 11.0f, baseline + 20.0f}};
    }

    GlyphCache glyphs;
    UiDrawList out;
};

struct AlignCase {
    const char* name;
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    float firstPen;
    float baseline;
};

class TextAlignments : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignments, PlaceTheLineInTheBox) {
    const AlignCase& c = GetParam();
    // "ab" advances 40.
    EXPECT_EQ(QuadsOf("ab", c.horizontal, c.vertical),
              (std::vector<Rect2>{GlyphAt(c.firstPen, c.baseline), GlyphAt(c.firstPen + 20.0f, c.baseline)}));
}

// At the top the baseline is 300 - 30 = 270, at the bottom 100 + 10 = 110. In the middle the
// line's 40 are centred on 200, so its top is at 220 and the baseline at 190. Across, the pen
// starts at 100, at 200 - 20 = 180 or at 300 - 40 = 260.
INSTANTIATE_TEST_SUITE_P(Boxes, TextAlignments,
                         ::testing::Values(AlignCase{"LeftTop", HorizontalAlign::Left, VerticalAlign::Top,
                                                     100.0f, 270.0f},
                                           AlignCase{"CentreMiddle", HorizontalAlign::Center,
                                                     VerticalAlign::Middle, 180.0f, 190.0f},
                                           AlignCase{"RightBottom", HorizontalAlign::Right,
                                                     VerticalAlign::Bottom, 260.0f, 110.0f}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_F(TextLayoutTest, LinesBreakAtNewlinesALineHeightApartAndAlignEachOnItsOwn) {
    // Two lines: the block from the first ascender to the last descender is 90, centred at 200.
    EXPECT_EQ(QuadsOf("abc\nd", HorizontalAlign::Center, VerticalAlign::Middle),
              (std::vector<Rect2>{GlyphAt(170.0f, 215.0f), GlyphAt(190.0f, 215.0f), GlyphAt(210.0f, 215.0f),
                                  GlyphAt(190.0f, 165.0f)}));
}

TEST_F(TextLayoutTest, KerningMovesThePairTogether) {
    // "AV" kerns by 4: the pair advances 36.
    EXPECT_EQ(QuadsOf("AV", HorizontalAlign::Left, VerticalAlign::Top),
              (std::vector<Rect2>{GlyphAt(100.0f, 270.0f), GlyphAt(116.0f, 270.0f)}));
}

TEST_F(TextLayoutTest, SpacesAdvanceButDrawNothing) {
    // The space moves the pen from 120 to 140 and leaves no quad behind.
    EXPECT_EQ(QuadsOf("a b", HorizontalAlign::Left, VerticalAlign::Top),
              (std::vector<Rect2>{GlyphAt(100.0f, 270.0f), GlyphAt(140.0f, 270.0f)}));
}

TEST_F(TextLayoutTest, QuadsCarryTheRunsColourClipAndAtlasPlace) {
    QuadsOf("a", HorizontalAlign::Left, VerticalAlign::Top);
    ASSERT_EQ(out.Quads().size(), 1u);
    const UiQuad& quad = out.Quads()[0];
    EXPECT_EQ(quad.shape, QuadShape::Glyph);
    EXPECT_EQ(quad.color, (Color{1.0f, 0.5f, 0.0f, 0.75f}));
    EXPECT_EQ(quad.clip, (Rect2{{0.0f, 0.0f}, {1000.0f, 1000.0f}}));
    EXPECT_EQ(quad.uv, glyphs.Glyph(FontRole::Label, 'a', 40).uv);
}

TEST_F(TextLayoutTest, ASizeBetweenRasterStepsScalesTheQuadsFromTheNextStep) {
    TextRun run = Run("a", HorizontalAlign::Left, VerticalAlign::Top);
    run.pixelSize = 42.0f; // rasterised at 44
    AddTextQuads(run, glyphs, out);
    ASSERT_EQ(out.Quads().size(), 1u);
    // At 44 the bitmap is 11 wide, and 11 × 42 / 44 makes it 10.5 on the screen.
    EXPECT_NEAR(out.Quads()[0].rect.Width(), 11.0f * 42.0f / 44.0f, 1e-4f);
}

struct FitCase {
    const char* text;
    // For 14 characters the width is 14 × size / 2, which reaches 200 at 400 / 14, about 28.6.
    // Five lines are 6 sizes tall and reach it at 200 / 6, about 33.3. A value of 40 means that
    // the text keeps its size.
    float fittingSize; // at 40 pixels the box (200 square) takes this at most
};

class FittingSizes : public TextLayoutTest, public ::testing::WithParamInterface<FitCase> {};

// A text that fits keeps its size; one that overflows the box's width or height shrinks until
// it fits, and not much further.
TEST_P(FittingSizes, ShrinkTheTextIntoItsBoxOnly) {
    const FitCase& c = GetParam();
    TextRun run = Run(c.text, HorizontalAlign::Center, VerticalAlign::Middle);
    const float size = FittingPixelSize(run, glyphs);
    if (c.fittingSize >= run.pixelSize) {
        EXPECT_EQ(size, run.pixelSize);
    } else {
        // The size may stay up to a tenth below the exact fit, but never above it.
        EXPECT_LE(size, c.fittingSize);
        EXPECT_GE(size, c.fittingSize * 0.9f);
    }
    run.pixelSize = size;
    AddTextQuads(run, glyphs, out);
    // Without a quad the loop below would check nothing and pass.
    ASSERT_FALSE(out.Quads().empty());
    for (const UiQuad& quad : out.Quads()) {
        EXPECT_GE(quad.rect.min.x, run.box.min.x);
        EXPECT_LE(quad.rect.max.x, run.box.max.x);
        EXPECT_GE(quad.rect.min.y, run.box.min.y);
        EXPECT_LE(quad.rect.max.y, run.box.max.y);
    }
}

// A glyph advances half the size, a block of n lines is (1.25 n - 0.25) sizes tall.
INSTANTIATE_TEST_SUITE_P(
    Texts, FittingSizes,
    ::testing::Values(FitCase{"ab", 40.0f}, FitCase{"abcdefghij", 40.0f}, FitCase{"2147483646", 40.0f},
                      FitCase{"21474836462147", 400.0f / 14.0f}, FitCase{"abcdefghijklmnopqrst", 20.0f},
                      FitCase{"a\nb\nc\nd\ne", 200.0f / 6.0f}, FitCase{"abcdefghijklmnop\nq", 25.0f}),
    [](const auto& testCase) { return "Case" + std::to_string(testCase.index); });

TEST_F(TextLayoutTest, ABoxWithNoRoomShrinksTheTextToAPixelAndNothingGrows) {
    TextRun run = Run("ab", HorizontalAlign::Center, VerticalAlign::Middle);
    run.box = {{100.0f, 100.0f}, {80.0f, 300.0f}}; // padded to less than nothing
    EXPECT_EQ(FittingPixelSize(run, glyphs), 1.0f);
    // The floor of one pixel holds for shrinking only: a run already smaller keeps its size, down
    // to zero.
    run.pixelSize = 0.5f;
    EXPECT_EQ(FittingPixelSize(run, glyphs), 0.5f);
    run.pixelSize = 0.0f; // a minimised window
    EXPECT_EQ(FittingPixelSize(run, glyphs), 0.0f);
}

TEST_F(TextLayoutTest, TheCaretStandsInFrontOfItsCharacter) {
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // escape before it.
    const TextRun run = Run("a\xC3\xA9"
                            "b",
                            HorizontalAlign::Left, VerticalAlign::Top);
    // Offsets count bytes: the second character takes bytes 1 and 2, so the next one starts at 3,
    // and 4 is the end of the text. The caret spans the line from 270 - 10 to 270 + 30.
    const std::vector<std::pair<size_t, float>> places{{0, 100.0f}, {1, 120.0f}, {3, 140.0f}, {4, 160.0f}};
    for (const auto& [offset, x] : places) {
        EXPECT_EQ(CaretRect(run, glyphs, offset, 4.0f), (Rect2{{x, 260.0f}, {x + 4.0f, 300.0f}})) << offset;
    }
}

} // namespace
} // namespace Engine
