#pragma once

#include "engine/platform/ScreenReader.h"

namespace Engine {

// Reads the current OpenGL context's viewport, as drawn, into an RGB picture (rows turned
// from OpenGL's bottom-up order to the picture's top-down one). It reads RGBA, the one format
// OpenGL ES (WebGL2) always reads back, a strip of rows at a time, and keeps the colour
// channels: no second buffer of the screen's size, and nothing kept between reads.
class GlScreenReader final : public ScreenReader {
public:
    bool Read(RgbPicture& into) override;
};

} // namespace Engine
