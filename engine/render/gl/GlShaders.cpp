/*
 * Holds the GLSL text of the surface and background programs and turns lists of such parts into
 * linked programs. Program's constructor sends the vertex stage and then the fragment stage
 * through Compile, and links the two results. The parts are joined in the order given, so whatever
 * a shader uses, such as the mode constants or BackgroundColor(), has to stand in an earlier part.
 * A stage that does not compile, or a program that does not link, has its GL objects deleted
 * before the exception leaves.
 */
#include "engine/render/gl/GlShaders.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine::Gl {

#if defined(__EMSCRIPTEN__)
// WebGL2's shading language is GLSL ES 3.00, which asks for the precision of floats.
const char* const ShaderHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
// The version line has to precede the rest of a shader, so Compile puts this string first.
const char* const ShaderHeader = "#version 330 core\n";
#endif

// gl_FragCoord.y counts up from the bottom: on a surface 800 pixels high, a fragment at 200 gets
// 0.25, a quarter of the top colour and three quarters of the bottom one.
const char* const BackgroundColorSource = R"(
uniform vec4 uTopColor;
uniform vec4 uBottomColor;
uniform float uSurfaceHeight;
vec3 BackgroundColor() {
    return mix(uBottomColor.rgb, uTopColor.rgb, clamp(gl_FragCoord.y / uSurfaceHeight, 0.0, 1.0));
}
)";

// A matrix attribute takes one location per column: aModel fills 2 to 5 and aNormalMatrix 6 to 8.
// Shade darkens or brightens the colour only and leaves alpha alone.
const char* const SurfaceVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
layout(location = 10) in vec3 aSurface; // mode, gloss, shade
uniform mat4 uViewProjection;
// The copy's mode and gloss ride in the spare fourth components, the same at every vertex:
// the fewer the values passed on per vertex, the less a software rasteriser moves.
out vec4 vWorldPositionAndMode;
out vec4 vNormalAndGloss;
// The unit mesh's own position (-0.5 ... 0.5), for patterns.
out vec3 vLocalPosition;
flat out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorldPositionAndMode = vec4(world.xyz, aSurface.x);
    vNormalAndGloss = vec4(aNormalMatrix * aNormal, aSurface.y);
    vLocalPosition = aPosition;
    vColor = vec4(aColor.rgb * aSurface.z, aColor.a);
    gl_Position = uViewProjection * world;
}
)";

// The 0.5 added to the mode before it is cut to an int keeps an interpolated 2.9999 at 3. Checker
// cells are 2 world units wide: x = 3, z = 1 gives floor(1.5) + floor(0.5) = 1, a darkened cell.
// uToLight is not normalized here, so it has to arrive with length 1. Fog changes the colour but
// not alpha, so a transparent surface keeps its opacity at a distance.
const char* const SurfaceFragmentShader = R"(
in vec4 vWorldPositionAndMode;
in vec4 vNormalAndGloss;
in vec3 vLocalPosition;
flat in vec4 vColor;
uniform vec3 uCameraPosition;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uFogRange;
out vec4 fragColor;

// x to the 40th, the highlight's sharpness, in six products: pow() is a logarithm and an
// exponential, far dearer on a software rasteriser.
float Power40(float x) {
    float x2 = x * x;
    float x5 = x2 * x2 * x;
    float x10 = x5 * x5;
    float x20 = x10 * x10;
    return x20 * x20;
}

// 1 inside a band of the given half-width around 0, 0 outside, with a soft edge.
float Band(float along, float halfWidth) {
    return 1.0 - smoothstep(halfWidth - 0.01, halfWidth, abs(along));
}

void main() {
    vec3 world = vWorldPositionAndMode.xyz;
    int mode = ONLY_MODE >= 0 ? ONLY_MODE : int(vWorldPositionAndMode.w + 0.5);
    vec3 n = normalize(vNormalAndGloss.xyz);
    vec3 base = vColor.rgb;
    float alpha = vColor.a;
    if (HAS_MODE_CHECKER && mode == MODE_CHECKER) {
        float cell = mod(floor(world.x * 0.5) + floor(world.z * 0.5), 2.0);
        base *= mix(1.0, 0.2, cell);
    } else if (HAS_MODE_STRIPED && mode == MODE_STRIPED) {
        // Two great circles, square to each other, so a roll about any axis shows.
        float stripe = max(Band(vLocalPosition.y, 0.06), Band(vLocalPosition.z, 0.06));
        base = mix(base, vec3(1.0), 0.45 * stripe);
    } else if (HAS_MODE_TRACK && mode == MODE_TRACK) {
        // Darker sides and bevels, and a darker line along the long edges of the top.
        if (n.y < 0.99) {
            base *= 0.75;
        } else if (abs(vLocalPosition.x) > 0.47) {
            base *= 0.6;
        }
    } else if (HAS_MODE_SHADOW && mode == MODE_SHADOW) {
        base = vec3(0.0);
        alpha *= 1.0 - smoothstep(0.25, 0.5, length(vLocalPosition.xz));
    }
    vec3 color = base;
    if (HAS_LIGHTING && mode != MODE_UNLIT && mode != MODE_SHADOW) {
        vec3 toEye = normalize(uCameraPosition - world);
        float diffuse = max(dot(n, uToLight), 0.0);
        float highlight = Power40(max(dot(n, normalize(uToLight + toEye)), 0.0)) * vNormalAndGloss.w;
        float away = 1.0 - max(dot(n, toEye), 0.0);
        float rim = away * away * away * 0.3;
        color = base * (uAmbient + diffuse * uLightColor) + vec3(highlight + rim);
    }
    // Far surfaces fade into the background behind them, and past the far end of the range
    // are exactly its colour.
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance(uCameraPosition, world));
    fragColor = vec4(mix(color, BackgroundColor(), fog), alpha);
}
)";

// The corners come from gl_VertexID alone, without vertex attributes: ID 1 gives 4 - 1 = 3 and 0 -
// 1 = -1, the corner (3,-1). With z equal to w the triangle lies on the far plane, behind nearer
// surfaces in the depth buffer.
const char* const GradientVertexShader = R"(
void main() {
    // One triangle that covers the screen: (-1,-1), (3,-1), (-1,3).
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// This calls the same BackgroundColor() that the surface shader fades to, which is why a fully
// fogged surface matches the background.
const char* const GradientFragmentShader = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(BackgroundColor(), 1.0);
}
)";

namespace {

// The caller owns the returned shader and has to delete it.
GLuint Compile(GLenum stage, std::initializer_list<std::string_view> parts) {
    std::vector<const char*> sources{ShaderHeader};
    // A length of -1 marks ShaderHeader as null-terminated. The parts are string views, which need
    // not end in a null, so each passes its own length.
    std::vector<GLint> lengths{-1};
    for (const std::string_view part : parts) {
        sources.push_back(part.data());
        lengths.push_back(static_cast<GLint>(part.size()));
    }
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.data(), lengths.data());
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // The log is read before the shader is deleted, and is cut to 1023 characters and the
        // closing null.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("a shader does not compile: ") + log);
    }
    return shader;
}

} // namespace

Program::Program(std::initializer_list<std::string_view> vertexParts,
                 std::initializer_list<std::string_view> fragmentParts) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexParts);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentParts);
    } catch (...) {
        // Compile has already deleted the failed fragment shader, which leaves the vertex shader
        // to release.
        glDeleteShader(vertex);
        throw;
    }
    id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    glLinkProgram(id);
    // Attached shaders are only marked for deletion and last as long as the program, so from here
    // on deleting the program frees all three.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[1024] = {};
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        // The destructor does not run when the constructor throws, so the program is deleted here.
        glDeleteProgram(id);
        throw std::runtime_error(std::string("a shader program does not link: ") + log);
    }
}

Program::~Program() {
    glDeleteProgram(id);
}

} // namespace Engine::Gl
