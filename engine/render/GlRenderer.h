#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/math/Math.h"

#include <cstddef>
#include <memory>

namespace Engine {

class Runtime;

// Draws the render model of the runtime's scenes with OpenGL over the whole drawing
// surface: the gradient background from the material of the "Gradient"
// shader, then the enabled mesh renderers and sprites on active objects through the main
// camera, opaque ones first, then the transparent ones far to near with blending.
// Materials of the "Invisible" shader are not drawn. Needs a current OpenGL 3.3 context
// for its whole life.
class GlRenderer final : public FrameSystem {
public:
    // Throws std::runtime_error when the shaders cannot be built.
    explicit GlRenderer(Runtime& runtime);
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer() override;

    // The drawing surface's size in pixels, for a window that changes size.
    void SetSurfaceSize(const Vector2& pixels) { surfaceSize = pixels; }

    void Draw() override;

    // The OpenGL draw calls of the last frame drawn: the background and each surface.
    size_t DrawCalls() const { return drawCalls; }

private:
    struct Resources;

    Runtime& runtime;
    std::unique_ptr<Resources> gl;
    Vector2 surfaceSize{1.0f, 1.0f};
    size_t drawCalls = 0;
};

} // namespace Engine
