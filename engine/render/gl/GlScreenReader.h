#pragma once

#include "engine/platform/ScreenReader.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Reads the current OpenGL context's viewport, as drawn, into an RGB picture (rows turned
// from OpenGL's bottom-up order to the picture's top-down one). It reads RGBA, the one format
// OpenGL ES (WebGL2) always reads back, and keeps the colour channels.
class GlScreenReader final : public ScreenReader {
public:
    bool Read(RgbPicture& into) override;

private:
    std::vector<uint8_t> rgba; // kept from read to read
};

} // namespace Engine
