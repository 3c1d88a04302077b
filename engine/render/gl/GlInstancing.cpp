/*
 * Describes the layout of DrawInstance to OpenGL. Attributes are enabled once per vertex array,
 * while their pointers are set again for each run of instances, which lets many draws share one
 * buffer.
 */
#include "engine/render/gl/GlInstancing.h"

#include <type_traits>

namespace Engine::Gl {

namespace {

static_assert(std::is_standard_layout_v<DrawInstance>, "the attribute offsets are taken with offsetof");

// A matrix takes one location per column: the model fills 2 to 5 and the normal matrix 6 to 8.
constexpr GLuint modelLocation = 2;
constexpr GLuint normalMatrixLocation = 6;
constexpr GLuint colorLocation = 9;
constexpr GLuint surfaceLocation = 10; // mode, gloss and shade
constexpr GLuint lastLocation = surfaceLocation;

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

void InstanceBuffer::EnableAttributes() {
    for (GLuint location = modelLocation; location <= lastLocation; ++location) {
        glEnableVertexAttribArray(location);
        // A divisor of 1 advances the attribute once per copy instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
}

void InstanceBuffer::PointAt(size_t first) const {
    constexpr GLsizei stride = sizeof(DrawInstance);
    const size_t base = first * sizeof(DrawInstance);
    // Must come before the pointer calls, as each records the buffer bound at that moment.
    stream.Bind();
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
    // Reads three floats in a row starting at mode, so mode, gloss and shade must stay adjacent
    // and in this order.
    glVertexAttribPointer(surfaceLocation, 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(DrawInstance, mode)));
}

} // namespace Engine::Gl
