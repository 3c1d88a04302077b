#pragma once

#include "engine/platform/ScreenReader.h"

namespace Engine {

// Reads the current OpenGL context's viewport, as drawn, into an RGB picture (rows turned
// from OpenGL's bottom-up order to the picture's top-down one).
class GlScreenReader final : public ScreenReader {
public:
    bool Read(RgbPicture& into) override;
};

} // namespace Engine
