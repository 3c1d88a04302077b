#include "engine/render/gl/GlStreamBuffer.h"

namespace Engine::Gl {

namespace {

constexpr size_t smallestCapacity = 16 * 1024;

} // namespace

StreamBuffer::StreamBuffer() {
    glGenBuffers(1, &buffer);
}

StreamBuffer::~StreamBuffer() {
    glDeleteBuffers(1, &buffer);
}

void StreamBuffer::Upload(std::span<const std::byte> bytes) {
    Bind();
    while (capacity < bytes.size()) {
        capacity = capacity == 0 ? smallestCapacity : capacity * 2;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    // Nothing to copy: in the browser a copy of no bytes would be taken for "the rest of the
    // heap" (WebGL2's length 0) and fail.
    if (bytes.empty()) {
        return;
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes.size()), bytes.data());
}

} // namespace Engine::Gl
