#include "engine/render/gl/GlScreenReader.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {
namespace {

// Rows read back at once: a small buffer, and few calls.
constexpr int StripRows = 64;

} // namespace

bool GlScreenReader::Read(RgbPicture& into) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2];
    const int height = viewport[3];
    if (width <= 0 || height <= 0) {
        return false;
    }
    // A strip of rows at a time, so that only the picture itself is of the screen's size.
    const auto rowPixels = static_cast<size_t>(width);
    std::vector<uint8_t> strip(rowPixels * StripRows * 4);
    into.pixels.resize(rowPixels * static_cast<size_t>(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int bottom = 0; bottom < height; bottom += StripRows) {
        const int rows = std::min(StripRows, height - bottom);
        glReadPixels(viewport[0], viewport[1] + bottom, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
        if (glGetError() != GL_NO_ERROR) {
            return false;
        }
        // OpenGL's rows go up from the bottom, the picture's down from the top.
        for (int row = 0; row < rows; ++row) {
            const uint8_t* from = strip.data() + static_cast<size_t>(row) * rowPixels * 4;
            uint8_t* to = into.pixels.data() + static_cast<size_t>(height - 1 - bottom - row) * rowPixels * 3;
            for (size_t x = 0; x < rowPixels; ++x, from += 4, to += 3) {
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
            }
        }
    }
    into.width = width;
    into.height = height;
    return true;
}

} // namespace Engine
