#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/levelplay/MaterialParamsConfiguration.h"

#include <vector>

namespace Velmora {

// What builder and destroyer balls share: the visible mesh that shows their colour group,
// the layer of the player's ball they watch for, and the watching.
template <class Derived>
class BallController : public Engine::Behaviour<Derived> {
public:
    BallController() = default;
    explicit BallController(Engine::Ref<Engine::MeshRenderer> renderer, uint32_t playerMask = 0)
        : meshRenderer(renderer), playerLayerMask(playerMask) {}

    // The ball's mesh shows the material.
    void OnSetup(const MaterialRef& material) {
        if (Engine::MeshRenderer* renderer = meshRenderer.Get()) {
            renderer->SetMaterial(material);
        }
    }
    Engine::MeshRenderer* MeshRenderer() const { return meshRenderer.Get(); }
    uint32_t PlayerLayerMask() const { return playerLayerMask; }

protected:
    // The player's colliders within the visible ball (a sphere as wide as the mesh's
    // bounds), first one first; empty when none touches.
    const std::vector<Engine::Collider*>& FindPlayer();

    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    uint32_t playerLayerMask = 0;
    std::vector<Engine::Collider*> found; // reused every frame
};

// Makes the player's ball one step larger on contact.
class BuilderBallController : public BallController<BuilderBallController> {
public:
    using BallController::BallController;

protected:
    void Update() override;
};

// Makes the player's ball one step smaller on contact, with a shrink burst where it hit.
class DestroyerBallController : public BallController<DestroyerBallController> {
public:
    using BallController::BallController;

protected:
    void Update() override;
};

} // namespace Velmora
