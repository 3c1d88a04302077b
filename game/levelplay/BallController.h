#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/levelplay/MaterialParamsConfiguration.h"

namespace Velmora {

// What builder and destroyer balls share: the visible mesh that shows their colour group.
template <class Derived>
class BallController : public Engine::Behaviour<Derived> {
public:
    BallController() = default;
    explicit BallController(Engine::Ref<Engine::MeshRenderer> renderer) : meshRenderer(renderer) {}

    // The ball's mesh shows the material.
    void OnSetup(const MaterialRef& material) {
        if (Engine::MeshRenderer* renderer = meshRenderer.Get()) {
            renderer->SetMaterial(material);
        }
    }
    Engine::MeshRenderer* MeshRenderer() const { return meshRenderer.Get(); }

private:
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
};

// Makes the player's ball one step larger on contact.
class BuilderBallController : public BallController<BuilderBallController> {
public:
    using BallController::BallController;
};

// Makes the player's ball one step smaller on contact.
class DestroyerBallController : public BallController<DestroyerBallController> {
public:
    using BallController::BallController;
};

} // namespace Velmora
