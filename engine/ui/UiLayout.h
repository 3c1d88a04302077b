#pragma once

#include "engine/ui/Rect2.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTree.h"

#include <vector>

namespace Engine {

// Where one element landed in a frame.
struct NodeLayout {
    UiPlacement placement;
    Rect2 clip;                 // the part of the screen it shows in (scroll areas cut their rows)
    float opacity = 1.0f;       // its own times its ancestors'
    bool shown = false;         // it and every ancestor visible
    float contentHeight = 0.0f; // scroll areas: the rows' height, spacing included
};

// Places every element of tree on a canvas in a window of window pixels, the root above a strip
// keptClear canvas units tall along the bottom edge (which something else covers). out is
// indexed by element id; its capacity is kept from frame to frame.
void LayOut(const UiTree& tree, const Vector2& window, std::vector<NodeLayout>& out, float keptClear = 0.0f);

// How far a laid-out scroll area can move its rows up.
float MaxScrollOffset(const NodeLayout& area);

} // namespace Engine
