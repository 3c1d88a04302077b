#pragma once

#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTree.h"

#include <vector>

namespace Engine {

// The interactive element a press at point (screen pixels) lands on: the one drawn last among
// those whose placed rectangle and clip hold the point, or NoUiNode. Hidden or fully
// transparent elements are never pressed.
UiId HitInteractive(const UiTree& tree, const std::vector<NodeLayout>& layout, const Vector2& point);

// The element an action (Back, Confirm) goes to: the one drawn last among the shown, not fully
// transparent buttons that answer it and panels that block the pointer, which take it and do
// nothing with it (a modal panel keeps keys from what lies under it); NoUiNode for none.
UiId ActionTarget(const UiTree& tree, const std::vector<NodeLayout>& layout, UiAction action);

// The nearest scroll area that holds id, or NoUiNode.
UiId EnclosingScrollArea(const UiTree& tree, UiId id);

} // namespace Engine
