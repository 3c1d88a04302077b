/*
 * Assembles the player's ball and the main camera from engine objects. AddPlayer builds on
 * AddBallMesh, whose returned renderer leads back to the ball object that gets the layer and
 * collider, and hands the collected parts to the controller at the end. The camera overload taking
 * scene data calls the one taking a plain position and adds the follow on top, so a caller that
 * wants a still camera uses the plain one.
 */
#include "game/scenes/PlayerAssembly.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/Layers.h"
#include "game/player/BlobShadow.h"
#include "game/player/CameraController.h"

namespace Velmora {

Engine::MeshRenderer& AddBallMesh(Engine::GameObject& root, std::shared_ptr<const Engine::Mesh> ballMesh,
                                  std::shared_ptr<Engine::Material> ballMaterial, const BallShadow& shadow) {
    Engine::GameObject& ball = root.CreateChild("Mesh");
    // The renderer comes first because the lift is read from its bounds: half the mesh's height,
    // so a ball 1 unit high sits at y 0.5. That world measure is used as a local offset, which
    // agrees only while the root is unscaled.
    auto& renderer = ball.AddComponent<Engine::MeshRenderer>(std::move(ballMesh), std::move(ballMaterial));
    // Resting on the track.
    ball.SetLocalPosition({0.0f, renderer.WorldBounds().Extents().y, 0.0f});
    if (shadow.mesh != nullptr) {
        // A sibling of the ball, not its child, so the ball's own scale and rotation are not
        // passed down to the shadow.
        Engine::GameObject& shadowObject = root.CreateChild("Shadow");
        shadowObject.AddComponent<Engine::MeshRenderer>(shadow.mesh, shadow.material);
        // Placed already for the first frame it is drawn in.
        shadowObject.AddComponent<BlobShadow>(Engine::Ref<Engine::MeshRenderer>(renderer)).LateUpdate();
    }
    return renderer;
}

PlayerController& AddPlayer(Engine::Scene& scene, const Engine::Vector3& start, PlayerLooks looks) {
    Engine::GameObject& player = scene.CreateObject("Player");
    player.SetPosition(start);
    PlayerController::Parts parts;
    Engine::MeshRenderer& renderer =
        AddBallMesh(player, std::move(looks.ballMesh), std::move(looks.ballMaterial), looks.shadow);
    parts.meshRenderer = renderer;
    // The layer and the collider go on the mesh child, not on the "Player" root, so they sit at
    // the ball's raised centre.
    Engine::GameObject& ball = renderer.Object();
    ball.SetLayer(Layers::Player);
    ball.AddComponent<Engine::SphereCollider>(0.5f);
    Engine::GameObject& explosion = player.CreateChild("Explosion");
    // The effect starts from the ball's centre but hangs under the player, so it does not inherit
    // what happens to the ball object. The position is copied once and does not follow later moves
    // of the mesh child.
    explosion.SetLocalPosition(ball.LocalPosition());
    parts.explodedEffect = explosion.AddComponent<Engine::ParticleSystem>(std::move(looks.explosion));
    parts.debrisEffect = explosion.CreateChild("Debris").AddComponent<Engine::ParticleSystem>(
        std::move(looks.explosionDebris));
    parts.obstacleLayerMask = Engine::LayerMask::Of(Layers::Obstacle);
    parts.firstWallLayerMask = Engine::LayerMask::Of(Layers::FirstWall);
    parts.brickLayerMask = Engine::LayerMask::Of(Layers::Brick);
    parts.finishLineLayerMask = Engine::LayerMask::Of(Layers::FinishLine);
    // Added last because the parts are passed in at construction and must be complete by then.
    return player.AddComponent<PlayerController>(parts);
}

Engine::GameObject& AddMainCamera(Engine::Scene& scene, const IngameSceneData& data) {
    Engine::GameObject& camera =
        AddMainCamera(scene, data.playerStart + data.cameraOffset, data.cameraPitch, data.cameraFieldOfView);
    // The settings are filled by position: smooth time, shake duration, shake amount, decrease
    // factor. Reordering the fields of the struct would need the same change here.
    camera.AddComponent<CameraController>(
        CameraController::Settings{data.cameraSmoothTime, data.cameraShakeDuration, data.cameraShakeAmount,
                                   data.cameraShakeDecreaseFactor});
    return camera;
}

Engine::GameObject& AddMainCamera(Engine::Scene& scene, const Engine::Vector3& position, float pitch,
                                  float fieldOfView) {
    Engine::GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetPosition(position);
    camera.SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    auto& lens = camera.AddComponent<Engine::Camera>();
    lens.SetMain(true);
    lens.SetFieldOfView(fieldOfView);
    // Made for a 9:16 phone: taller screens see the same track width, wider ones see more.
    lens.SetNarrowestAspect(9.0f / 16.0f);
    return camera;
}

} // namespace Velmora
