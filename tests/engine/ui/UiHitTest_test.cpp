/*
 * Checks which element a press at a point reaches, by laying out a small tree and asking
 * HitInteractive. HitAt does both steps in turn, so edits to the tree count at once; the last test
 * separates them on purpose. Points are in pixels with y upwards.
 */
#include "engine/ui/UiHitTest.h"

#include "tests/engine/ui/UiTestTree.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

using namespace Testing;

// On a reference-sized window (one pixel a unit): a 400 square group at the centre holding a
// 200 square button at its centre.
class UiHitTestTest : public ::testing::Test {
protected:
    UiHitTestTest() {
        group = tree.Add(UiRoot, Panel("group", At({0.5f, 0.5f}, {0, 0}, {400, 400})));
        button = tree.Add(group, Button("play", At({0.5f, 0.5f}, {0, 0}, {200, 200}), "Play"));
    }
    UiId HitAt(Vector2 point) {
        LayOut(tree, {1080.0f, 1920.0f}, layout);
        return HitInteractive(tree, layout, point);
    }

    UiTree tree;
    UiId group = NoUiNode;
    UiId button = NoUiNode;
    std::vector<NodeLayout> layout;
};

constexpr Vector2 Centre{540.0f, 960.0f};

TEST_F(UiHitTestTest, ABarePanelTakesNoPress) {
    EXPECT_EQ(HitAt(Centre), button);
    // 150 to the right is inside the group, which reaches 200 from the centre, but outside the
    // button, which reaches 100.
    EXPECT_EQ(HitAt(Centre + Vector2{150.0f, 0.0f}), NoUiNode); // on the group only
}

TEST_F(UiHitTestTest, AScaledDownParentScalesTheHitArea) {
    // The button's reach shrinks from 100 to 50 pixels, which the points at 49 and 51 enclose.
    tree[group].rect.scale = {0.5f, 0.5f};
    EXPECT_EQ(HitAt(Centre + Vector2{49.0f, 49.0f}), button);
    EXPECT_EQ(HitAt(Centre + Vector2{51.0f, 0.0f}), NoUiNode);
    EXPECT_EQ(HitAt(Centre + Vector2{0.0f, -51.0f}), NoUiNode);
}

TEST_F(UiHitTestTest, TheElementDrawnLastWins) {
    // Spans x from 490 to 690 and overlaps the first button, 440 to 640, at the centre but not at
    // 450.
    const UiId over = tree.Add(UiRoot, Button("over", At({0.5f, 0.5f}, {50, 0}, {200, 200}), "Over"));
    EXPECT_EQ(HitAt(Centre), over);
    EXPECT_EQ(HitAt(Centre - Vector2{90.0f, 0.0f}), button);
}

TEST_F(UiHitTestTest, HiddenOrTransparentElementsAreNotPressed) {
    tree[group].visible = false;
    EXPECT_EQ(HitAt(Centre), NoUiNode);
    // Shown again, so that the opacity alone accounts for the next miss.
    tree[group].visible = true;
    tree[group].opacity = 0.0f;
    EXPECT_EQ(HitAt(Centre), NoUiNode);
}

TEST_F(UiHitTestTest, RowsScrolledOutOfTheirAreaAreNotPressed) {
    const UiId area =
        tree.Add(UiRoot, ScrollArea("list", At({0.5f, 0.0f}, {0, 0}, {400, 300}, {0.5f, 0.0f}), 0));
    const UiId first = tree.Add(area, Row("first", 200.0f));
    const UiId inside = tree.Add(first, Button("row button", Stretched(), "Row"));
    tree.Add(area, Row("second", 200.0f));
    // Two rows of 200 in an area of 300 leave 100 to scroll. The first row then spans y from 200
    // to 400, and the second 0 to 200.
    std::get<UiScrollArea>(tree[area].behaviour).offset = 100.0f; // all the way: the first row half shows
    EXPECT_EQ(HitAt({540.0f, 280.0f}), inside);
    EXPECT_EQ(HitAt({540.0f, 320.0f}), NoUiNode); // above the area: clipped
    EXPECT_EQ(HitAt({540.0f, 100.0f}), area);     // a row without a button: the area itself
    EXPECT_EQ(EnclosingScrollArea(tree, inside), area);
    EXPECT_EQ(EnclosingScrollArea(tree, button), NoUiNode);
}

TEST_F(UiHitTestTest, ElementsAddedAfterTheLayoutAreNotPressedYet) {
    LayOut(tree, {1080.0f, 1920.0f}, layout);
    tree.Add(UiRoot, Button("late", Stretched(), "Late"));
    // Asks with the old layout instead of through HitAt, which would lay out again and let the
    // late button, stretched over the window, win.
    EXPECT_EQ(HitInteractive(tree, layout, Centre), button);
}

} // namespace
} // namespace Engine
