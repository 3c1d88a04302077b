#pragma once

#include <epoxy/gl.h>

namespace Engine::Gl {

// The shaders of the renderer, without their first line: ShaderHeader carries the GLSL
// version (and precision), the one thing an OpenGL ES 3 build changes.
extern const char* const ShaderHeader;
// Meshes and sprites: lit (directional light, ambient, a little rim and a highlight),
// unlit or checkered, fading into the fog colour in the distance.
extern const char* const SurfaceVertexShader;
extern const char* const SurfaceFragmentShader;
// The background: a full-screen triangle with a vertical gradient.
extern const char* const GradientVertexShader;
extern const char* const GradientFragmentShader;

// A linked shader program. Throws std::runtime_error with the compiler's log on failure.
class Program {
public:
    Program(const char* vertexSource, const char* fragmentSource);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    void Use() const { glUseProgram(id); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id, name); }

private:
    GLuint id = 0;
};

} // namespace Engine::Gl
