#pragma once

#include <epoxy/gl.h>

namespace Engine::Testing {

// Errors left by letting go of the lost objects, as the host clears them.
inline void ClearGlErrors() {
    while (glGetError() != GL_NO_ERROR) {
    }
}

// What losing the context does to a test's objects: every buffer, texture, vertex array,
// shader and program of the first names is gone, and so are the errors the deleting left.
inline void LoseEveryGlObject() {
    constexpr GLuint names = 512;
    for (GLuint name = 1; name <= names; ++name) {
        glDeleteBuffers(1, &name);
        glDeleteTextures(1, &name);
        glDeleteVertexArrays(1, &name);
        if (glIsProgram(name) == GL_TRUE) {
            glDeleteProgram(name);
        }
        if (glIsShader(name) == GL_TRUE) {
            glDeleteShader(name);
        }
    }
    ClearGlErrors();
}

} // namespace Engine::Testing
