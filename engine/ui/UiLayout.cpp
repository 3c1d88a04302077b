/*
 * Turns the element tree into one NodeLayout per element, from the root down. LayOut sizes out and
 * fills the root's entry, then LayOutBelow fills each child's entry from its parent's before
 * descending into it. out must not be resized during that walk, since references into it are held
 * across the recursion. A child scroll area gets its content height before its own rows are
 * placed, because clamping their offset needs it.
 */
#include "engine/ui/UiLayout.h"

#include "engine/ui/CanvasScale.h"

#include <algorithm>

namespace Engine {
namespace {

// A row of a scroll area keeps its horizontal anchoring; vertically it sits below the rows
// before it, moved up by the area's offset.
UiRect RowRect(const UiRect& row, float top, float offset) {
    UiRect placed = row;
    placed.anchorMin.y = 1.0f;
    placed.anchorMax.y = 1.0f;
    placed.pivot.y = 1.0f;
    // With y pointing up, a row starting 110 below the first one in an area scrolled by 30 gets
    // -80: its top edge lies 80 under the area's.
    placed.anchoredPosition.y = offset - top;
    return placed;
}

float RowsHeight(const UiTree& tree, UiId area, float spacing) {
    float height = 0.0f;
    int rows = 0;
    for (UiId row = tree.FirstChild(area); row != NoUiNode; row = tree.NextSibling(row)) {
        if (tree[row].visible) {
            height += tree[row].rect.size.y;
            ++rows;
        }
    }
    // Spacing goes between rows only: three visible rows of 100 with spacing 10 give 320, and no
    // visible rows give 0.
    return height + spacing * static_cast<float>(std::max(rows - 1, 0));
}

void LayOutBelow(const UiTree& tree, UiId id, std::vector<NodeLayout>& out) {
    const NodeLayout& self = out[id];
    const UiNode& node = tree[id];
    const auto* area = std::get_if<UiScrollArea>(&node.behaviour);
    const bool cuts = area != nullptr || node.clip;
    const Rect2 childClip = cuts ? self.clip.Intersect(self.placement.ScreenRect()) : self.clip;
    const float offset = area != nullptr ? std::clamp(area->offset, 0.0f, MaxScrollOffset(self)) : 0.0f;
    float rowTop = 0.0f;
    for (UiId child = tree.FirstChild(id); child != NoUiNode; child = tree.NextSibling(child)) {
        const UiNode& childNode = tree[child];
        NodeLayout& placed = out[child];
        if (area != nullptr) {
            placed.placement = Place(self.placement, RowRect(childNode.rect, rowTop, offset));
            // A hidden row takes no space, as in RowsHeight; the scroll range would not match the
            // rows if the two differed.
            if (childNode.visible) {
                rowTop += childNode.rect.size.y + area->spacing;
            }
        } else {
            placed.placement = Place(self.placement, childNode.rect);
        }
        placed.clip = childClip;
        placed.opacity = self.opacity * childNode.opacity;
        placed.shown = self.shown && childNode.visible;
        placed.contentHeight =
            std::holds_alternative<UiScrollArea>(childNode.behaviour)
                ? RowsHeight(tree, child, std::get<UiScrollArea>(childNode.behaviour).spacing)
                : 0.0f;
        LayOutBelow(tree, child, out);
    }
}

} // namespace

float MaxScrollOffset(const NodeLayout& area) {
    return std::max(area.contentHeight - area.placement.size.y, 0.0f);
}

void LayOut(const UiTree& tree, const Vector2& window, std::vector<NodeLayout>& out, float keptClear) {
    out.resize(tree.Size());
    NodeLayout& root = out[UiRoot];
    const UiNode& rootNode = tree[UiRoot];
    UiPlacement canvas = CanvasPlacement(window);
    const float strip = std::clamp(keptClear, 0.0f, canvas.size.y);
    // The origin is in screen pixels but the strip in canvas units: 100 units at scale 0.5 raise
    // it by 50 pixels.
    canvas.origin.y += strip * canvas.scale.y;
    canvas.size.y -= strip;
    root.placement = Place(canvas, rootNode.rect);
    root.clip = {{0.0f, 0.0f}, glm::max(window, Vector2{0.0f, 0.0f})};
    root.opacity = rootNode.opacity;
    root.shown = rootNode.visible;
    root.contentHeight = 0.0f;
    LayOutBelow(tree, UiRoot, out);
}

} // namespace Engine
