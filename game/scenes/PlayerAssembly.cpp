#include "game/scenes/PlayerAssembly.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/Layers.h"

namespace Velmora {

PlayerController& AddPlayer(Engine::Scene& scene, const Engine::Vector3& start,
                            std::shared_ptr<const Engine::Mesh> ballMesh,
                            std::shared_ptr<Engine::Material> ballMaterial) {
    Engine::GameObject& player = scene.CreateObject("Player");
    player.SetPosition(start);
    PlayerController::Parts parts;
    Engine::GameObject& ball = player.CreateChild("Mesh");
    ball.SetLayer(Layers::Player);
    parts.meshRenderer =
        ball.AddComponent<Engine::MeshRenderer>(std::move(ballMesh), std::move(ballMaterial));
    ball.AddComponent<Engine::SphereCollider>(0.5f);
    Engine::GameObject& explosion = player.CreateChild("Explosion");
    parts.explodedEffect = explosion.AddComponent<Engine::ParticleSystem>();
    parts.debrisEffect = explosion.CreateChild("Debris").AddComponent<Engine::ParticleSystem>();
    parts.obstacleLayerMask = Engine::LayerMask::Of(Layers::Obstacle);
    parts.firstWallLayerMask = Engine::LayerMask::Of(Layers::FirstWall);
    parts.brickLayerMask = Engine::LayerMask::Of(Layers::Brick);
    parts.finishLineLayerMask = Engine::LayerMask::Of(Layers::FinishLine);
    return player.AddComponent<PlayerController>(parts);
}

Engine::GameObject& AddMainCamera(Engine::Scene& scene, const IngameSceneData& data) {
    Engine::GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetPosition(data.playerStart + data.cameraOffset);
    camera.SetLocalEulerAngles({data.cameraPitch, 0.0f, 0.0f});
    auto& lens = camera.AddComponent<Engine::Camera>();
    lens.SetMain(true);
    lens.SetFieldOfView(data.cameraFieldOfView);
    return camera;
}

} // namespace Velmora
