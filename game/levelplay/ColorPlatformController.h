#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Velmora {

// A colour strip across the track: it opens a colour group and recolours the player's ball.
class ColorPlatformController : public Engine::Behaviour<ColorPlatformController> {
public:
    ColorPlatformController() = default;
    explicit ColorPlatformController(Engine::Ref<Engine::SpriteRenderer> renderer)
        : spriteRenderer(renderer) {}

    // The strip shows the colour.
    void OnSetup(const Engine::Color& color) {
        if (Engine::SpriteRenderer* renderer = spriteRenderer.Get()) {
            renderer->SetColor(color);
        }
    }
    Engine::SpriteRenderer* SpriteRenderer() const { return spriteRenderer.Get(); }

private:
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
};

} // namespace Velmora
