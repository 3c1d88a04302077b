/*
 * Builds the draw list before drawing, since building it can add glyphs to the atlas that the pass
 * uploads.
 */
#include "engine/render/gl/GlUiOverlay.h"

#include "engine/ui/UiSystem.h"

namespace Engine {

GlUiOverlay::GlUiOverlay(FontSet fonts) : glyphs(std::move(fonts)) {}

void GlUiOverlay::Draw() {
    UiSystem::Current().BuildDrawList(glyphs, drawList);
    pass.Draw(drawList.Quads(), glyphs.Atlas(), surfaceSize);
}

} // namespace Engine
