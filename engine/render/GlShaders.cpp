/*
 * Holds the GLSL source of the surface and background shaders and turns a vertex and fragment pair
 * into a linked program. The Program constructor compiles both stages through Compile, which puts
 * ShaderHeader before each source, then links them. An OpenGL context must be current from
 * construction to destruction, as both ends call GL.
 */
#include "engine/render/GlShaders.h"

#include <stdexcept>
#include <string>

namespace Engine::Gl {

const char* const ShaderHeader = "#version 330 core\n";

const char* const SurfaceVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// The uToLight vector must have unit length, since the diffuse term uses it as it comes. Checker
// cells are 2 world units wide: x = 3, z = 0 gives floor(1.5) + 0 = 1, so the base is scaled to
// 0.2. GLSL's mod stays non-negative, so the pattern continues across negative coordinates.
const char* const SurfaceFragmentShader = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
uniform vec4 uColor;
// 0 lit, 1 unlit, 2 lit with a checker pattern
uniform int uMode;
uniform float uGloss;
uniform vec3 uCameraPosition;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec3 base = uColor.rgb;
    if (uMode == 2) {
        float cell = mod(floor(vWorldPosition.x * 0.5) + floor(vWorldPosition.z * 0.5), 2.0);
        base *= mix(1.0, 0.2, cell);
    }
    vec3 color = base;
    if (uMode != 1) {
        vec3 n = normalize(vNormal);
        vec3 toEye = normalize(uCameraPosition - vWorldPosition);
        float diffuse = max(dot(n, uToLight), 0.0);
        float highlight = pow(max(dot(n, normalize(uToLight + toEye)), 0.0), 40.0) * uGloss;
        float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.3;
        color = base * (uAmbient + diffuse * uLightColor) + vec3(highlight + rim);
    }
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance(uCameraPosition, vWorldPosition));
    fragColor = vec4(mix(color, uFogColor, fog), uColor.a);
}
)";

// Needs no vertex attributes: gl_VertexID 1 gives (4 - 1, 0 - 1) = (3, -1). Depth 1 puts the
// triangle on the far plane, and vHeight runs from 0 to 1 over the visible height.
const char* const GradientVertexShader = R"(
out float vHeight;
void main() {
    // One triangle that covers the screen: (-1,-1), (3,-1), (-1,3).
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vHeight = corner.y * 0.5 + 0.5;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const GradientFragmentShader = R"(
in float vHeight;
uniform vec4 uTopColor;
uniform vec4 uBottomColor;
out vec4 fragColor;
void main() {
    fragColor = mix(uBottomColor, uTopColor, clamp(vHeight, 0.0, 1.0));
}
)";

namespace {

GLuint Compile(GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    // GLSL wants #version ahead of any other code, so the header comes first.
    const char* parts[] = {ShaderHeader, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("a shader does not compile: ") + log);
    }
    return shader;
}

} // namespace

Program::Program(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // A throwing constructor never reaches ~Program, so the vertex shader is released here.
        glDeleteShader(vertex);
        throw;
    }
    id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    // Attached shaders are only marked for deletion; they go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[1024] = {};
        // Read the log before deleting the program that owns it.
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        glDeleteProgram(id);
        throw std::runtime_error(std::string("a shader program does not link: ") + log);
    }
}

Program::~Program() {
    glDeleteProgram(id);
}

} // namespace Engine::Gl
