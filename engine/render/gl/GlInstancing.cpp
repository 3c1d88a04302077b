#include "engine/render/gl/GlInstancing.h"

#include <type_traits>

namespace Engine::Gl {

namespace {

static_assert(std::is_standard_layout_v<DrawInstance>, "the attribute offsets are taken with offsetof");

constexpr GLuint modelLocation = 2;
constexpr GLuint normalMatrixLocation = 6;
constexpr GLuint colorLocation = 9;
constexpr GLuint surfaceLocation = 10; // mode, gloss and shade
constexpr GLuint lastLocation = surfaceLocation;

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

InstanceBuffer::InstanceBuffer() {
    glGenBuffers(1, &buffer);
}

InstanceBuffer::~InstanceBuffer() {
    glDeleteBuffers(1, &buffer);
}

void InstanceBuffer::Upload(std::span<const DrawInstance> instances) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    while (capacity < instances.size()) {
        capacity = capacity == 0 ? 256 : capacity * 2;
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(DrawInstance)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data());
}

void InstanceBuffer::EnableAttributes() {
    for (GLuint location = modelLocation; location <= lastLocation; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
}

void InstanceBuffer::PointAt(size_t first) const {
    constexpr GLsizei stride = sizeof(DrawInstance);
    const size_t base = first * sizeof(DrawInstance);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(modelLocation + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(DrawInstance, model) + column * sizeof(Vector4)));
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(normalMatrixLocation + column, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(DrawInstance, normalMatrix) + column * sizeof(Vector3)));
    }
    glVertexAttribPointer(colorLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(DrawInstance, color)));
    glVertexAttribPointer(surfaceLocation, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(DrawInstance, mode)));
}

} // namespace Engine::Gl
