#pragma once

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Drawable.h"

namespace Engine {

// A flat coloured sprite in its object's x-y plane, size in local units.
class SpriteRenderer : public Behaviour<SpriteRenderer, Drawable<SpriteRenderer>> {
public:
    SpriteRenderer() = default;
    SpriteRenderer(Vector2 spriteSize, Color spriteColor) : size(spriteSize), color(spriteColor) {}

    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { color = value; }
    const Vector2& Size() const { return size; }

    Bounds WorldBounds() const;

private:
    Vector2 size{1.0f, 1.0f};
    Color color = Colors::White;
};

} // namespace Engine
