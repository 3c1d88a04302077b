#include "engine/render/gl/ScreenCapture.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

void ScreenCapture::EndOfFrame() {
    if (!requested) {
        return;
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2];
    const int height = viewport[3];
    constexpr int channels = 4;
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows start at the bottom, a PNG's at the top: write from the last row, with a
    // negative stride.
    const uint8_t* topRow = pixels.data() + rowBytes * static_cast<size_t>(height - 1);
    lastWritten = width > 0 && height > 0 &&
                  stbi_write_png(requested->string().c_str(), width, height, channels, topRow,
                                 -static_cast<int>(rowBytes)) != 0;
    requested.reset();
}

} // namespace Engine
