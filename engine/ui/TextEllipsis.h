#pragma once

#include "engine/ui/TextLayout.h"

#include <string>

namespace Engine {

// The text of a one-line run as it fits the width of its box: the text itself when it fits,
// else its longest beginning in whole characters, without the blanks it ends in, followed by
// an ellipsis ("…"), or the ellipsis alone when not even one character fits with it. Written
// into fitted, whose storage is reused, so that fitting a label every frame takes nothing from
// the heap once fitted has grown to the label's length.
void FitWithEllipsis(const TextRun& run, GlyphCache& glyphs, std::string& fitted);

} // namespace Engine
