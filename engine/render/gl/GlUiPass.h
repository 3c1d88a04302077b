#pragma once

#include "engine/math/Math.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiDrawList.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace Engine {

// Draws the UI's quads over the frame drawn so far, in their order, with straight-alpha
// blending and no depth: all of them in one instanced call, each quad's shape (solid, rounded
// corners and discs antialiased from their signed distance, glyphs from the atlas's coverage)
// and clip worked out in the shaders. The quads are uploaded as they are; the glyph atlas is a
// one-channel texture uploaded again only when it changed. A steady frame allocates nothing.
// Needs a current OpenGL 3.3 context for its whole life.
class GlUiPass {
public:
    // Throws std::runtime_error when the shaders cannot be built.
    GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;
    ~GlUiPass();

    // Makes every GL object again, for a context that was lost and given back: the objects of
    // the lost one are gone, and the next Draw uploads the atlas anew.
    void RecreateGpuResources();

    // Draws quads on a surface of surface pixels, glyphs from atlas.
    void Draw(std::span<const UiQuad> quads, const GlyphAtlas& atlas, const Vector2& surface);

    // The OpenGL draw calls of the last Draw.
    size_t DrawCalls() const { return drawCalls; }
    // How many times the atlas was uploaded so far.
    size_t AtlasUploads() const { return atlasUploads; }

private:
    struct Resources;

    void UploadAtlas(const GlyphAtlas& atlas);

    std::unique_ptr<Resources> gl;
    size_t drawCalls = 0;
    size_t atlasUploads = 0;
    int atlasSide = 0; // of the texture; 0 before the first upload
    uint64_t atlasRevision = 0;
};

} // namespace Engine
