#include "engine/render/gl/GlScreenReader.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>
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
    into.pixels.resize(pixels * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], width, height, GL_RGBA, GL_UNSIGNED_BYTE, into.pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        return false;
    }
    // Three channels a pixel, in place: each pixel moves to an earlier place or stays.
    uint8_t* texels = into.pixels.data();
    for (size_t pixel = 0; pixel < pixels; ++pixel) {
        texels[pixel * 3] = texels[pixel * 4];
        texels[pixel * 3 + 1] = texels[pixel * 4 + 1];
        texels[pixel * 3 + 2] = texels[pixel * 4 + 2];
    }
    into.pixels.resize(pixels * 3);
    // The rows from the top down.
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (size_t top = 0, bottom = static_cast<size_t>(height) - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(texels + top * rowBytes, texels + (top + 1) * rowBytes, texels + bottom * rowBytes);
    }
    into.width = width;
    into.height = height;
    return true;
}

} // namespace Engine
