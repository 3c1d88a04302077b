#include "engine/render/gl/GlScreenReader.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

bool GlScreenReader::Read(RgbPicture& into) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2];
    const int height = viewport[3];
    if (width <= 0 || height <= 0) {
        return false;
    }
    constexpr size_t channels = 3;
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    into.width = width;
    into.height = height;
    into.pixels.resize(rowBytes * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], width, height, GL_RGB, GL_UNSIGNED_BYTE, into.pixels.data());
    for (size_t top = 0, bottom = static_cast<size_t>(height) - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(into.pixels.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                         into.pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                         into.pixels.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
    }
    return glGetError() == GL_NO_ERROR;
}

} // namespace Engine
