/*
 * Checks how a tree of elements becomes screen rectangles, scales, opacity, clips and scroll
 * extents. Tests add nodes to the fixture's tree, lay the whole tree out for a chosen window and
 * read the result by element id. Layout runs only when a test asks for it, so an edit to the tree
 * or the window counts from the next pass, and `layout` keeps the last pass until then. The
 * scrolling tests build on the same fixture with an area of four stacked rows.
 */
#include "engine/ui/UiLayout.h"

#include "engine/ui/CanvasScale.h"

#include "tests/engine/ui/UiTestTree.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

using namespace Testing;

// Half the 1080 × 1920 canvas both ways, so an unscaled element gets half a pixel a unit.
constexpr Vector2 HalfWindow{540.0f, 960.0f};

class UiLayoutTest : public ::testing::Test {
protected:
    // Lays out afresh on every call and returns a reference into `layout`, so a later pass
    // replaces what it refers to. Copy the value to keep it across passes.
    const NodeLayout& LaidOut(UiId id) {
        LayOut(tree, window, layout);
        return layout[id];
    }

    UiTree tree;
    Vector2 window = HalfWindow;
    std::vector<NodeLayout> layout;
};

TEST_F(UiLayoutTest, TheRootSpansTheWindow) {
    EXPECT_EQ(LaidOut(UiRoot).placement.ScreenRect(), (Rect2{{0, 0}, {540, 960}}));
}

TEST_F(UiLayoutTest, ScalesMultiplyDownTheTree) {
    UiRect outer = At({0.5f, 0.5f}, {0, 0}, {400, 400});
    outer.scale = {0.5f, 0.5f};
    const UiId parent = tree.Add(UiRoot, Panel("outer", outer));
    UiRect inner = At({1, 1}, {0, 0}, {100, 100}, {1, 1});
    inner.scale = {0.5f, 0.5f};
    const UiId child = tree.Add(parent, Panel("inner", inner));
    // The canvas is half size, the outer panel halves again: 100 px square centred at
    // (270, 480); the inner one halves once more, at the outer's top-right corner.
    const UiPlacement& placed = LaidOut(child).placement;
    EXPECT_EQ(placed.scale, (Vector2{0.125f, 0.125f}));
    EXPECT_EQ(placed.ScreenRect(), (Rect2{{320.0f - 12.5f, 530.0f - 12.5f}, {320.0f, 530.0f}}));
}

TEST_F(UiLayoutTest, EdgeAnchoredElementsKeepToTheirEdgesInAWideWindow) {
    window = {1920.0f, 1080.0f}; // a scale of 0.5625
    const UiId corner = tree.Add(UiRoot, Panel("gear", At({1, 1}, {-40, -40}, {160, 160}, {1, 1})));
    const Rect2 screen = LaidOut(corner).placement.ScreenRect();
    // The canvas scale is the smaller ratio, 1080 / 1920 = 0.5625, not 1920 / 1080. The inset of
    // 40 units then comes to 22.5 px from the right and top edges.
    EXPECT_NEAR(screen.max.x, 1920.0f - 40.0f * 0.5625f, 1e-3f);
    EXPECT_NEAR(screen.max.y, 1080.0f - 40.0f * 0.5625f, 1e-3f);
    EXPECT_NEAR(screen.Width(), 160.0f * 0.5625f, 1e-3f); // square: not stretched
    EXPECT_NEAR(screen.Height(), 160.0f * 0.5625f, 1e-3f);
}

TEST_F(UiLayoutTest, OpacityMultipliesAndHidingCarriesDown) {
    UiNode group = Panel("group", Stretched());
    group.opacity = 0.5f;
    const UiId outer = tree.Add(UiRoot, group);
    UiNode inner = Panel("inner", Stretched());
    inner.opacity = 0.5f;
    const UiId child = tree.Add(outer, inner);
    EXPECT_FLOAT_EQ(LaidOut(child).opacity, 0.25f);
    EXPECT_TRUE(layout[child].shown);
    // Only the parent is hidden. The child's own flag stays as it was, so its `shown` has to come
    // from its ancestor.
    tree[outer].visible = false;
    EXPECT_FALSE(LaidOut(child).shown);
}

TEST_F(UiLayoutTest, AClippingElementCutsWhatIsInIt) {
    window = ReferenceCanvasSize;
    UiNode tray = Panel("tray", At({0.5f, 0.5f}, {0, 0}, {200, 400}));
    tray.clip = true;
    const UiId trayId = tree.Add(UiRoot, tray);
    // The tray reaches 100 to each side of its centre and the button spans 250 to 350, so it lies
    // wholly outside and still gets the tray's rectangle as its clip.
    const UiId inTray = tree.Add(trayId, Panel("button", At({0.5f, 0.5f}, {300, 0}, {100, 100})));
    const UiId plain = tree.Add(UiRoot, Panel("plain", At({0.5f, 0.5f}, {0, 0}, {200, 400})));
    const UiId inPlain = tree.Add(plain, Panel("button", At({0.5f, 0.5f}, {300, 0}, {100, 100})));
    LayOut(tree, window, layout);
    EXPECT_EQ(layout[inTray].clip, layout[trayId].placement.ScreenRect());
    EXPECT_EQ(layout[inPlain].clip, layout[plain].clip);
}

class ScrollLayout : public UiLayoutTest {
protected:
    void SetUp() override {
        window = ReferenceCanvasSize;
        area = tree.Add(UiRoot, ScrollArea("list", At({0.5f, 0.5f}, {0, 0}, {800, 500}), 10.0f));
        for (int i = 0; i < 4; ++i) {
            rows.push_back(tree.Add(area, Row("row" + std::to_string(i), 200.0f)));
        }
    }
    float RowTop(size_t index) { return LaidOut(rows[index]).placement.ScreenRect().max.y; }

    UiId area = NoUiNode;
    std::vector<UiId> rows;
};

// The area is 500 high about the canvas centre at y = 960, and y grows upwards.
constexpr float AreaTop = 960.0f + 250.0f;

TEST_F(ScrollLayout, StacksTheRowsFromTheTopWithTheirSpacing) {
    EXPECT_FLOAT_EQ(RowTop(0), AreaTop);
    EXPECT_FLOAT_EQ(RowTop(1), AreaTop - 210.0f);
    EXPECT_FLOAT_EQ(RowTop(3), AreaTop - 630.0f);
    EXPECT_FLOAT_EQ(layout[area].contentHeight, 4 * 200.0f + 3 * 10.0f);
    EXPECT_FLOAT_EQ(MaxScrollOffset(layout[area]), 830.0f - 500.0f);
    EXPECT_FLOAT_EQ(layout[rows[2]].placement.ScreenRect().Width(), 800.0f);
}

TEST_F(ScrollLayout, AHiddenRowTakesNoRoom) {
    tree[rows[1]].visible = false;
    // Row 2 takes row 1's place, one step of 200 + 10 below the top. The hidden row's height and
    // one spacing both leave the content: 620 instead of 830.
    EXPECT_FLOAT_EQ(RowTop(2), AreaTop - 210.0f);
    EXPECT_FLOAT_EQ(layout[area].contentHeight, 3 * 200.0f + 2 * 10.0f);
}

TEST_F(ScrollLayout, TheOffsetMovesTheRowsUpWithinTheContent) {
    std::get<UiScrollArea>(tree[area].behaviour).offset = 100.0f;
    EXPECT_FLOAT_EQ(RowTop(0), AreaTop + 100.0f);
    std::get<UiScrollArea>(tree[area].behaviour).offset = 5000.0f;
    // The rows move by at most the content less the area, 830 - 500 = 330, and by no less than 0,
    // whatever offset is stored.
    EXPECT_FLOAT_EQ(RowTop(0), AreaTop + 330.0f);
    std::get<UiScrollArea>(tree[area].behaviour).offset = -50.0f;
    EXPECT_FLOAT_EQ(RowTop(0), AreaTop);
}

TEST_F(ScrollLayout, RowsAreClippedToTheArea) {
    const Rect2 areaRect = LaidOut(area).placement.ScreenRect();
    // Row 3 has its top at 1210 - 630 = 580, below the area's bottom at 710: a row wholly out of
    // view still carries the clip.
    EXPECT_EQ(layout[rows[3]].clip, areaRect);
    EXPECT_EQ(layout[area].clip, (Rect2{{0, 0}, ReferenceCanvasSize}));
}

} // namespace
} // namespace Engine
