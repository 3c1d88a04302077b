#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/math/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameGather.h"
#include "engine/render/RenderWorld.h"

#include <cstddef>
#include <memory>

namespace Engine {

class Runtime;

// Draws the render model of the runtime's scenes with OpenGL over the whole drawing
// surface: through the main camera, the enabled mesh renderers, sprites and particles (with
// their trails) on active objects of the persistent and the active scene, opaque ones first,
// then the gradient background from the material of the "Gradient" shader wherever they
// leave it showing, then the transparent ones far to near with blending. Copies of one mesh are drawn
// together, many per draw call. Materials of the "Invisible" shader are not drawn.
// Surfaces fade into the background with their distance from the camera (the fog range).
// It installs a RenderWorld of its own for its life, which the renderers join as they are
// enabled (those enabled before it is made are added when it is made). A frame builds its
// DrawList from that world and only uploads and draws it here. Needs a current OpenGL 3.3
// context for its whole life.
class GlRenderer final : public FrameSystem {
public:
    // The fog's range unless set, in world units from the camera.
    static constexpr float DefaultFogStart = 70.0f;
    static constexpr float DefaultFogEnd = 150.0f;

    // Throws std::runtime_error when the shaders cannot be built.
    explicit GlRenderer(Runtime& runtime);
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer() override;

    // The drawing surface's size in pixels, for a window that changes size; the camera's aspect
    // follows it.
    void SetSurfaceSize(const Vector2& pixels) { surfaceSize = pixels; }
    // Surfaces nearer the camera than start show their own colour; from start to end they
    // fade into the background gradient's colour where they are on the screen, and a
    // surface farther than end is drawn in exactly the background's colour, so it cannot be
    // told from the background. end must be greater than start.
    void SetFogRange(float start, float end);

    // Makes every GL object again (the shaders, the meshes from their names, the instance
    // buffer), for a context that was lost and given back. Throws as the constructor does.
    void RecreateGpuResources();

    void Draw() override;

    // The OpenGL draw calls of the last frame drawn: the background and each batch of copies.
    size_t DrawCalls() const { return drawCalls; }

private:
    struct Resources;

    RenderWorld world;
    BackendSlot<RenderWorld>::Scope installedWorld;
    FrameGather gather;
    DrawList drawList;
    std::unique_ptr<Resources> gl;
    Vector2 surfaceSize{1.0f, 1.0f};
    Vector2 fogRange{DefaultFogStart, DefaultFogEnd};
    size_t drawCalls = 0;
};

} // namespace Engine
