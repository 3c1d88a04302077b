#pragma once

#include "engine/render/gl/GlApi.h"

#include <cstddef>
#include <span>

namespace Engine::Gl {

// A vertex buffer whose whole contents are streamed anew each frame. It only grows, and its
// old storage is let go (orphaned) at each upload, so that the driver need not wait for the
// frame before that is still reading it.
class StreamBuffer {
public:
    StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;
    ~StreamBuffer();

    // Replaces the contents; leaves the buffer bound as the array buffer.
    void Upload(std::span<const std::byte> bytes);
    // Binds it as the array buffer.
    void Bind() const { glBindBuffer(GL_ARRAY_BUFFER, buffer); }

private:
    GLuint buffer = 0;
    size_t capacity = 0; // in bytes
};

} // namespace Engine::Gl
