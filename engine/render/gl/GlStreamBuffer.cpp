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
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes.size()), bytes.data());
}

} // namespace Engine::Gl
