#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"

#include <vector>

namespace Velmora {

// A colour strip across the track: it opens a colour group and recolours the player's ball
// once per placement.
class ColorPlatformController : public Engine::Behaviour<ColorPlatformController> {
public:
    ColorPlatformController() = default;
    explicit ColorPlatformController(Engine::Ref<Engine::SpriteRenderer> renderer, uint32_t playerMask = 0)
        : spriteRenderer(renderer), playerLayerMask(playerMask) {}

    // The strip shows the colour.
    void OnSetup(const Engine::Color& color) {
        if (Engine::SpriteRenderer* renderer = spriteRenderer.Get()) {
            renderer->SetColor(color);
        }
    }
    Engine::SpriteRenderer* SpriteRenderer() const { return spriteRenderer.Get(); }

protected:
    void Update() override;

private:
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    uint32_t playerLayerMask = 0;
    bool isCollidedWithPlayer = false;
    std::vector<Engine::Collider*> found; // reused every frame
};

} // namespace Velmora
