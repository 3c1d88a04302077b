#pragma once

#include "engine/ui/GlyphCache.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiScreen.h"

namespace Engine {

// Adds the quads of a laid-out screen to out in drawing order: per element its image, its
// label (a focused text field's caret after it), then its children. Hidden elements and
// everything in them add nothing; opacities multiply down; a pressed button's look scales it
// and everything in it about its pivot; a scroll area's rows are clipped to it.
void AddScreenQuads(const UiScreen& screen, GlyphCache& glyphs, UiDrawList& out);

} // namespace Engine
