#pragma once

#include "engine/render/gl/GlApi.h"

#include <initializer_list>
#include <string_view>

namespace Engine::Gl {

// The shaders of the renderer, without their first line: ShaderHeader carries the GLSL
// version (and precision), the one thing an OpenGL ES 3 build changes.
extern const char* const ShaderHeader;
// For fragment shaders: BackgroundColor(), the background gradient's colour at the
// fragment's height on the screen (uBottomColor at the bottom, uTopColor at the top of a
// surface uSurfaceHeight pixels high).
extern const char* const BackgroundColorSource;
// Meshes, sprites and particles, many copies of one mesh per draw with their placement,
// colour and surface mode per copy (see Instance): lit (directional light, ambient, a
// little rim and a highlight), unlit, checkered, striped, track or a blob shadow, fading
// into the background's colour in the distance. The fragment shader needs the
// SurfaceModeConstants of the modes it draws and BackgroundColorSource before it.
extern const char* const SurfaceVertexShader;
extern const char* const SurfaceFragmentShader;
// The background: a full-screen triangle with BackgroundColor().
extern const char* const GradientVertexShader;
extern const char* const GradientFragmentShader;

// A linked shader program, each stage from its parts in order after ShaderHeader. Throws
// std::runtime_error with the compiler's log on failure.
class Program {
public:
    Program(std::initializer_list<std::string_view> vertexParts,
            std::initializer_list<std::string_view> fragmentParts);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    void Use() const { glUseProgram(id); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id, name); }

private:
    GLuint id = 0;
};

} // namespace Engine::Gl
