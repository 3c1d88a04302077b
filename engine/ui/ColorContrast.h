#pragma once

#include "engine/math/Math.h"

namespace Engine {

// How bright a colour looks (0 for black, 1 for white) from its sRGB channels, its alpha left
// out: the weighted sum of the linear channels.
float RelativeLuminance(const Color& color);

// How well two colours stand apart, from 1 (alike) to 21 (black on white): the lighter one's
// luminance plus 0.05 over the darker one's plus 0.05. Text reads at 3 and more.
float ContrastRatio(const Color& a, const Color& b);

// top drawn with its alpha over an opaque below, as the UI blends.
Color Over(const Color& top, const Color& below);

} // namespace Engine
