/*
 * Checks the quads that AddScreenQuads makes of a UiScreen: their order, places, colours, clips
 * and number. A test adds nodes to the screen's tree, calls Built to lay out and draw them, then
 * often changes a node through its id and builds again. The quads lie in draw order, so a shadow
 * comes before its text and a caret after it, and many checks count on these positions. Each Built
 * refills the one draw list, so quads from an earlier call must not be read after it.
 */
#include "engine/ui/UiDrawBuilder.h"

#include "tests/engine/ui/FakeFont.h"
#include "tests/engine/ui/ScriptedTyping.h"
#include "tests/engine/ui/UiTestTree.h"
#include "tools/allocation/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using namespace Testing;

UiImage Image(ImageShape shape, Color tint = Colors::White) {
    UiImage image;
    image.shape = shape;
    image.tint = tint;
    return image;
}

// Screens drawn on a reference-sized window (one pixel a unit) with the fake font for text
// and icons.
class UiDrawBuilderTest : public ::testing::Test {
protected:
    UiDrawBuilderTest() : glyphs(Fonts()) {}

    static FontSet Fonts() {
        FontSet fonts;
        fonts.Set(FontRole::Label, std::make_unique<FakeFont>());
        fonts.Set(FontRole::Icon, std::make_unique<FakeFont>());
        return fonts;
    }

    // Returns the id, by which a test reaches the node in the tree after the move.
    UiId AddPanel(UiId parent, std::string name, UiRect rect, std::optional<UiImage> image) {
        UiNode node = Panel(std::move(name), rect);
        node.image = image;
        return screen.Tree().Add(parent, std::move(node));
    }

    // The layout has to come before the quads, which take their rects from it. The span looks into
    // the fixture's list, which the next call clears.
    std::span<const UiQuad> Built() {
        screen.LayOut({1080.0f, 1920.0f});
        out.Clear();
        AddScreenQuads(screen, glyphs, out);
        return out.Quads();
    }

    UiScreen screen;
    GlyphCache glyphs;
    UiDrawList out;
};

TEST_F(UiDrawBuilderTest, ElementsDrawImageThenLabelThenChildrenInOrder) {
    UiNode card = Panel("card", At({0.5f, 0.5f}, {0, 0}, {400, 400}));
    card.image = Image(ImageShape::Rounded, Colors::Red);
    card.label = UiLabel{"a"};
    const UiId cardId = screen.Tree().Add(UiRoot, card);
    AddPanel(cardId, "inner", At({0.5f, 0.5f}, {0, 0}, {100, 100}), Image(ImageShape::Solid, Colors::Green));
    AddPanel(UiRoot, "after", At({0.5f, 0.5f}, {0, 0}, {50, 50}), Image(ImageShape::Circle, Colors::Black));
    // The order is depth first: the card's image and label, then its child, and only then the
    // card's sibling.
    const auto quads = Built();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].shape, QuadShape::Rounded);
    EXPECT_EQ(quads[0].color, Colors::Red);
    EXPECT_EQ(quads[1].shape, QuadShape::Glyph);
    EXPECT_EQ(quads[2].color, Colors::Green);
    EXPECT_EQ(quads[3].shape, QuadShape::Circle);
}

// The group has no image or label, so both quads are the inner panel's. Its image ends at 0.8 ×
// 0.5 × 0.5 = 0.2 and its label at 0.4 × 0.5 × 0.5 = 0.1.
TEST_F(UiDrawBuilderTest, OpacityMultipliesDownAndHiddenElementsDrawNothing) {
    UiNode group = Panel("group", Stretched());
    group.opacity = 0.5f;
    const UiId groupId = screen.Tree().Add(UiRoot, group);
    UiNode inner = Panel("inner", Stretched());
    inner.opacity = 0.5f;
    inner.image = Image(ImageShape::Solid, {1.0f, 1.0f, 1.0f, 0.8f});
    inner.label = UiLabel{"a", FontRole::Label, 48.0f, {1.0f, 1.0f, 1.0f, 0.4f}};
    screen.Tree().Add(groupId, inner);
    auto quads = Built();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.1f);
    // Hiding the group alone takes its child off the screen with it.
    screen.Tree()[groupId].visible = false;
    EXPECT_TRUE(Built().empty());
}

TEST_F(UiDrawBuilderTest, TheFillAmountCutsABarFromTheLeft) {
    UiImage bar = Image(ImageShape::Rounded);
    // More than half the bar's height of 60, so even the full bar is drawn with a radius of 30.
    bar.cornerRadius = 40.0f;
    const UiId barId = AddPanel(UiRoot, "bar", At({0, 0}, {100, 100}, {400, 60}, {0, 0}), bar);
    struct Case {
        float fill;
        float width;
        float radius; // never more than half the part shown
    };
    // A quarter of 400 is 100 wide and still has room for the radius of 30. At 0.05 only 20 are
    // shown, so the radius falls to 10. A fill above one counts as one.
    for (const Case& c : {Case{1.0f, 400.0f, 30.0f}, Case{0.25f, 100.0f, 30.0f}, Case{0.05f, 20.0f, 10.0f},
                          Case{1.5f, 400.0f, 30.0f}}) {
        screen.Tree()[barId].image->fill = c.fill;
        const auto quads = Built();
        ASSERT_EQ(quads.size(), 1u) << c.fill;
        EXPECT_EQ(quads[0].rect, (Rect2{{100.0f, 100.0f}, {100.0f + c.width, 160.0f}})) << c.fill;
        EXPECT_FLOAT_EQ(quads[0].cornerRadius, c.radius) << c.fill;
    }
    // An empty bar gives no quad at all, rather than one of no width.
    screen.Tree()[barId].image->fill = 0.0f;
    EXPECT_TRUE(Built().empty());
}

TEST_F(UiDrawBuilderTest, AnIconBarCutsItsTextureWithIt) {
    UiImage icon = Image(ImageShape::Icon);
    icon.icon = 'i';
    const UiId iconId = AddPanel(UiRoot, "icon", At({0.5f, 0.5f}, {0, 0}, {200, 100}), icon);
    const auto whole = Built();
    ASSERT_EQ(whole.size(), 1u);
    // The fake glyph at 100 px is 25 × 50, centred in the element.
    EXPECT_EQ(whole[0].rect, (Rect2{{527.5f, 935.0f}, {552.5f, 985.0f}}));
    // Copied, because the next build rewrites the quads that the first span looks at.
    const Rect2 wholeUv = whole[0].uv;
    screen.Tree()[iconId].image->fill = 0.5f;
    const auto half = Built();
    // The quad and its texture range are halved together, so the left half of the icon is shown at
    // its own scale and not the whole icon squeezed.
    EXPECT_FLOAT_EQ(half[0].rect.Width(), 12.5f);
    EXPECT_FLOAT_EQ(half[0].uv.max.x, (wholeUv.min.x + wholeUv.max.x) / 2.0f);
}

TEST_F(UiDrawBuilderTest, ACircleIsTheLargestSquareCentredInItsElement) {
    AddPanel(UiRoot, "dot", At({0.5f, 0.5f}, {0, 0}, {300, 100}), Image(ImageShape::Circle));
    // The element is 300 × 100 about (540, 960), so the circle takes a square with a side of 100
    // around that point.
    EXPECT_EQ(Built()[0].rect, (Rect2{{490.0f, 910.0f}, {590.0f, 1010.0f}}));
}

TEST_F(UiDrawBuilderTest, RowsOfAScrollAreaAreClippedToIt) {
    const UiId area =
        screen.Tree().Add(UiRoot, ScrollArea("list", At({0, 0}, {0, 0}, {500, 300}, {0, 0}), 0.0f));
    for (int i = 0; i < 3; ++i) {
        UiNode row = Row("row", 200.0f);
        row.image = Image(ImageShape::Solid);
        screen.Tree().Add(area, row);
    }
    // The rows are stacked from the area's top at 300: the first covers 100 to 300, the second
    // -100 to 100, the third starts at -100 and goes down.
    const auto quads = Built(); // the third row lies wholly below the area
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].clip, (Rect2{{0.0f, 0.0f}, {500.0f, 300.0f}}));
    // The rect keeps the row's full height although a part lies below the area; the clip does the
    // cutting.
    EXPECT_EQ(quads[1].rect, (Rect2{{0.0f, -100.0f}, {500.0f, 100.0f}}));
    EXPECT_EQ(quads[1].clip, (Rect2{{0.0f, 0.0f}, {500.0f, 300.0f}}));
}

// The pivot is the lower left corner, so at a look of 0.5 the button covers 100 to 200. Its icon
// would stand at 200 to 300; scaled about the button's pivot and not its own, it lands at 150 to
// 200.
TEST_F(UiDrawBuilderTest, APressedButtonIsDrawnScaledAboutItsPivotWithEverythingInIt) {
    UiNode button = Button("play", At({0, 0}, {100, 100}, {200, 200}, {0, 0}), "Play");
    button.image = Image(ImageShape::Rounded);
    const UiId buttonId = screen.Tree().Add(UiRoot, button);
    AddPanel(buttonId, "icon", At({1, 1}, {0, 0}, {100, 100}, {1, 1}), Image(ImageShape::Solid));
    std::get<UiButton>(screen.Tree()[buttonId].behaviour).look = 0.5f;
    const auto quads = Built();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].rect, (Rect2{{100.0f, 100.0f}, {200.0f, 200.0f}}));
    EXPECT_EQ(quads[1].rect, (Rect2{{150.0f, 150.0f}, {200.0f, 200.0f}}));
}

TEST_F(UiDrawBuilderTest, AFocusedTextFieldDrawsItsCaretAfterItsText) {
    UiNode field = TextField("name", At({0, 0}, {0, 0}, {400, 100}, {0, 0}), "ab", 10);
    // Puts the text's start on the field's left edge at 0, so that the caret's place is the sum of
    // the advances alone.
    field.label->horizontal = HorizontalAlign::Left;
    const UiId fieldId = screen.Tree().Add(UiRoot, field);
    EXPECT_EQ(Built().size(), 2u);
    screen.LayOut({1080.0f, 1920.0f});
    // The press is in window coordinates, so the tree has to be laid out before it can find the
    // field.
    screen.Press({10.0f, 10.0f});
    ASSERT_EQ(screen.Focused(), fieldId);
    const auto quads = Built();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[2].shape, QuadShape::Solid);
    EXPECT_FLOAT_EQ(quads[2].rect.min.x, 48.0f); // two 24-pixel advances of the 48-pixel text
    EXPECT_FLOAT_EQ(quads[2].rect.Width(), 4.0f);
}

// The blink is followed by moving the time on with Animate and building again after each step.
TEST_F(UiDrawBuilderTest, TheCaretBlinksHalfASecondEachWayAndShowsAgainAfterEachKey) {
    const UiId fieldId =
        screen.Tree().Add(UiRoot, TextField("name", At({0, 0}, {0, 0}, {400, 100}, {0, 0}), "ab", 10));
    screen.LayOut({1080.0f, 1920.0f});
    screen.Press({10.0f, 10.0f});
    ASSERT_EQ(screen.Focused(), fieldId);
    // While the caret is shown it is the last quad; while it is hidden the last one is a glyph of
    // the text.
    const auto caretShown = [this] {
        return Built().back().shape == QuadShape::Solid;
    }; // after the glyphs
    struct Step {
        float seconds;
        // The steps add up: 0 and 0.45 lie in the first shown half second, 0.55 and 0.95 in the
        // hidden one, 1.05 is shown again and 1.55 hidden.
        bool shown;
    };
    // From the focus on: shown for 0.5 s, hidden for 0.5 s, and over again.
    for (const Step& step : {Step{0.0f, true}, Step{0.45f, true}, Step{0.1f, false}, Step{0.4f, false},
                             Step{0.1f, true}, Step{0.5f, false}}) {
        screen.Animate(step.seconds);
        EXPECT_EQ(caretShown(), step.shown) << "after " << step.seconds;
    }
    // The caret is hidden at this point, so that it shows after the key proves that the key starts
    // the blink over.
    ScriptedTyping typing;
    typing.Queue({EditKey::Left});
    screen.ReadTyping(typing, nullptr, TypingSpan::All);
    EXPECT_TRUE(caretShown());
    screen.Animate(0.3f);
    typing.Queue({"c"});
    screen.ReadTyping(typing, nullptr, TypingSpan::All);
    screen.Animate(0.3f);
    EXPECT_TRUE(caretShown()); // 0.6 s after the focus, but 0.3 s after the last key
    // Reading no typing is no key.
    screen.ReadTyping(typing, nullptr, TypingSpan::All);
    // This makes 0.6 s since the last key. Had the empty read started the blink over, only 0.3 s
    // would have passed and the caret would show.
    screen.Animate(0.3f);
    EXPECT_FALSE(caretShown());
}

TEST_F(UiDrawBuilderTest, AShadowIsTheTextMovedAndDarkBeneathIt) {
    UiNode title = Panel("title", At({0, 0}, {0, 0}, {400, 100}, {0, 0}));
    title.opacity = 0.5f;
    title.label = UiLabel{"ab"};
    title.label->shadow = TextShadow{{0.0f, 0.0f, 0.0f, 0.6f}, {3.0f, -5.0f}};
    const UiId titleId = screen.Tree().Add(UiRoot, title);
    auto quads = Built();
    ASSERT_EQ(quads.size(), 4u);
    for (size_t glyph = 0; glyph < 2; ++glyph) {
        const UiQuad& shadow = quads[glyph];
        const UiQuad& text = quads[2 + glyph];
        EXPECT_EQ(shadow.shape, QuadShape::Glyph);
        EXPECT_EQ(shadow.uv, text.uv);
        // The element's opacity of 0.5 applies to the shadow as to the text: 0.6 becomes 0.3.
        EXPECT_EQ(shadow.color, (Color{0.0f, 0.0f, 0.0f, 0.3f}));
        EXPECT_EQ(text.color, (Color{1.0f, 1.0f, 1.0f, 0.5f}));
        EXPECT_EQ(shadow.rect.min - text.rect.min, (Vector2{3.0f, -5.0f}));
    }

    // An outline: a copy on each of the eight neighbouring places, as far out as the outline.
    screen.Tree()[titleId].label->shadow = TextShadow{Colors::Black, {0.0f, 0.0f}, 2.0f};
    quads = Built();
    ASSERT_EQ(quads.size(), 9u * 2u);
    std::set<std::pair<float, float>> around;
    // The eight copies hold two glyphs each, so every second quad is a copy's first glyph, and
    // quad 16 is the same glyph of the text itself. The set leaves the order of the copies open,
    // but a place taken twice would leave it short of eight.
    for (size_t copy = 0; copy < 16; copy += 2) {
        const Vector2 shift = quads[copy].rect.min - quads[16].rect.min;
        around.insert({shift.x, shift.y});
    }
    EXPECT_EQ(around, (std::set<std::pair<float, float>>{
                          {-2, -2}, {-2, 0}, {-2, 2}, {0, -2}, {0, 2}, {2, -2}, {2, 0}, {2, 2}}));
}

// At 40 pixels the fake font's characters advance 20: a 100-wide label holds five.
TEST_F(UiDrawBuilderTest, ALabelThatCutsItsTextEndsItInAnEllipsisInsideItsElement) {
    UiNode name = Panel("name", At({0, 0}, {200, 0}, {100, 60}, {0, 0}));
    name.label = UiLabel{"abcdefgh", FontRole::Label, 40.0f};
    name.label->horizontal = HorizontalAlign::Right;
    const UiId nameId = screen.Tree().Add(UiRoot, name);
    // Eight characters are 160 wide; aligned to the right edge at 300 they start at 140, left of
    // the element.
    EXPECT_EQ(Built().size(), 8u) << "uncut, it runs out of its element";

    screen.Tree()[nameId].label->ellipsis = true;
    const auto quads = Built();
    ASSERT_EQ(quads.size(), 5u) << "four characters and the ellipsis";
    for (const UiQuad& glyph : quads) {
        EXPECT_GE(glyph.rect.min.x, 200.0f);
        EXPECT_LE(glyph.rect.max.x, 300.0f);
    }
    EXPECT_EQ(screen.Tree()[nameId].label->text, "abcdefgh") << "the label keeps its text";
}

// The first shadow colour is kept unless the text has more contrast with the alternative one.
TEST_F(UiDrawBuilderTest, TextThatStandsApartMoreFromTheAlternativeShadowColourTakesIt) {
    constexpr Color dark{0.05f, 0.05f, 0.1f, 0.8f};
    constexpr Color light{1.0f, 1.0f, 1.0f, 0.9f};
    UiNode row = Panel("row", At({0, 0}, {0, 0}, {400, 100}, {0, 0}));
    row.label = UiLabel{"a"};
    // With no offset and no outline the shadow is a single copy under the text, so each build
    // gives one shadow quad and one text quad.
    row.label->shadow = TextShadow{dark, {0.0f, 0.0f}, 0.0f, light};
    const UiId rowId = screen.Tree().Add(UiRoot, row);
    // Red is a close case: with the shadows taken as opaque, its contrast ratio is about 4.8 to
    // the dark and 4.0 to the light, so dark stays. Blue has about 2.2 to the dark and 8.6 to the
    // light, and takes the light one.
    const std::pair<Color, Color> cases[] = {{Colors::White, dark},
                                             {{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}, dark},
                                             {{1.0f, 0.0f, 0.0f, 1.0f}, dark},
                                             {{0.0f, 0.0f, 1.0f, 1.0f}, light},
                                             {{0.1f, 0.1f, 0.1f, 1.0f}, light}};
    for (const auto& [text, shadow] : cases) {
        screen.Tree()[rowId].label->color = text;
        const auto quads = Built();
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_EQ(quads[0].color, shadow) << text.r << " " << text.g << " " << text.b;
    }
}

TEST_F(UiDrawBuilderTest, AShrinkingLabelFitsInsideItsPaddingWithItsOutlineShrunkAlike) {
    UiNode circle = Panel("circle", At({0, 0}, {0, 0}, {170, 170}, {0, 0}));
    circle.label = UiLabel{"2147483646", FontRole::Label, 72.0f};
    circle.label->padding = {20.0f, 20.0f};
    circle.label->shadow = TextShadow{Colors::Black, {0.0f, 0.0f}, 6.0f};
    const UiId circleId = screen.Tree().Add(UiRoot, circle);
    // The number has ten digits and is drawn after its outline copies, so the last ten quads are
    // the text.
    const auto textOf = [](std::span<const UiQuad> quads) {
        return quads.subspan(quads.size() - 10);
    };
    // As it is, the number runs out of its circle.
    EXPECT_GT(textOf(Built()).back().rect.max.x, 170.0f);

    screen.Tree()[circleId].label->shrinkToFit = true;
    const auto quads = Built();
    // Eight outline copies and the text itself, ten glyphs each.
    ASSERT_EQ(quads.size(), 9u * 10u);
    for (const UiQuad& glyph : textOf(quads)) {
        EXPECT_GE(glyph.rect.min.x, 20.0f);
        EXPECT_LE(glyph.rect.max.x, 150.0f);
        EXPECT_GE(glyph.rect.min.y, 20.0f);
        EXPECT_LE(glyph.rect.max.y, 150.0f);
    }
    // Ten glyphs of half the size each fill the 130 wide: the size went from 72 to about 26,
    // and the outline from 6 to about 2.2.
    const float shrink = textOf(quads)[0].rect.Height() / 36.0f;
    EXPECT_NEAR(shrink, 26.0f / 72.0f, 0.03f);
    // Compares the first copy with the text, which needs the first copy drawn to be one shifted to
    // the right: a shift of zero or to the left would miss the expected 2.2 by more than the
    // tolerance.
    const Vector2 outline = quads[0].rect.min - textOf(quads)[0].rect.min;
    EXPECT_NEAR(outline.x, 6.0f * shrink, 1.0f); // pens start on whole pixels
}

// The tree holds an image, a label of two lines, an icon, a shrunk text and a cut text, so that
// the steady frame passes through each of these ways of drawing.
TEST_F(UiDrawBuilderTest, ASteadyFrameAllocatesNothingOnceItsGlyphsAreCached) {
    UiNode title = Panel("title", At({0.5f, 1.0f}, {0, -300}, {900, 200}));
    title.label = UiLabel{"LEVEL 7\nscore 120"};
    title.image = Image(ImageShape::Rounded);
    const UiId titleId = screen.Tree().Add(UiRoot, title);
    UiImage icon = Image(ImageShape::Icon);
    icon.icon = 'p';
    AddPanel(titleId, "icon", At({0, 0}, {0, 0}, {100, 100}), icon);
    const UiId area =
        screen.Tree().Add(UiRoot, ScrollArea("list", At({0, 0}, {0, 0}, {500, 300}, {0, 0}), 0.0f));
    UiNode row = Row("row", 100.0f);
    // At 200 pixels eight characters would be 800 wide in a row of 500, so the fitting has to run
    // in every frame.
    row.label = UiLabel{"Alice 42", FontRole::Label, 200.0f};
    row.label->shrinkToFit = true;
    screen.Tree().Add(area, row);
    UiNode cut = Row("cut", 100.0f);
    cut.label = UiLabel{"Bartholomew Longname-Smith 1234"};
    cut.label->ellipsis = true;
    screen.Tree().Add(area, cut);
    // The first build rasterises the glyphs and lets the list grow to its size, so its allocations
    // are left out of the count.
    Built();
    // The count is taken over ten builds, so an allocation in a single one of them would show as
    // well.
    const uint64_t before = Velmora::Tools::AllocationCount();
    for (int frame = 0; frame < 10; ++frame) {
        Built();
    }
    EXPECT_EQ(Velmora::Tools::AllocationCount() - before, 0u);
    // The card, the glyphs of "LEVEL 7" and "score 120" but for the spaces, the icon, the row,
    // and the cut row: "Bartholomew Longname-Smith 1234" at 48 advances 24 a character, 20 of
    // them in 500 with the ellipsis, "Bartholomew Longnam…" of which 19 draw.
    EXPECT_EQ(out.Quads().size(), 1u + 14u + 1u + 7u + 19u);
}

} // namespace
} // namespace Engine
