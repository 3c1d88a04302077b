#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/math/Math.h"
#include "engine/render/gl/GlUiPass.h"
#include "engine/ui/FontSet.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

// The screens drawn over the 3D frame: in the drawing step, after the renderer and before the
// screen capture reads the frame, it builds the current UiSystem's draw list with the glyphs
// of its fonts and draws it (nothing without a UiSystem). Needs a current OpenGL 3.3 context
// for its whole life.
class GlUiOverlay final : public FrameSystem {
public:
    // Throws std::runtime_error when the pass's shaders cannot be built.
    explicit GlUiOverlay(FontSet fonts);

    // The drawing surface's size in pixels, for a window that changes size.
    void SetSurfaceSize(const Vector2& pixels) { surfaceSize = pixels; }

    // For a context that was lost and given back: the pass's objects are made again and the
    // glyph atlas, kept in memory, is uploaded anew.
    void RecreateGpuResources() { pass.RecreateGpuResources(); }

    void Draw() override;

    const GlUiPass& Pass() const { return pass; }

private:
    GlyphCache glyphs;
    UiDrawList drawList;
    GlUiPass pass;
    Vector2 surfaceSize{1.0f, 1.0f};
};

} // namespace Engine
