#include "engine/render/gl/GlRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlInstancing.h"
#include "engine/render/gl/GlMeshes.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlSurfaceModes.h"

#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <bit>
#include <bitset>
#include <cassert>
#include <memory>
#include <span>
#include <stdexcept>

namespace Engine {

namespace {

// One soft light from above and in front of the track, and a warm ambient.
const Vector3 toLight = glm::normalize(Vector3(-0.35f, 1.0f, -0.55f));
constexpr Vector3 lightColor{0.66f, 0.64f, 0.60f};
constexpr Vector3 ambient{0.36f, 0.34f, 0.32f};
// How far a depth-offset surface (a blob shadow) is pulled towards the camera.
constexpr float depthOffsetFactor = -1.0f;
constexpr float depthOffsetUnits = -2.0f;

// The uniforms of BackgroundColorSource in a program, looked up once.
struct BackgroundUniforms {
    GLint topColor;
    GLint bottomColor;
    GLint surfaceHeight;

    explicit BackgroundUniforms(const Gl::Program& program)
        : topColor(program.Uniform("uTopColor")), bottomColor(program.Uniform("uBottomColor")),
          surfaceHeight(program.Uniform("uSurfaceHeight")) {}

    void Set(const Color& top, const Color& bottom, float height) const {
        glUniform4fv(topColor, 1, glm::value_ptr(top));
        glUniform4fv(bottomColor, 1, glm::value_ptr(bottom));
        glUniform1f(surfaceHeight, height);
    }
};

// The surface program's own uniforms, looked up once.
struct SurfaceUniforms {
    GLint viewProjection;
    GLint cameraPosition;
    GLint toLight;
    GLint lightColor;
    GLint ambient;
    GLint fogRange;

    explicit SurfaceUniforms(const Gl::Program& program)
        : viewProjection(program.Uniform("uViewProjection")),
          cameraPosition(program.Uniform("uCameraPosition")), toLight(program.Uniform("uToLight")),
          lightColor(program.Uniform("uLightColor")), ambient(program.Uniform("uAmbient")),
          fogRange(program.Uniform("uFogRange")) {}
};

// What every surface program reads the same all through a frame.
struct SurfaceFrame {
    Matrix4 viewProjection{1.0f};
    Vector3 eye{0.0f};
    Vector2 fogRange{0.0f};
    Color top{0.0f};
    Color bottom{0.0f};
    float surfaceHeight = 1.0f;
};

// The surface shader built for a set of modes (bit 1 << mode each), its uniforms looked up once.
struct SurfaceProgram {
    Gl::Program program;
    SurfaceUniforms uniforms{program};
    BackgroundUniforms background{program};
    uint64_t frame = 0; // whose SurfaceFrame its uniforms hold

    explicit SurfaceProgram(uint32_t modes)
        : program({Gl::SurfaceVertexShader},
                  {Gl::SurfaceModeConstants(modes), Gl::BackgroundColorSource, Gl::SurfaceFragmentShader}) {}

    void Set(const SurfaceFrame& values) const {
        glUniformMatrix4fv(uniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(values.viewProjection));
        glUniform3fv(uniforms.cameraPosition, 1, glm::value_ptr(values.eye));
        glUniform3fv(uniforms.toLight, 1, glm::value_ptr(toLight));
        glUniform3fv(uniforms.lightColor, 1, glm::value_ptr(lightColor));
        glUniform3fv(uniforms.ambient, 1, glm::value_ptr(ambient));
        glUniform2fv(uniforms.fogRange, 1, glm::value_ptr(values.fogRange));
        background.Set(values.top, values.bottom, values.surfaceHeight);
    }
};

} // namespace

struct GlRenderer::Resources {
    // One for each mode alone, for the batches whose copies share it, and the last of all
    // modes, for those that mix them: every program held costs the driver memory, so there is
    // not one for every mix. The one of all modes is built at once (so that a shader that does
    // not build fails here), the others when first drawn.
    std::array<std::unique_ptr<SurfaceProgram>, Gl::SurfaceModeCount + 1> surfaces;
    std::bitset<Gl::SurfaceModeCount> unbuildable; // modes drawn with the one of all instead
    Gl::Program gradient{{Gl::GradientVertexShader}, {Gl::BackgroundColorSource, Gl::GradientFragmentShader}};
    BackgroundUniforms gradientBackground{gradient};
    Gl::Meshes meshes;
    Gl::InstanceBuffer instances;
    GLuint emptyVertexArray = 0; // core profiles draw nothing without one bound
    bool viewMirrors = false;
    SurfaceFrame frame;
    uint64_t frameCount = 0;
    const SurfaceProgram* current = nullptr; // the surface program in use, if one is

    Resources() {
        surfaces.back() = std::make_unique<SurfaceProgram>(Gl::AllSurfaceModes);
        glGenVertexArrays(1, &emptyVertexArray);
    }
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;
    ~Resources() { glDeleteVertexArrays(1, &emptyVertexArray); }

    // The gradient lies on the far plane: behind opaque surfaces drawn before it, the depth
    // test leaves it out, so it is shaded only where nothing covers it.
    void DrawBackground(const Color& top, const Color& bottom, float surfaceHeight) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        gradient.Use();
        current = nullptr;
        gradientBackground.Set(top, bottom, surfaceHeight);
        glBindVertexArray(emptyVertexArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    void BeginSurfaces(const Camera& camera, const Color& top, const Color& bottom, const Vector2& surface,
                       const Vector2& fog) {
        const Matrix4 view = camera.ViewMatrix();
        // The world is left-handed and camera space right-handed: the view mirrors, which
        // turns the winding of every triangle on the screen.
        viewMirrors = glm::determinant(glm::mat3(view)) < 0.0f;
        frame = {
            camera.ProjectionMatrix(surface) * view, camera.Object().Position(), fog, top, bottom, surface.y};
        ++frameCount;
        // Whatever drew between two frames (the screens) may have left another program in use.
        current = nullptr;
        glEnable(GL_DEPTH_TEST);
        glPolygonOffset(depthOffsetFactor, depthOffsetUnits);
    }

    void BeginSurfaceDepth() const { glDepthFunc(GL_LESS); }

    // The program that draws the set of modes: a mode's own, built now if it is the first time
    // it is drawn alone, or the one of all modes for a mix (and for a mode whose own cannot be
    // built).
    SurfaceProgram& SurfaceFor(uint32_t modes) {
        if (!std::has_single_bit(modes)) {
            return *surfaces.back();
        }
        const auto mode = static_cast<size_t>(std::countr_zero(modes));
        std::unique_ptr<SurfaceProgram>& program = surfaces[mode];
        if (!program && !unbuildable[mode]) {
            try {
                program = std::make_unique<SurfaceProgram>(modes);
            } catch (const std::runtime_error&) {
                unbuildable[mode] = true;
            }
        }
        return program ? *program : *surfaces.back();
    }

    void UseSurface(uint32_t modes) {
        SurfaceProgram& program = SurfaceFor(modes & Gl::AllSurfaceModes);
        if (&program != current) {
            program.program.Use();
            current = &program;
        }
        if (program.frame != frameCount) {
            program.Set(frame);
            program.frame = frameCount;
        }
    }

    void Apply(const DrawState& state) const {
        if (state.cullBackFaces) {
            glFrontFace(viewMirrors != state.mirrored ? GL_CW : GL_CCW);
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        if (state.depthOffset) {
            glEnable(GL_POLYGON_OFFSET_FILL);
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
    }

    // Returns the draw calls made.
    size_t DrawBatches(std::span<const Batch> batches) {
        for (const Batch& batch : batches) {
            UseSurface(batch.modes);
            Apply(batch.state);
            meshes.Get(batch.state.mesh).DrawInstanced(instances, batch.first, batch.count);
        }
        return batches.size();
    }
};

GlRenderer::GlRenderer(Runtime& runtime)
    : installedWorld(RenderWorld::Use(world)), gl(std::make_unique<Resources>()) {
    world.AddEnabledIn(runtime.Scenes().Persistent());
    world.AddEnabledIn(runtime.Scenes().Active());
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::RecreateGpuResources() {
    gl.reset();
    gl = std::make_unique<Resources>();
}

void GlRenderer::SetFogRange(float start, float end) {
    assert(end > start && "the fog must end beyond where it starts");
    fogRange = {start, end};
}

void GlRenderer::Draw() {
    glViewport(0, 0, static_cast<GLsizei>(surfaceSize.x), static_cast<GLsizei>(surfaceSize.y));

    const Camera* camera = Camera::Main();
    drawList.Clear();
    if (camera != nullptr) {
        const Matrix4 projection = camera->ProjectionMatrix(surfaceSize);
        drawList.SetView(projection * camera->ViewMatrix(), camera->Object().Position(), fogRange.y,
                         0.5f * projection[1][1] * surfaceSize.y);
    }
    gather.Gather(world, drawList);

    const Color& top = gather.BackgroundTop();
    const Color& bottom = gather.BackgroundBottom();
    glDepthMask(GL_TRUE);
    glClearColor(bottom.r, bottom.g, bottom.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawCalls = 1;
    if (camera == nullptr) {
        gl->DrawBackground(top, bottom, surfaceSize.y);
        return;
    }
    drawList.Finish(camera->Object().Position());
    gl->instances.Upload(drawList.Instances());
    gl->BeginSurfaces(*camera, top, bottom, surfaceSize, fogRange);

    // Opaque surfaces first, then the background where they left the far plane, then the
    // transparent ones over both.
    gl->BeginSurfaceDepth();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    drawCalls += gl->DrawBatches(drawList.OpaqueBatches());
    gl->DrawBackground(top, bottom, surfaceSize.y);

    gl->BeginSurfaceDepth();
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawCalls += gl->DrawBatches(drawList.TransparentBatches());

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

} // namespace Engine
