/*
 * Turns a list of UI quads into one instanced draw: Draw brings the atlas texture up to date,
 * streams the quads' bytes into a vertex buffer and asks for four strip vertices per quad. The
 * vertex array set up once in Resources reads UiQuad's memory directly, so the struct, the
 * attribute locations in the vertex shader and the offsets in Resources have to change together.
 * The fragment shader scales a colour's alpha by the coverage of the quad's shape. atlasSide and
 * atlasRevision record what the texture holds and start again from 0 with new Resources.
 */
#include "engine/render/gl/GlUiPass.h"

#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlStreamBuffer.h"

#include "engine/render/gl/GlApi.h"

#include <string>
#include <type_traits>

namespace Engine {

namespace {

static_assert(std::is_standard_layout_v<UiQuad>, "the attribute offsets are taken with offsetof");
static_assert(sizeof(Rect2) == 4 * sizeof(float), "a rectangle is read as one vec4");
static_assert(sizeof(QuadShape) == 1, "the shape is read as one unsigned byte");

// Each quad is one instance: a strip of four corners made from gl_VertexID, placed in screen
// pixels (origin bottom-left, as gl_FragCoord counts them).
const char* const UiVertexShader = R"(
layout(location = 0) in vec4 aRect; // min.xy, max.xy
layout(location = 1) in vec4 aUv;   // at min, at max
layout(location = 2) in vec4 aClip;
layout(location = 3) in vec4 aColor;
layout(location = 4) in float aCornerRadius;
layout(location = 5) in uint aShape;
uniform vec2 uSurfaceSize;
out vec2 vFromCentre; // pixels
out vec2 vUv;
flat out vec4 vClip;
flat out vec4 vColor;
flat out vec3 vHalfSizeAndRadius;
flat out uint vShape;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vec2 position = mix(aRect.xy, aRect.zw, corner);
    vec2 halfSize = 0.5 * (aRect.zw - aRect.xy);
    vFromCentre = position - aRect.xy - halfSize;
    vUv = mix(aUv.xy, aUv.zw, corner);
    vClip = aClip;
    vColor = aColor;
    vHalfSizeAndRadius = vec3(halfSize, aCornerRadius);
    vShape = aShape;
    gl_Position = vec4(position / uSurfaceSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A shape that matches none of the three tests stays at full coverage. For a rounded quad with
// half size (50, 20) and radius 10, the middle of the right edge, (50, 0), gives q = (10, -10) and
// a distance of 10 + 0 - 10 = 0, so half coverage.
const char* const UiFragmentShader = R"(
in vec2 vFromCentre;
in vec2 vUv;
flat in vec4 vClip;
flat in vec4 vColor;
flat in vec3 vHalfSizeAndRadius;
flat in uint vShape;
uniform sampler2D uAtlas;
out vec4 fragColor;

// The share of the pixel inside an edge at signed distance d (negative inside).
float Inside(float d) {
    return clamp(0.5 - d, 0.0, 1.0);
}

void main() {
    vec2 pixel = gl_FragCoord.xy;
    if (any(lessThan(pixel, vClip.xy)) || any(greaterThan(pixel, vClip.zw))) {
        discard;
    }
    vec2 halfSize = vHalfSizeAndRadius.xy;
    float coverage = 1.0;
    if (vShape == SHAPE_ROUNDED) {
        float radius = vHalfSizeAndRadius.z;
        vec2 q = abs(vFromCentre) - halfSize + radius;
        coverage = Inside(length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius);
    } else if (vShape == SHAPE_CIRCLE) {
        coverage = Inside(length(vFromCentre) - min(halfSize.x, halfSize.y));
    } else if (vShape == SHAPE_GLYPH) {
        coverage = texture(uAtlas, vUv).r;
    }
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// GLSL declarations of the quad shapes' numbers, from QuadShape.
std::string ShapeConstants() {
    // The u suffix makes each number a uint like vShape; GLSL ES does not convert int to uint for
    // a comparison.
    auto define = [](const char* name, QuadShape shape) {
        return std::string("#define ") + name + " " + std::to_string(static_cast<unsigned>(shape)) + "u\n";
    };
    return define("SHAPE_ROUNDED", QuadShape::Rounded) + define("SHAPE_CIRCLE", QuadShape::Circle) +
           define("SHAPE_GLYPH", QuadShape::Glyph);
}

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

// Members are initialised in declaration order, so program has to stand before surfaceSize, which
// asks it for a location.
struct GlUiPass::Resources {
    Gl::Program program{{UiVertexShader}, {ShapeConstants(), UiFragmentShader}};
    GLint surfaceSize = program.Uniform("uSurfaceSize");
    GLuint vertexArray = 0;
    Gl::StreamBuffer quadBuffer;
    GLuint atlas = 0;

    Resources() {
        program.Use();
        // A sampler's unit is kept by the program, so setting it once is enough; 0 matches the
        // GL_TEXTURE0 that Draw binds to.
        glUniform1i(program.Uniform("uAtlas"), 0);
        glGenTextures(1, &atlas);
        glBindTexture(GL_TEXTURE_2D, atlas);
        // The default minifying filter expects mipmaps; with only level 0 uploaded the texture
        // would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        // Each attribute pointer records the array buffer bound at that moment, so this comes
        // first. Later uploads give the same buffer new storage, and the vertex array stays valid.
        quadBuffer.Bind();
        constexpr GLsizei stride = sizeof(UiQuad);
        auto floats = [](GLuint location, GLint count, size_t offset) {
            glEnableVertexAttribArray(location);
            // Advances once per quad, not per vertex: all four corners read the same UiQuad.
            glVertexAttribDivisor(location, 1);
            glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, stride, Offset(offset));
        };
        floats(0, 4, offsetof(UiQuad, rect));
        floats(1, 4, offsetof(UiQuad, uv));
        floats(2, 4, offsetof(UiQuad, clip));
        floats(3, 4, offsetof(UiQuad, color));
        floats(4, 1, offsetof(UiQuad, cornerRadius));
        glEnableVertexAttribArray(5);
        glVertexAttribDivisor(5, 1);
        // The integer variant is needed because aShape is a uint; the plain one would convert the
        // byte to float.
        glVertexAttribIPointer(5, 1, GL_UNSIGNED_BYTE, stride, Offset(offsetof(UiQuad, shape)));
        glBindVertexArray(0);
    }
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;
    ~Resources() {
        glDeleteTextures(1, &atlas);
        glDeleteVertexArrays(1, &vertexArray);
    }
};

GlUiPass::GlUiPass() : gl(std::make_unique<Resources>()) {}

GlUiPass::~GlUiPass() = default;

void GlUiPass::RecreateGpuResources() {
    // The old objects go before the new ones are made: a restored context may hand out the same
    // names again, and deleting afterwards would then destroy the new objects.
    gl.reset();
    gl = std::make_unique<Resources>();
    // A side of 0 matches no real atlas, so the next upload allocates storage for the new, still
    // empty texture.
    atlasSide = 0;
    atlasRevision = 0;
}

void GlUiPass::Draw(std::span<const UiQuad> quads, const GlyphAtlas& atlas, const Vector2& surface) {
    drawCalls = 0;
    if (quads.empty()) {
        return;
    }
    UploadAtlas(atlas);
    gl->quadBuffer.Upload(std::as_bytes(quads));

    glViewport(0, 0, static_cast<GLsizei>(surface.x), static_cast<GLsizei>(surface.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Straight alpha over the scene; the frame's own alpha keeps covering what it covered.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl->program.Use();
    // The vertex shader maps pixels to clip space with this: on a surface 1080 wide, x = 270
    // becomes 270 / 1080 * 2 - 1 = -0.5.
    glUniform2f(gl->surfaceSize, surface.x, surface.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl->atlas);
    glBindVertexArray(gl->vertexArray);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(quads.size()));
    drawCalls = 1;

    glBindVertexArray(0);
    // Depth clears obey the depth mask too, so it has to be on again for the next frame. The depth
    // test and face culling stay off for whoever draws next.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlUiPass::UploadAtlas(const GlyphAtlas& atlas) {
    // A new atlas may also be at revision 0, so it is the side that forces the first upload.
    if (atlas.Side() == atlasSide && atlas.Revision() == atlasRevision) {
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl->atlas);
    // Rows of single bytes are packed tightly.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (atlas.Side() != atlasSide) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Side(), atlas.Side(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.Texels().data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.Side(), atlas.Side(), GL_RED, GL_UNSIGNED_BYTE,
                        atlas.Texels().data());
    }
    atlasRevision = atlas.Revision();
    atlasSide = atlas.Side();
    ++atlasUploads;
}

} // namespace Engine
