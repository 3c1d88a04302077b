/*
 * Copies the pixels inside the current viewport into a staging buffer, then row by row into the
 * caller's picture, which stays untouched when the read fails.
 */
#include "engine/render/gl/GlScreenReader.h"

#include "engine/render/gl/GlApi.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

bool GlScreenReader::Read(RgbPicture& into) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2];
    const int height = viewport[3];
    if (width <= 0 || height <= 0) {
        return false;
    }
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    rgba.resize(pixels * 4);
    // With an alignment of 1, rows follow each other without padding, as the size of rgba and the
    // row offsets below assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) {
        return false;
    }
    // The rows from the top down, three channels a pixel.
    into.width = width;
    into.height = height;
    into.pixels.resize(pixels * 3);
    const size_t rowPixels = static_cast<size_t>(width);
    for (size_t row = 0; row < static_cast<size_t>(height); ++row) {
        // At a height of 3, picture rows 0, 1 and 2 come from rows 2, 1 and 0 of rgba.
        const uint8_t* from = rgba.data() + (static_cast<size_t>(height) - 1 - row) * rowPixels * 4;
        uint8_t* to = into.pixels.data() + row * rowPixels * 3;
        for (size_t x = 0; x < rowPixels; ++x, from += 4, to += 3) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    return true;
}

} // namespace Engine
