#include "engine/ui/UiHitTest.h"

namespace Engine {
namespace {

// The element drawn last among the shown, not fully transparent ones that pass.
template <class Passes>
UiId LastShownPassing(const UiTree& tree, const std::vector<NodeLayout>& layout, const Passes& passes) {
    // Ids grow in adding order, which is not drawing order: walk the hierarchy.
    UiId found = NoUiNode;
    auto visit = [&](auto& self, UiId id) -> void {
        // Elements added since the last layout are not placed yet.
        if (id >= layout.size()) {
            return;
        }
        const NodeLayout& placed = layout[id];
        if (!placed.shown || placed.opacity <= 0.0f) {
            return;
        }
        if (passes(tree[id], placed)) {
            found = id;
        }
        for (UiId child = tree.FirstChild(id); child != NoUiNode; child = tree.NextSibling(child)) {
            self(self, child);
        }
    };
    visit(visit, UiRoot);
    return found;
}

} // namespace

UiId HitInteractive(const UiTree& tree, const std::vector<NodeLayout>& layout, const Vector2& point) {
    return LastShownPassing(tree, layout, [&point](const UiNode& node, const NodeLayout& placed) {
        return node.Interactive() && placed.clip.Contains(point) &&
               placed.placement.ScreenRect().Contains(point);
    });
}

UiId ActionTarget(const UiTree& tree, const std::vector<NodeLayout>& layout, UiAction action) {
    return LastShownPassing(tree, layout, [action](const UiNode& node, const NodeLayout& /*placed*/) {
        const auto* button = std::get_if<UiButton>(&node.behaviour);
        return node.blocksPointer || (button != nullptr && button->action == action);
    });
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
