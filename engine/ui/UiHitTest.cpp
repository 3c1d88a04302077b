#include "engine/ui/UiHitTest.h"

namespace Engine {

UiId HitInteractive(const UiTree& tree, const std::vector<NodeLayout>& layout, const Vector2& point) {
    // Ids grow in adding order, which is not drawing order: walk the hierarchy.
    UiId hit = NoUiNode;
    auto visit = [&](auto& self, UiId id) -> void {
        // Elements added since the last layout are not placed yet.
        if (id >= layout.size()) {
            return;
        }
        const NodeLayout& placed = layout[id];
        if (!placed.shown || placed.opacity <= 0.0f) {
            return;
        }
        if (tree[id].Interactive() && placed.clip.Contains(point) &&
            placed.placement.ScreenRect().Contains(point)) {
            hit = id;
        }
        for (UiId child = tree.FirstChild(id); child != NoUiNode; child = tree.NextSibling(child)) {
            self(self, child);
        }
    };
    visit(visit, UiRoot);
    return hit;
}

UiId EnclosingScrollArea(const UiTree& tree, UiId id) {
    for (UiId above = tree.Parent(id); above != NoUiNode; above = tree.Parent(above)) {
        if (std::holds_alternative<UiScrollArea>(tree[above].behaviour)) {
            return above;
        }
    }
    return NoUiNode;
}

} // namespace Engine
