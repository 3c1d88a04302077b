/*
 * Collects quads in call order, dropping those without alpha or without area inside their clip.
 */
#include "engine/ui/UiDrawList.h"

namespace Engine {

void UiDrawList::Add(const UiQuad& quad) {
    const Rect2 visible = quad.rect.Intersect(quad.clip);
    if (quad.color.a <= 0.0f || visible.Width() <= 0.0f || visible.Height() <= 0.0f) {
        return;
    }
    quads.push_back(quad);
}

} // namespace Engine
