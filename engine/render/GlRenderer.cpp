/*
 * Draws a frame straight from the scene tree with one OpenGL call per surface. Gather fills a
 * FrameContents with the background material and two lists of DrawItems, and GlRenderer::Draw then
 * paints the background, the opaque list and the sorted transparent list through Resources.
 * BeginSurfaces has to run before DrawSurface, because it binds the surface program, sets the
 * uniforms shared by the frame and works out viewMirrors. Depth writing and blending are switched
 * between the passes, so their order matters.
 */
#include "engine/render/GlRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GlMeshes.h"
#include "engine/render/GlShaders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Engine {

namespace {

// One soft light from above and in front of the track, and a warm ambient.
const Vector3 toLight = glm::normalize(Vector3(-0.35f, 1.0f, -0.55f));
constexpr Vector3 lightColor{0.66f, 0.64f, 0.60f};
constexpr Vector3 ambient{0.36f, 0.34f, 0.32f};
// The distances from the camera over which far things fade into the background.
constexpr Vector2 fogRange{70.0f, 150.0f};
// Below this a placement is degenerate (scaled to nothing) and is not drawn.
constexpr float minimumDeterminant = 1e-12f;

// The numbers are sent to the shader as uMode, so they have to agree with what it tests for.
enum class SurfaceMode : int { Lit = 0, Unlit = 1, Checker = 2 };

// One surface to draw, with all that DrawSurface needs, so that the scene is not walked again.
struct DrawItem {
    // Not owned: the string has to outlive the frame's drawing.
    const std::string* meshName = nullptr;
    Matrix4 model{1.0f};
    Color color{1.0f};
    SurfaceMode mode = SurfaceMode::Lit;
    float gloss = 0.0f;
    bool cullBackFaces = true;
    float distance = 0.0f; // from the camera, for ordering the transparent ones
};

// Other names, "Metal" and "Transparent" among them, fall back to Lit; what sets those two apart
// is their gloss and their blending.
SurfaceMode ModeOf(const std::string& shader) {
    if (shader == "Unlit") {
        return SurfaceMode::Unlit;
    }
    return shader == "Checker" ? SurfaceMode::Checker : SurfaceMode::Lit;
}

// Unlit, Checker and unknown names all end at 0.25.
float GlossOf(const std::string& shader) {
    if (shader == "Metal") {
        return 1.0f;
    }
    return shader == "Lit" || shader == "Transparent" ? 0.6f : 0.25f;
}

// What one frame draws, gathered from the scenes.
struct FrameContents {
    // Not owned, and null until a "Gradient" material is met.
    const Material* background = nullptr;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;

    void Add(DrawItem item, bool isTransparent) {
        (isTransparent ? transparent : opaque).push_back(std::move(item));
    }
};

// Adds to what contents already holds, so that several scenes can be gathered into one frame. For
// each root object the mesh renderers come before the sprites.
void Gather(const Scene& scene, FrameContents& contents) {
    // Static because the DrawItems keep its address after this function has returned.
    static const std::string quad = "Quad";
    std::vector<MeshRenderer*> meshes;
    std::vector<SpriteRenderer*> sprites;
    for (const auto& root : scene.RootObjects()) {
        root->GetComponentsInChildren(meshes);
        for (const MeshRenderer* renderer : meshes) {
            const Material* material = renderer->GetMaterial().get();
            // The null test on the material has to stand before the shader name is read from it.
            if (!renderer->Enabled() || material == nullptr || renderer->GetMesh() == nullptr ||
                material->Shader() == "Invisible") {
                continue;
            }
            if (material->Shader() == "Gradient") {
                // The first one found stays the background; later ones are skipped and not drawn
                // as surfaces either.
                if (contents.background == nullptr) {
                    contents.background = material;
                }
                continue;
            }
            const Mesh& mesh = *renderer->GetMesh();
            const Bounds& bounds = mesh.LocalBounds();
            DrawItem item;
            item.meshName = &mesh.Name();
            // Stretches a unit mesh over the bounds, in the object's own space: centre 1 and size
            // 2 on an axis send -0.5 to 0 and 0.5 to 2.
            item.model = glm::scale(glm::translate(renderer->Object().LocalToWorldMatrix(), bounds.center),
                                    bounds.size);
            item.color = material->GetMainColor();
            item.mode = ModeOf(material->Shader());
            item.gloss = GlossOf(material->Shader());
            // Either reason is enough: a "Transparent" material of alpha 1 is still blended, and
            // so is a "Lit" one of alpha 0.9.
            contents.Add(item, material->Shader() == "Transparent" || item.color.a < 1.0f);
        }
        root->GetComponentsInChildren(sprites);
        for (const SpriteRenderer* sprite : sprites) {
            if (!sprite->Enabled()) {
                continue;
            }
            DrawItem item;
            item.meshName = &quad;
            item.model = glm::scale(sprite->Object().LocalToWorldMatrix(), Vector3(sprite->Size(), 1.0f));
            item.color = sprite->GetColor();
            item.mode = SurfaceMode::Unlit;
            // A sprite can be seen from behind, so both sides are drawn.
            item.cullBackFaces = false;
            contents.Add(item, item.color.a < 1.0f);
        }
    }
}

} // namespace

// The OpenGL objects of the renderer and the steps that use them. Creating and destroying it both
// call OpenGL, so the context has to be current at either end.
struct GlRenderer::Resources {
    Gl::Program surface{Gl::SurfaceVertexShader, Gl::SurfaceFragmentShader};
    Gl::Program gradient{Gl::GradientVertexShader, Gl::GradientFragmentShader};
    Gl::Meshes meshes;
    GLuint emptyVertexArray = 0; // core profiles draw nothing without one bound
    // Set by BeginSurfaces for the frame and read by DrawSurface.
    bool viewMirrors = false;

    Resources() { glGenVertexArrays(1, &emptyVertexArray); }
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;
    ~Resources() { glDeleteVertexArrays(1, &emptyVertexArray); }

    // Fills the surface without touching depth, so that every later surface can draw over it. It
    // leaves the depth test and depth writing off, which the code after it has to turn on again.
    void DrawBackground(const Color& top, const Color& bottom) const {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        gradient.Use();
        glUniform4fv(gradient.Uniform("uTopColor"), 1, glm::value_ptr(top));
        glUniform4fv(gradient.Uniform("uBottomColor"), 1, glm::value_ptr(bottom));
        glBindVertexArray(emptyVertexArray);
        // No vertex attributes are bound; the vertex shader has to make the three corners by
        // itself.
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    void BeginSurfaces(const Camera& camera, const Color& fogColor) {
        const Matrix4 view = camera.ViewMatrix();
        const Matrix4 viewProjection = camera.ProjectionMatrix() * view;
        // The world is left-handed and camera space right-handed: the view mirrors, which
        // turns the winding of every triangle on the screen.
        viewMirrors = glm::determinant(glm::mat3(view)) < 0.0f;
        const Vector3 eye = camera.Object().Position();
        surface.Use();
        glUniformMatrix4fv(surface.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(surface.Uniform("uCameraPosition"), 1, glm::value_ptr(eye));
        glUniform3fv(surface.Uniform("uToLight"), 1, glm::value_ptr(toLight));
        glUniform3fv(surface.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
        glUniform3fv(surface.Uniform("uAmbient"), 1, glm::value_ptr(ambient));
        glUniform3fv(surface.Uniform("uFogColor"), 1, glm::value_ptr(Vector3(fogColor)));
        glUniform2fv(surface.Uniform("uFogRange"), 1, glm::value_ptr(fogRange));
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    }

    // False when the item is flattened to nothing and not drawn.
    bool DrawSurface(const DrawItem& item) {
        // The upper 3x3 part holds rotation and scale without the translation, which must not
        // affect normals or handedness.
        const glm::mat3 linear(item.model);
        if (std::abs(glm::determinant(linear)) < minimumDeterminant) {
            return false;
        }
        // Keeps normals perpendicular under uneven scale: a scale of 2 along x multiplies a
        // normal's x by 0.5. The inverse divides by the determinant, hence the test before it.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        if (item.cullBackFaces) {
            // Two mirrorings cancel out. With a mirroring view, a plain placement gives true and
            // GL_CW, while one with a negative determinant gives false and GL_CCW.
            const bool mirrored = viewMirrors != (glm::determinant(linear) < 0.0f);
            glFrontFace(mirrored ? GL_CW : GL_CCW);
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        glUniformMatrix4fv(surface.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(surface.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(surface.Uniform("uColor"), 1, glm::value_ptr(item.color));
        glUniform1i(surface.Uniform("uMode"), static_cast<int>(item.mode));
        glUniform1f(surface.Uniform("uGloss"), item.gloss);
        meshes.Get(*item.meshName).Draw();
        return true;
    }
};

// Resources is built right here, so the context must already be current when a GlRenderer is made.
GlRenderer::GlRenderer(Runtime& owner) : runtime(owner), gl(std::make_unique<Resources>()) {}

// Defined here because unique_ptr can delete Resources only where the type is complete.
GlRenderer::~GlRenderer() = default;

void GlRenderer::Draw() {
    glViewport(0, 0, static_cast<GLsizei>(surfaceSize.x), static_cast<GLsizei>(surfaceSize.y));

    FrameContents contents;
    // The persistent scene goes first, so its background wins over one in the active scene.
    Gather(runtime.Scenes().Persistent(), contents);
    Gather(runtime.Scenes().Active(), contents);

    const Color top = contents.background ? contents.background->GetColor("_TopColor") : Colors::Black;
    const Color bottom = contents.background ? contents.background->GetColor("_BottomColor") : Colors::Black;
    // glClear leaves the depth buffer alone while depth writing is off, and a frame without a
    // camera ends with it off.
    glDepthMask(GL_TRUE);
    glClearColor(bottom.r, bottom.g, bottom.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl->DrawBackground(top, bottom);
    // The background counts as one call, so a frame without a camera reports 1.
    drawCalls = 1;

    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return;
    }
    // Far surfaces fade to the midpoint of the two background colours, which is black when there
    // is no background.
    gl->BeginSurfaces(*camera, (top + bottom) * 0.5f);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const DrawItem& item : contents.opaque) {
        // An item flattened to nothing makes no draw call and is not counted.
        drawCalls += gl->DrawSurface(item) ? 1 : 0;
    }

    const Vector3 eye = camera->Object().Position();
    for (DrawItem& item : contents.transparent) {
        // The fourth column is the placement's origin, so one distance stands for the whole
        // surface, however large it is.
        item.distance = glm::distance(eye, Vector3(item.model[3]));
    }
    std::sort(contents.transparent.begin(), contents.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    // Transparent surfaces are still tested against the opaque depth but write none, so they do
    // not hide one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const DrawItem& item : contents.transparent) {
        drawCalls += gl->DrawSurface(item) ? 1 : 0;
    }
    // Puts the state back as the opaque pass had it.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace Engine
